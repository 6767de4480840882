// Prediction from a fitted line: after a regression, Y from given X values or X from given
// Y values, typed one by one or over an evenly spaced range, each optionally adjusted by an
// operator and a constant first. Every prediction goes to the screen and the results log.
#pragma once

#include "stats/regression_fit.h"

namespace stats {

// Runs in the open regression window, under its results: asks whether to predict at all,
// then for the mode, then runs that mode. Returns with the regression window still open
// (cleared by a mode run). Does nothing when the fit has no line.
void predict_from_fit(const RegressionFit& fit);

}  // namespace stats
