// The figures of each procedure's result block as the results log gives them (single
// precision where the log is), one Figure each, for the results file (--results).
// Figures the block shows as undefined are undefined here too.
#pragma once

#include <optional>

#include "stats/anova_math.h"
#include "stats/critical_values.h"
#include "stats/frequency_math.h"
#include "stats/rank_math.h"
#include "stats/regression_fit.h"
#include "stats/result_figure.h"
#include "stats/summary_math.h"
#include "stats/t_test_math.h"

namespace stats {

Figures logged_regression_figures(const RegressionFit& fit);

// One prediction: the value predicted (X or Y) for the given one; empty when the line is
// flat.
Figure prediction_figure(char given, char predicted, float given_value,
                         const std::optional<float>& value);


}  // namespace stats
