#include "stats/summary_math.h"

#include <cmath>

namespace stats {

namespace {

// Rounds an intermediate result to single precision, as every store does.
float single(double x) { return static_cast<float>(x); }

}  // namespace

Summary compute_summary(const double* values, int n) {
  Summary out;
  out.n = n < 0 ? 0 : n;
  // 5. Running sums, each step rounded to float; the step itself runs in double.
  for (int i = 0; i < out.n; ++i) {
    const double v = values[i];
    out.sum = single(static_cast<double>(out.sum) + v);
    out.sum_squares = single(static_cast<double>(out.sum_squares) + v * v);
  }
  if (!out.has_mean()) return out;
  const double n_d = out.n;
  const double s = out.sum;
  // 6.
  out.mean = single(s / n_d);
  if (!out.has_spread()) return out;
  // 7. Cancellation can leave a tiny negative SS for equal values; there is no spread then.
  out.ss = single(static_cast<double>(out.sum_squares) - s * s / n_d);
  if (out.ss < 0.0f) out.ss = 0.0f;
  // 8.
  out.variance = single(static_cast<double>(out.ss) / (n_d - 1.0));
  out.sd = single(std::sqrt(static_cast<double>(out.variance)));
  // 9. Dividing by the mean keeps its sign.
  out.cv = out.mean != 0.0f ? single(static_cast<double>(out.sd) / out.mean * 100.0) : 0.0f;
  // 10.
  out.sem = single(static_cast<double>(out.sd) / std::sqrt(n_d - 1.0));
  return out;
}

}  // namespace stats
