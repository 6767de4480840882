#include "stats/summary_statistics_report.h"

#include <cstdio>
#include <string>

#include "stats/figure_rows.h"
#include "stats/report_feed.h"
#include "stats/result_output.h"
#include "stats/summary_statistics_exact.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/report_sink.h"

namespace stats {
namespace {

// The window column where a value starts: a tab stop (8), then "  Mean = ".
constexpr int kValueColumn = 8 + 9;

// A statistic as the log prints it: "%f", or the words for one beyond single range.
std::string logged(bool defined, float value) {
  if (!defined) return kUndefinedOverflow;
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

// A statistic in the window, after its label: "%f" when that ends before the window's
// right edge (a character in the last column would take the cursor to the next row),
// else a shorter form; the words for one beyond single range.
std::string shown(bool defined, float value) {
  if (!defined) return kUndefinedOverflow;
  return ui::FitNumber("%f", static_cast<double>(value), ui::WindowCols() - kValueColumn - 1);
}

// A statistic as the log or the window prints it.
std::string value_text(const ResultOutput& out, bool defined, float value) {
  return out.on_screen() ? shown(defined, value) : logged(defined, value);
}

// What a set of fewer than two values cannot give, in two halves: the log puts them on
// one line, the window breaks between them to fit its 44 columns.
constexpr const char* kNoSpreadStart = "No S.D., SEM or %CV: they need";
constexpr const char* kNoSpreadEnd = "at least two values.";
constexpr const char* kNoValuesStart = "No mean, S.D., SEM or %CV: the";
constexpr const char* kNoValuesEnd = "set has no values.";

// The result block, for the log and then for the window: the window's lines are
// indented, and a value too wide for the rest of its row takes a shorter form there.
void write_summary(const ResultOutput& out, char letter, const char* name, const Summary& s) {
  out.print("\n\nData set %c - %s\n", "\n   Data set %c - %s\n\n\r", letter, name);
  if (s.has_spread()) {
    out.print("\n\tMean = %s\n\r", "\t  Mean = %s\n\r",
              value_text(out, s.mean_defined(), s.mean).c_str());
    out.print("\tS.D. = %s\n\tSEM  = %s\n\t%%CV  = %s\n\tN = %d\n\n\r",
              "\t  S.D. = %s\n\t  SEM  = %s\n\t  %%CV  = %s\n\t  N = %d\n\n",
              value_text(out, s.spread_defined(), s.sd).c_str(),
              value_text(out, s.spread_defined(), s.sem).c_str(),
              value_text(out, s.cv_defined(), s.cv).c_str(), s.n);
  } else if (s.has_mean()) {
    out.print("\n\tMean = %s\n\r", "\t  Mean = %s\n\r",
              value_text(out, s.mean_defined(), s.mean).c_str());
    out.print("\t%s %s\n\tN = %d\n\n\r", "\t  %s\n\t  %s\n\t  N = %d\n\n", kNoSpreadStart,
              kNoSpreadEnd, s.n);
  } else {
    out.print("\n\t%s %s\n\r\tN = %d\n\n\r", "\t  %s\n\t  %s\n\t  N = %d\n\n",
              kNoValuesStart, kNoValuesEnd, s.n);
  }
}

// The block's figures as the log gives them, for the results file.
Figures logged_figures(const Summary& s) {
  const char* one = "it needs at least two values";
  Figures f;
  f.push_back(s.has_mean() ? single_figure("mean", s.mean)
                           : missing_figure("mean", "the set has no values"));
  f.push_back(s.has_spread() ? single_figure("SD", s.sd) : missing_figure("SD", one));
  f.push_back(s.has_spread() ? single_figure("SEM", s.sem) : missing_figure("SEM", one));
  f.push_back(s.has_spread() ? single_figure("%CV", s.cv) : missing_figure("%CV", one));
  f.push_back(plain_figure("N", s.n));
  return f;
}

// The page's section: the set's box with its points and its mean's interval, and
// "M = 4.20, SD = 1.30, N = 10, 95% CI [3.27, 5.13]".
workspace::ReportRecord page_record(const workspace::Workspace& ws, const SummaryStatisticsRun& run) {
  workspace::ReportRecord r = box_record(ws, "Summary statistics", {run.set});
  r.sentence = description_terms(set_values(ws, run.set), true);
  return r;
}

}  // namespace

void report_summary_statistics(const workspace::Workspace& ws, const SummaryStatisticsRun& run) {
  write_summary(kToLog, workspace::set_letter(run.set), ws.sets[run.set].set_name, run.summary);
  const auto exact = [&] {
    Figures f = exact_summary_figures(exact_summary(set_values(ws, run.set)));
    append(f, summary_check_figures(set_values(ws, run.set)));
    return f;
  };
  if (block_figures_wanted())
    add_block_figures("summary", set_letters({run.set}), logged_figures(run.summary), exact);
  if (workspace::report_wanted()) send_report(page_record(ws, run), logged_figures(run.summary), exact);
}

void show_summary_statistics(const workspace::Workspace& ws, const SummaryStatisticsRun& run) {
  write_summary(kToScreen, workspace::set_letter(run.set), ws.sets[run.set].set_name,
                run.summary);
}

}  // namespace stats
