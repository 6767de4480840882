// The Mann-Whitney U-test, the report: counts, mean ranks, medians, U and U' with the
// verdict in the results log, with its figures for --exact and --results, and its copy in
// the window.
#pragma once

#include "stats/mann_whitney_run.h"
#include "workspace/workspace.h"

namespace stats {

// The log block, then the exact lines (--exact) and the results-file rows (--results).
// Needs no window and no terminal.
void report_mann_whitney(const workspace::Workspace& ws, const MannWhitneyRun& run);

// The block in the open window, cleared first.
void show_mann_whitney(const workspace::Workspace& ws, const MannWhitneyRun& run);

}  // namespace stats
