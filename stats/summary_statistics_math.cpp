#include "stats/summary_statistics_math.h"
#include "workspace/plus_zero.h"

#include <cfloat>
#include <cmath>

namespace stats {

namespace {

// Rounds an intermediate result to single precision, as every store does.
float single(double x) { return static_cast<float>(x); }

bool beyond_single(double x) { return !(std::fabs(x) <= FLT_MAX); }

}  // namespace

Summary compute_summary(const double* values, int n) {
  Summary out;
  out.n = n < 0 ? 0 : n;
  // Running sums, each step rounded to float; the step itself runs in double.
  for (int i = 0; i < out.n; ++i) {
    const double v = values[i];
    const double sum = static_cast<double>(out.sum) + v;
    const double sum_squares = static_cast<double>(out.sum_squares) + v * v;
    // A sum beyond single range stays marked; the other goes on.
    if (beyond_single(sum)) out.sum_overflow = true;
    if (beyond_single(sum_squares)) out.squares_overflow = true;
    if (!out.sum_overflow) out.sum = single(sum);
    if (!out.squares_overflow) out.sum_squares = single(sum_squares);
  }
  if (out.sum_overflow) out.sum = 0.0f;
  if (out.squares_overflow) out.sum_squares = 0.0f;
  if (!out.mean_defined()) return out;
  const double n_d = out.n;
  const double s = out.sum;
  // The mean.
  out.mean = single(s / n_d);
  if (!out.spread_defined()) return out;
  // The squared deviations: cancellation can leave a tiny negative SS for equal values;
  // there is no spread then.
  out.ss = single(static_cast<double>(out.sum_squares) - s * s / n_d);
  if (!(out.ss > 0.0f)) out.ss = 0.0f;  // a -0 from an underflow too
  // Variance and SD.
  out.variance = single(static_cast<double>(out.ss) / (n_d - 1.0));
  out.sd = single(std::sqrt(static_cast<double>(out.variance)));
  // %CV: dividing by the mean keeps its sign.
  const double cv = out.mean != 0.0f ? static_cast<double>(out.sd) / out.mean * 100.0 : 0.0;
  out.cv_overflow = beyond_single(cv);
  out.cv = out.cv_overflow ? 0.0f : workspace::plus_zero(single(cv));  // 0 / -m is -0
  // SEM, over the square root of N - 1 as in the t-test.
  out.sem = single(static_cast<double>(out.sd) / std::sqrt(n_d - 1.0));
  return out;
}

}  // namespace stats
