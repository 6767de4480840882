// The analysis of variance, the report: the sets used and the ANOVA table with its verdict
// in the results log, with its figures for --exact and --results, and its copy in the
// window.
#pragma once

#include "stats/anova_run.h"
#include "workspace/workspace.h"

namespace stats {

// The log block, then the exact lines (--exact) and the results-file rows (--results).
// Needs no window and no terminal.
void report_anova(const workspace::Workspace& ws, const AnovaRun& run);

// The block in the open window, at the cursor.
void show_anova(const workspace::Workspace& ws, const AnovaRun& run);

}  // namespace stats
