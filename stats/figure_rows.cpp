/*
 * Carries a block's figures to the results file and the log. A report step checks
 * block_figures_wanted, builds its logged figures and hands them to add_block_figures with a
 * callback for the exact ones. The small builders at the end make figures without a label and
 * bring single-precision values to a clean double first.
 */
#include "stats/figure_rows.h"

#include <cstdio>
#include <cstdlib>

#include "workspace/long_options.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"

namespace stats {

bool block_figures_wanted() {
  return workspace::exact_figures_wanted() || workspace::results_csv_open();
}
bool exact_figures_wanted() { return workspace::exact_figures_wanted(); }

std::string set_letters(const std::vector<int>& sets) {
  std::string text;
  for (int set : sets) {
    if (!text.empty()) text += ' ';
    text += workspace::set_letter(set);
  }
  return text;
}

// The span borrows the storage of ws, so it is valid only while ws and the set's values stay in
// place.
std::span<const double> set_values(const workspace::Workspace& ws, int set) {
  const workspace::DataSet& s = ws.sets[set];
  return {s.set_values, static_cast<std::size_t>(s.value_count)};
}

void write_figure_rows(const char* procedure, const std::string& sets, const Figures& figures) {
  if (!workspace::results_csv_open()) return;
  for (const Figure& f : figures) {
    workspace::ResultRow row{procedure, f.sets.empty() ? sets : f.sets, f.statistic, f.value,
                             f.df, f.df2, f.p, f.level};
    if (f.interval) {
      row.statistic = f.statistic + " lower";
      workspace::write_result_row(row);
      row.statistic = f.statistic + " upper";
      row.value = f.upper;
    }
    workspace::write_result_row(row);
    // A figure with a p_row gets one more row, named by it, with p as the value. The p column is
    // cleared so that the same number does not stand there twice; df, df2 and level carry over.
    if (!f.p_row.empty()) {
      row.statistic = f.p_row;
      row.value = f.p;
      row.p.reset();
      workspace::write_result_row(row);
    }
  }
}

void add_block_figures(const char* procedure, const std::string& sets, const Figures& logged,
                       const std::function<Figures()>& exact) {
  write_figure_rows(procedure, sets, logged);
  if (!exact_figures_wanted()) return;
  // Called once, and the result serves both the log and the rows, so the two show the same
  // figures.
  const Figures exact_figures = exact();
  workspace::log_printf("%s", exact_lines(exact_figures).c_str());
  write_figure_rows(procedure, sets, exact_figures);
}

// Rounding by way of text also touches large whole numbers: 16777216 prints as 1.677722e+07 and
// comes back as 16777220.
double widened(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(x));
  return std::strtod(text, nullptr);
}

Figure plain_figure(const char* statistic, double value) { return figure(statistic, "", value); }
Figure single_figure(const char* statistic, float value) {
  return plain_figure(statistic, widened(value));
}
Figure missing_figure(const char* statistic, const char* why) {
  return undefined_figure(statistic, "", why);
}

// The letter replaces the block's sets when the row is written: in a block "A B", a figure for 'B'
// is listed under "B".
Figure for_set(char letter, Figure f) {
  f.sets = std::string(1, letter);
  return f;
}

}  // namespace stats
