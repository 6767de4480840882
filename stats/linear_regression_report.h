// Linear regression and correlation, the report: r, t, a, b and their standard deviations
// in the results log, with the figures for --exact and --results, and their copy in the
// window.
#pragma once

#include "stats/linear_regression_run.h"
#include "workspace/workspace.h"

namespace stats {

// The log's heading and block, then the exact lines (--exact) and the results-file rows
// (--results). Needs no window and no terminal.
void report_linear_regression(const workspace::Workspace& ws, const LinearRegressionRun& run);

// The block in the open window, cleared first (rows 1 to 16; row 17 is for the questions
// that follow).
void show_linear_regression(const workspace::Workspace& ws, const LinearRegressionRun& run);

}  // namespace stats
