// What a linear regression asks for before its fit: the X and Y sets, the weighting and,
// under instrumental weighting, the set of the Y values' standard deviations. Prediction
// and the export are its later phases with their own choices (prediction_choices.h,
// graphics_export_choices.h).
#pragma once

#include "stats/linear_regression_fit.h"

namespace stats {

struct LinearRegressionChoices {
  int x_set = 0;  // 0-based workspace indices
  int y_set = 1;
  Weighting weighting = Weighting::kNone;
  int sd_set = -1;  // instrumental weighting only; -1 otherwise
};

}  // namespace stats
