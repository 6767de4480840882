// Exact figures beside linear regression (--exact), from the pairs and weights again, on
// sums about the weighted means: the two-tailed p of the t for r, and 95 % intervals of
// a and b. The intervals use the standard errors scaled by the residual variance, as
// weighted least squares usually does (R's lm, for instance); without weighting these are
// SDa and SDb, under weighting the table's SDa and SDb take the weights as known inverse
// variances instead, so the scaled errors are listed as well.
#pragma once

#include <string>
#include <vector>

#include "stats/linear_regression_fit.h"
#include "stats/result_figure.h"

namespace stats {

struct ExactRegression {
  std::string line_why;  // "" when a and b are defined
  bool weighted = false;
  int df = 0;
  double a = 0.0, b = 0.0;
  std::string r_why;                 // "" when r, its t and p are defined
  double r = 0.0, t = 0.0, p = 0.0;  // t has the sign of r (infinite when |r| = 1)
  std::string se_why;                // "" when the scaled errors and the intervals are defined
  double scale = 0.0;                // residual variance: sum of w (y - a - b x)^2 / df
  double se_a = 0.0, se_b = 0.0, a_low = 0.0, a_high = 0.0, b_low = 0.0, b_high = 0.0;
  // The weighted sums the confidence band of the line needs (the report page draws it):
  // the sum of the weights, the weighted mean of X and the sum of w (x - mean)^2.
  double sum_w = 0.0, x_mean = 0.0, sxx = 0.0;
  std::vector<double> residuals;  // sqrt(w) (y - a - b x) of each pair, when a and b are defined
};

// fit gives the pair count, the weighting and whether the program found a line; x, y
// and (under instrumental weighting) sd hold the pairs' values.
ExactRegression exact_regression(const RegressionFit& fit, const double* x, const double* y,
                                 const double* sd);

Figures exact_regression_figures(const ExactRegression& e);

// The further figures after them: the interval of r, the adjusted r squared, the residual
// standard error, the p of a and the Shapiro-Wilk test of the residuals.
Figures regression_check_figures(const ExactRegression& e);

}  // namespace stats
