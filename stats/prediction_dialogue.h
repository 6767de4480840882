// Prediction from a fitted line, the dialogue: after a regression, Y from given X values or
// X from given Y values, typed one by one or over an evenly spaced range, each optionally
// adjusted by an operator and a constant first.
#pragma once

#include "stats/prediction_choices.h"
#include "stats/procedure_outcome.h"
#include "stats/linear_regression_fit.h"

namespace stats {

// Runs in the open regression window, under its results: asks whether to predict at all,
// then for the mode, then runs that mode; every prediction goes to the screen and the
// results log. Returns with the regression window still open (cleared by a mode run). Does
// nothing when the fit has no line. completed is called with the mode and every reply
// typed once the mode has ended (not for No or Esc).
void prediction_dialogue(const RegressionFit& fit, const Completed<PredictionChoices>& completed);

}  // namespace stats
