// The arithmetic of the summary statistics, apart from the screen: single-precision sums
// and results, each rounded to float when it is stored.
#pragma once

namespace stats {

struct Summary {
  int n = 0;
  float sum = 0.0f;          // S
  float sum_squares = 0.0f;  // Q
  float mean = 0.0f;         // meaningful when has_mean()
  float ss = 0.0f;           // sum of squared deviations, never below 0
  float variance = 0.0f;     // this and the rest: meaningful when has_spread()
  float sd = 0.0f;
  float cv = 0.0f;  // percent, with the sign of the mean; 0 for a zero mean
  float sem = 0.0f;

  // Results beyond the range of single precision, which single-precision arithmetic cannot hold
  // (their values are then 0): the sum S, and so the mean and all after it; the sum of
  // squares Q, and so SS, the variance, SD, SEM and %CV; or %CV alone (a mean near 0).
  bool sum_overflow = false;
  bool squares_overflow = false;
  bool cv_overflow = false;

  bool has_mean() const { return n >= 1; }
  bool has_spread() const { return n >= 2; }
  bool mean_defined() const { return has_mean() && !sum_overflow; }
  bool spread_defined() const { return has_spread() && !sum_overflow && !squares_overflow; }
  bool cv_defined() const { return spread_defined() && !cv_overflow; }
};

// Summary statistics of the first n values. The sums run in single precision, so large
// values with a small spread lose that spread (1000001, 1000002, 1000003 give SD 236.5):
// that is the program's documented behaviour. For n = 0 nothing is computed; for n = 1
// only the mean. A sum of squared deviations that rounding leaves below 0 counts as 0.
// The SEM divides the SD by the square root of n - 1. A sum or result beyond single
// range is marked in its overflow flag instead of being kept as infinity.
Summary compute_summary(const double* values, int n);

}  // namespace stats
