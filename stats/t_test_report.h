// The t-test, the report: the table of both sets with t, df and the level in the results
// log, with its figures for --exact and --results, and its copy in the window.
#pragma once

#include "stats/t_test_run.h"
#include "workspace/workspace.h"

namespace stats {

// The log block, then the exact lines (--exact) and the results-file rows (--results).
// Needs no window and no terminal.
void report_t_test(const workspace::Workspace& ws, const TTestRun& run);

// The block in the open window, cleared first.
void show_t_test(const workspace::Workspace& ws, const TTestRun& run);

}  // namespace stats
