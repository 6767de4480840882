/*
 * Adds to a procedure's result block its rows for the results file and, with --exact, further
 * figures computed in double precision. Most entry points leave at once when neither option is on,
 * then build the logged figures from the results they are given and the exact ones mostly from the
 * workspace's raw values. add_extras then writes both kinds. The sets must therefore still hold
 * the values the block was computed from.
 */
#include "stats/extra_results.h"

#include <cstdio>
#include <span>

#include "stats/exact_anova.h"
#include "stats/exact_frequency.h"
#include "stats/exact_mann_whitney.h"
#include "stats/exact_regression.h"
#include "stats/exact_summary.h"
#include "stats/exact_t_test.h"
#include "stats/logged_figures.h"
#include "workspace/long_options.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

bool wanted() { return workspace::exact_figures_wanted() || workspace::results_csv_open(); }
bool exact() { return workspace::exact_figures_wanted(); }

// A view of the workspace's own storage, not a copy: it must not outlive a change to the set.
std::span<const double> values_of(int set) {
  const workspace::DataSet& s = workspace::TheWorkspace().sets[set];
  return {s.set_values, static_cast<std::size_t>(s.value_count)};
}

// One blank between letters and none at the ends, as in "A C"; the order of the argument is kept.
std::string letters(const std::vector<int>& sets) {
  std::string text;
  for (int set : sets) {
    if (!text.empty()) text += ' ';
    text += workspace::set_letter(set);
  }
  return text;
}

// The rows of one figure: two (lower and upper) for an interval.
void write_rows(const char* procedure, const std::string& sets, const Figure& f) {
  // A figure that names its own sets overrides the letters of the block.
  workspace::ResultRow row{
      procedure, f.sets.empty() ? sets : f.sets, f.statistic, f.value, f.df, f.df2, f.p, f.level};
  // An interval keeps its lower limit in value and its upper limit in upper. The one row is
  // reused, so df, p and level are the same on both lines; the final write below serves the upper
  // limit as well as a plain figure.
  if (f.interval) {
    row.statistic = f.statistic + " lower";
    workspace::write_result_row(row);
    row.statistic = f.statistic + " upper";
    row.value = f.upper;
  }
  workspace::write_result_row(row);
}

// Everything one result block adds: the rows of its logged figures, and with --exact the
// exact lines in the log and their rows.
void add_extras(const char* procedure, const std::string& sets, const Figures& logged,
                const Figures& exact_figures) {
  // The logged rows come first and are written even without --exact; the exact rows follow them.
  for (const Figure& f : logged) write_rows(procedure, sets, f);
  if (!exact()) return;
  // The text goes through "%s" so that a percent sign in a label is not taken for a conversion.
  workspace::log_printf("%s", exact_lines(exact_figures).c_str());
  for (const Figure& f : exact_figures) write_rows(procedure, sets, f);
}

}  // namespace

void add_summary_extras(int set, const Summary& s) {
  if (!wanted()) return;
  // The exact computation sits inside the conditional, so a run with only --results does not pay
  // for it.
  add_extras("summary", letters({set}), logged_summary_figures(s),
             exact() ? exact_summary_figures(exact_summary(values_of(set))) : Figures{});
}

void add_t_test_extras(int first, int second, const TTestResult& r, const std::optional<float>& p) {
  if (!wanted()) return;
  add_extras(
      "t-test", letters({first, second}),
      logged_t_test_figures(workspace::set_letter(first), workspace::set_letter(second), r, p),
      exact() ? exact_t_test_figures(exact_t_test(values_of(first), values_of(second)))
              : Figures{});
}

void add_regression_extras(const RegressionFit& fit, const double* sd) {
  if (!wanted()) return;
  // Any weighting other than the two tested below keeps the plain name.
  const char* procedure = "regression";
  if (fit.weighting == Weighting::kInstrumental) procedure = "regression (instrumental weighting)";
  if (fit.weighting == Weighting::kStatistical) procedure = "regression (statistical weighting)";
  Figures exact_figures;
  if (exact()) {
    // Only bare pointers are passed here, without a length, so fit must belong to these sets as
    // they now stand.
    exact_figures = exact_regression_figures(
        exact_regression(fit, values_of(fit.x_set).data(), values_of(fit.y_set).data(), sd));
  }
  add_extras(procedure, letters({fit.x_set, fit.y_set}), logged_regression_figures(fit),
             exact_figures);
}

void add_prediction_extras(const RegressionFit& fit, PredictMode mode, float given,
                           const std::optional<float>& predicted) {
  // A prediction has no exact counterpart and adds nothing to the log, so --exact alone does not
  // get past this test.
  if (!workspace::results_csv_open()) return;
  write_rows("prediction", letters({fit.x_set, fit.y_set}),
             prediction_figure(given_letter(mode), predicted_letter(mode), given, predicted));
}

// Does not use add_extras, because its log text comes from frequency_share_lines, which needs the
// table and the shares, and not from exact_lines.
void add_frequency_extras(int set, const FrequencyTable& table) {
  if (!wanted()) return;
  const std::string sets = letters({set});
  for (const Figure& f : logged_frequency_figures(table)) write_rows("frequency", sets, f);
  if (!exact()) return;
  // The count passed is that of the whole set, not a sum over the rows of the table.
  const FrequencyShares shares = frequency_shares(table, static_cast<int>(values_of(set).size()));
  workspace::log_printf("%s", frequency_share_lines(table, shares).c_str());
  for (const Figure& f : frequency_share_figures(table, shares)) write_rows("frequency", sets, f);
}

void add_anova_extras(const std::vector<int>& groups, const AnovaTable& table,
                      const std::optional<float>& p) {
  if (!wanted()) return;
  // Unlike the tests on raw values, the exact part reuses the table, so its F is the one already
  // computed there.
  add_extras("anova", letters(groups), logged_anova_figures(table, p),
             exact() ? exact_anova_figures(exact_anova(table), table) : Figures{});
}

// ranking, level, z, area and significant feed only the logged figures; the exact part starts
// again from the raw values of both sets.
void add_u_test_extras(int first, int second, const URanking& ranking, bool normal,
                       const ULevel& level, float z, const std::optional<float>& area,
                       bool significant) {
  if (!wanted()) return;
  add_extras(
      "mann-whitney", letters({first, second}),
      logged_u_test_figures(workspace::set_letter(first), workspace::set_letter(second), ranking,
                            normal, level, z, area, significant),
      exact() ? exact_mann_whitney_figures(exact_mann_whitney(values_of(first), values_of(second)))
              : Figures{});
}

}  // namespace stats
