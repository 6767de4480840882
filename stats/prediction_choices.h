// What prediction from a regression's line asks for: the mode and the reply lines exactly
// as typed, so that a run replays them to the same rows.
#pragma once

#include <string>
#include <vector>

#include "stats/prediction_math.h"

namespace stats {

struct PredictionChoices {
  PredictMode mode = PredictMode::kYGivenXIndividual;
  // Individual modes: every reply in order, the rejected ones included (a rejected reply
  // resets op and cst, which later replies then start from), up to and including the
  // reply without a number that ends the mode (a run also ends where the list does).
  // Range modes: the refused lines in order (items a line does not give carry over from
  // them), then the accepted line last.
  // Each line as the 25-character reply field takes it; longer ones are cut there.
  std::vector<std::string> replies;
};

}  // namespace stats
