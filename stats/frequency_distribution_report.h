// The frequency distribution, the report: the table with its bars in the results log,
// with its figures for --exact and --results, and its copy in the window.
#pragma once

#include "stats/frequency_distribution_run.h"
#include "workspace/workspace.h"

namespace stats {

// The log block, then the shares (--exact) and the results-file rows (--results). Needs
// no window and no terminal.
void report_frequency_distribution(const workspace::Workspace& ws,
                                   const FrequencyDistributionRun& run);

// The block in the open window, at the cursor.
void show_frequency_distribution(const workspace::Workspace& ws,
                                 const FrequencyDistributionRun& run);

}  // namespace stats
