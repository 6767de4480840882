// What each procedure calls right after it writes its result block to the results log:
// the rows of the results file (--results) for the block's figures and, with --exact, the
// exact figures, as labelled lines in the log after the block and as rows of the results
// file. With neither option these do nothing, so the log and the screens stay as they are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/anova_math.h"
#include "stats/critical_values.h"
#include "stats/frequency_math.h"
#include "stats/prediction_math.h"
#include "stats/rank_math.h"
#include "stats/regression_fit.h"
#include "stats/result_figure.h"
#include "stats/summary_math.h"
#include "stats/t_test_math.h"

namespace stats {

// sd: the standard deviations under instrumental weighting, else null.
void add_regression_extras(const RegressionFit& fit, const double* sd);
void add_prediction_extras(const RegressionFit& fit, PredictMode mode, float given,
                           const std::optional<float>& predicted);

}  // namespace stats
