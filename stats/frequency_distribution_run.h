// The frequency distribution, the run: the chosen set counted into the chosen bins.
#pragma once

#include "stats/frequency_distribution_choices.h"
#include "stats/frequency_distribution_math.h"
#include "stats/procedure_outcome.h"
#include "workspace/workspace.h"

namespace stats {

struct FrequencyDistributionRun {
  int set = 0;
  FrequencyTable table;
};

// Refused for a set that is not active, a bin count outside 1 to 20, or a number of
// limits other than bins + 1 (the dialogue asks again until each is right).
RunOutcome<FrequencyDistributionRun> run_frequency_distribution(
    const workspace::Workspace& ws, const FrequencyDistributionChoices& choices);

}  // namespace stats
