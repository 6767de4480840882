/*
 * Times how long a report page takes to accept one more result when it already holds 199. The
 * shared workspace is filled with computed, repeatable sets, then five statistical procedures run
 * on it in turn while a temporary report sink collects the records they send. Those records are
 * made once and replayed into a newly started page for each run, so the cost of the statistics
 * stays out of the figure. Only the last add is timed, and the median of the runs is returned with
 * the page's size.
 */
#include "report_rewrite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "report/report_page.h"
#include "stats/anova_report.h"
#include "stats/anova_run.h"
#include "stats/frequency_distribution_report.h"
#include "stats/frequency_distribution_run.h"
#include "stats/linear_regression_report.h"
#include "stats/linear_regression_run.h"
#include "stats/mann_whitney_report.h"
#include "stats/mann_whitney_run.h"
#include "stats/summary_statistics_report.h"
#include "stats/summary_statistics_run.h"
#include "stats/t_test_report.h"
#include "stats/t_test_run.h"
#include "workspace/report_sink.h"
#include "workspace/workspace.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kResults = 200;
constexpr int kValues = 200;
// Odd, so that the sorted times have a single middle one: index 7 / 2 = 3, with three on either
// side.
constexpr int kRuns = 7;

// Three sets of 200 values, the second a noisy line of the first.
void fill_workspace() {
  workspace::Workspace& ws = workspace::TheWorkspace();
  for (int s = 0; s < 3; ++s) {
    workspace::DataSet& set = ws.sets[s];
    std::snprintf(set.set_name, sizeof set.set_name, "%-24s", s == 0 ? "dose" : s == 1 ? "response" : "control");
    set.value_count = kValues;
    for (int i = 0; i < kValues; ++i) {
      const double x = i * 0.05 + std::sin(i * 1.7);
      set.set_values[i] = s == 0 ? x : s == 1 ? 2.0 * x + 1.0 + std::cos(i * 2.3) : std::fmod(i * 7.3, 11.0);
    }
  }
  ws.set_count = 3;
}

// The records of 200 results, the procedures in turn, as their reporting steps send them.
std::vector<workspace::ReportRecord> session_records() {
  std::vector<workspace::ReportRecord> records;
  // The sink holds a reference to the local records, so it must be cleared before this function
  // returns.
  workspace::set_report_sink([&records](const workspace::ReportRecord& r) { records.push_back(r); });
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const stats::FrequencyDistributionChoices bins{1, 10, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}};
  // Counts records received, not procedures run, so it stops once 200 have arrived.
  for (int i = 0; static_cast<int>(records.size()) < kResults; ++i) {
    switch (i % 5) {
      // i is 0, 5, 10, ... here, so i % 3 gives 0, 2, 1 and the three sets take turns.
      case 0: stats::report_summary_statistics(ws, *stats::run_summary_statistics(ws, {i % 3}).result); break;
      case 1: stats::report_t_test(ws, *stats::run_t_test(ws, {0, 2}).result); break;
      case 2: stats::report_anova(ws, *stats::run_anova(ws, {{0, 1, 2}}).result); break;
      case 3: stats::report_frequency_distribution(ws, *stats::run_frequency_distribution(ws, bins).result); break;
      case 4:
        stats::report_linear_regression(
            ws, *stats::run_linear_regression(ws, {0, 1, stats::Weighting::kNone, -1}).result);
        break;
    }
  }
  workspace::set_report_sink({});
  return records;
}

}  // namespace

ReportRewrite MeasureReportRewrite(const std::string& folder) {
  ReportRewrite out;
  fill_workspace();
  const std::vector<workspace::ReportRecord> records = session_records();
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    report::ReportFile page;
    std::string error;
    if (!page.start(folder + "/report.html", &error)) {
      out.error = "the page cannot be written: " + error;
      return out;
    }
    // The first 199 results go in untimed, to bring the page to its full length.
    for (int i = 0; i + 1 < kResults; ++i) page.add(records[i]);
    const auto start = Clock::now();
    page.add(records[kResults - 1]);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // Checked after the clock has stopped, and once for all the adds of this run. On an error the
    // median stays 0, so callers must look at error first.
    if (!page.failure().empty()) {
      out.error = "a rewrite failed: " + page.failure();
      return out;
    }
    out.page_bytes = page.page_size();
  }
  std::sort(times.begin(), times.end());
  out.median_ms = times[kRuns / 2];
  return out;
}
