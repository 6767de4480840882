// Summary statistics, the run: the chosen set's statistics, in single precision.
#pragma once

#include "stats/procedure_outcome.h"
#include "stats/summary_statistics_math.h"
#include "stats/summary_statistics_choices.h"
#include "workspace/workspace.h"

namespace stats {

struct SummaryStatisticsRun {
  int set = 0;
  Summary summary;
};

// Refused only for a set that is not active (the dialogue offers none such).
RunOutcome<SummaryStatisticsRun> run_summary_statistics(const workspace::Workspace& ws,
                                                        const SummaryStatisticsChoices& choices);

}  // namespace stats
