// Linear regression and correlation, the report: r, t, a, b and their standard deviations
// in the results log, with the figures for --exact and --results, and their copy in the
// window.
#pragma once

#include "stats/linear_regression_run.h"
#include "workspace/report_record.h"
#include "workspace/workspace.h"

namespace stats {

// The log's heading and block, then the exact lines (--exact) and the results-file rows
// (--results). Needs no window and no terminal.
void report_linear_regression(const workspace::Workspace& ws, const LinearRegressionRun& run);

// The section of the report page (--report): the pairs, the line with its confidence band
// and the weighting, and "r(8) = .99, p < .001, 95% CI [.96, 1.00]".
workspace::ReportRecord regression_page_record(const workspace::Workspace& ws,
                                               const LinearRegressionRun& run);
// The section last sent for this fit, for the predictions made from it; null when none
// was (no page kept, or another fit since).
const workspace::ReportRecord* regression_page_of(const RegressionFit& fit);

// The block in the open window, cleared first (rows 1 to 16; row 17 is for the questions
// that follow).
void show_linear_regression(const workspace::Workspace& ws, const LinearRegressionRun& run);

}  // namespace stats
