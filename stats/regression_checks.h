// Further figures of a straight-line fit (--exact): the 95 % interval of r by Fisher's z,
// the adjusted r squared, the residual standard error, the exact two-tailed p of the
// intercept's t, and the Shapiro-Wilk test of the (weighted) residuals.
#pragma once

#include <string>

#include "stats/effect_sizes.h"
#include "stats/linear_regression_exact.h"
#include "stats/shapiro_wilk.h"

namespace stats {

struct RegressionChecks {
  Interval r_interval;
  std::string adjusted_why;         // "" when the adjusted r squared is defined
  double adjusted_r_squared = 0.0;  // 1 - (1 - r^2) (n - 1) / (n - 2)
  std::string residual_se_why;      // "" when the residual standard error is defined
  double residual_se = 0.0;         // sqrt(sum of w e^2 / (n - 2))
  std::string a_why;                // "" when the t of a and its p are defined
  double t_a = 0.0, p_a = 0.0;      // a / SE of a (scaled), n - 2 df
  ShapiroWilk residuals;
};

RegressionChecks regression_checks(const ExactRegression& e);

}  // namespace stats
