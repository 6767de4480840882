/*
 * Checks the choices, then counts the chosen set into a fresh table. The first check that fails
 * returns its refusal text with no result set, so a caller tests the outcome before reading the
 * result.
 */
#include "stats/frequency_distribution_run.h"

#include <string>

#include "stats/set_check.h"

namespace stats {

RunOutcome<FrequencyDistributionRun> run_frequency_distribution(
    const workspace::Workspace& ws, const FrequencyDistributionChoices& choices) {
  RunOutcome<FrequencyDistributionRun> outcome;
  if (inactive_sets(ws, {choices.set}, outcome.refusal)) return outcome;
  // Must pass before the limits are copied, since the table's array holds only kMaxBins + 1 of
  // them; 3 bins need 4 limits.
  if (choices.bins < 1 || choices.bins > kMaxBins) {
    outcome.refusal = "The number of bins must be 1 to 20.\n";
    return outcome;
  }
  if (static_cast<int>(choices.limits.size()) != choices.bins + 1) {
    outcome.refusal = "Please enter " + std::to_string(choices.bins + 1) + " bin limit values.\n";
    return outcome;
  }
  FrequencyDistributionRun run;
  run.set = choices.set;
  run.table.bins = choices.bins;
  for (int k = 0; k <= choices.bins; ++k) run.table.limits[k] = choices.limits[k];
  const workspace::DataSet& set = ws.sets[choices.set];
  count_frequencies(set.set_values, set.value_count, run.table);
  outcome.result = run;
  return outcome;
}

}  // namespace stats
