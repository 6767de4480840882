// Summary statistics, the report: the result block in the results log, with its figures
// for --exact and --results, and its copy in the window.
#pragma once

#include "stats/summary_statistics_run.h"
#include "workspace/workspace.h"

namespace stats {

// The log block, then the exact lines (--exact) and the results-file rows (--results).
// Needs no window and no terminal.
void report_summary_statistics(const workspace::Workspace& ws, const SummaryStatisticsRun& run);

// The block in the open window, at the cursor.
void show_summary_statistics(const workspace::Workspace& ws, const SummaryStatisticsRun& run);

}  // namespace stats
