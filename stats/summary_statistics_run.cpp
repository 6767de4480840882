/*
 * Refuses an inactive set before its values are read, leaving the reason in the outcome and no
 * result; otherwise summarises the set's first value_count values in single precision.
 */
#include "stats/summary_statistics_run.h"

#include "stats/set_check.h"

namespace stats {

RunOutcome<SummaryStatisticsRun> run_summary_statistics(const workspace::Workspace& ws,
                                                        const SummaryStatisticsChoices& choices) {
  RunOutcome<SummaryStatisticsRun> outcome;
  if (inactive_sets(ws, {choices.set}, outcome.refusal)) return outcome;
  const workspace::DataSet& set = ws.sets[choices.set];
  outcome.result =
      SummaryStatisticsRun{choices.set, compute_summary(set.set_values, set.value_count)};
  return outcome;
}

}  // namespace stats
