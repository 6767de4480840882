// The arithmetic of the least-squares line y = a + bx under the three weightings, kept
// apart from the screen so that it can be checked on its own.
#pragma once

#include <vector>

#include "stats/linear_regression_fit.h"

namespace stats {

// The six plain weighted sums, double precision. fit_line reports them; the fit
// itself is formed from weighted sums about the weighted means of X and Y, so that data on
// a large offset keep their spread (the same rule as the t-test and the ANOVA).
struct RegressionSums {
  double s = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0, syy = 0.0;
};

// The weighted sums about the weighted means, from which the fit is formed: a large
// common offset of X or Y then no longer cancels the spread (X near 1e8 with a spread of
// 1 leaves nothing of Sxx - Sx*Sx/S in double precision).
struct CentredSums {
  double s = 0.0;                          // sum of the weights
  double mx = 0.0, my = 0.0;               // weighted means
  double cxx = 0.0, cxy = 0.0, cyy = 0.0;  // sums of w*dx*dx, w*dx*dy, w*dy*dy
};

// The sums about the means of n pairs with weights w, as the fit forms them (two passes,
// the second taking out what rounding leaves of the deviations' total). The weights'
// sum must be positive.
CentredSums centred_sums(const std::vector<double>& w, const double* x, const double* y, int n);

// The weight of one pair: 1 without weighting; 1 / (sd * sd) under instrumental
// weighting; under statistical weighting 1 when y is 0, else 1 / |y|.
// sd is only read under instrumental weighting.
double pair_weight(Weighting weighting, double y, double sd);

// Fills the numbers of fit from n pairs (x[i], y[i]) and, under instrumental weighting,
// the standard deviations sd[i] (may be null otherwise). Sets a, b, SDa, SDb, r, df and t
// with their Undefined markers; leaves p at 0 (the caller looks it up when
// needs_t_lookup says so). The set indices and the weighting must already be in fit.
void fit_line(RegressionFit& fit, const double* x, const double* y, const double* sd, int n,
              RegressionSums* sums_out = nullptr);

// True when t is to be compared with the table: r is defined and df >= 1 (the table has
// no row below df 1, so with two pairs or fewer t is never looked up).
bool needs_t_lookup(const RegressionFit& fit);

}  // namespace stats
