#include "stats/frequency_distribution_report.h"

#include <string>

#include "stats/figure_rows.h"
#include "stats/report_feed.h"
#include "stats/frequency_distribution_exact.h"
#include "stats/result_output.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/report_sink.h"
#include "workspace/results_log.h"

namespace stats {
namespace {

constexpr unsigned char kScreenBar = 0xCD;  // double horizontal line

// A bin's label: "%12.3f", or "%12.3g" where the limit needs an exponent. On the screen a
// limit far below 0, wider than the label's 12 columns, takes a shorter form.
void write_label(const ResultOutput& out, float limit, int count) {
  if (label_needs_exponent(limit)) {
    out.print("%12.3g   %4d\t", " %12.3g   %4d\t", limit, count);
  } else if (out.on_screen()) {
    ui::PrintFormatted(" %s   %4d\t", ui::FitNumber("%12.3f", limit, 12, 12).c_str(), count);
  } else {
    workspace::log_printf("%12.3f   %4d\t", limit, count);
  }
}

// The table, for the log and then for the screen: the screen's lines carry an extra
// leading blank and its bars are double lines where the log's are stars.
void write_table(const ResultOutput& out, char letter, const char* name,
                 const FrequencyTable& table) {
  out.print("\nFrequency Distribution: Data set %c - %s\n\n\r", "\n Data set %c - %s\n\n", letter,
            name);
  out.print("   Bin Limit   Count\n\r", "    Bin Limit   Count\n");
  const int largest = largest_count(table);
  const char bar = out.on_screen() ? static_cast<char>(kScreenBar) : '*';
  for (int k = 1; k <= table.bins; ++k) {
    const int count = table.counts[k - 1];
    write_label(out, table.limits[k], count);
    out.same("%s", std::string(bar_length(count, largest), bar).c_str());
    out.print("\n\r", "\n");
  }
  out.print("\nNumber of values below range= %d\n\r", "\n Number of values below range= %d\n",
            table.below);
  out.print("Number of values above range= %d\n\r", " Number of values above range= %d\n\n",
            table.above);
}

// The block's figures as the log gives them, for the results file.
Figures logged_figures(const FrequencyTable& table) {
  Figures f;
  for (int k = 1; k <= table.bins; ++k) {
    const std::string statistic = "count in " + bin_interval(table, k);
    f.push_back(figure(statistic, "", table.counts[k - 1]));
  }
  f.push_back(plain_figure("values below range", table.below));
  f.push_back(plain_figure("values above range", table.above));
  return f;
}

// The page's section: the histogram of exactly the session's bins and counts, and the
// set described: "M = 12.06, SD = 6.19, N = 10, Mdn = 12.05".
workspace::ReportRecord page_record(const workspace::Workspace& ws,
                                    const FrequencyDistributionRun& run) {
  workspace::ReportRecord r;
  r.procedure = "Frequency distribution";
  r.sets = {report_set(ws, run.set, false)};
  r.chart = workspace::ReportChart::kHistogram;
  for (int k = 0; k <= run.table.bins; ++k) r.bins.limits.push_back(run.table.limits[k]);
  for (int k = 0; k < run.table.bins; ++k) r.bins.counts.push_back(run.table.counts[k]);
  r.bins.below = run.table.below;
  r.bins.above = run.table.above;
  r.sentence = description_terms(set_values(ws, run.set), false);
  return r;
}

}  // namespace

void report_frequency_distribution(const workspace::Workspace& ws,
                                   const FrequencyDistributionRun& run) {
  write_table(kToLog, workspace::set_letter(run.set), ws.sets[run.set].set_name, run.table);
  if (!block_figures_wanted() && !workspace::report_wanted()) return;
  const FrequencyShares shares =
      frequency_shares(run.table, static_cast<int>(set_values(ws, run.set).size()));
  const std::string sets = set_letters({run.set});
  write_figure_rows("frequency", sets, logged_figures(run.table));
  if (exact_figures_wanted()) {
    workspace::log_printf("%s", frequency_share_lines(run.table, shares).c_str());
    write_figure_rows("frequency", sets, frequency_share_figures(run.table, shares));
  }
  send_report(page_record(ws, run), logged_figures(run.table),
              [&] { return frequency_share_figures(run.table, shares); });
}

void show_frequency_distribution(const workspace::Workspace& ws,
                                 const FrequencyDistributionRun& run) {
  write_table(kToScreen, workspace::set_letter(run.set), ws.sets[run.set].set_name, run.table);
}

}  // namespace stats
