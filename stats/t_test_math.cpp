#include "stats/t_test_math.h"

#include <cfloat>
#include <cmath>

namespace stats {

SetMoments set_moments(const double* values, int n) {
  SetMoments m;
  m.n = n < 0 ? 0 : n;
  if (!m.has_mean()) return m;
  // The mean from the plain sum S / n, which does not cancel; the sum of squared
  // deviations from sums of the values less the first one, which would.
  const double shift = values[0];
  double sum = 0.0;
  double s = 0.0;
  double q = 0.0;
  for (int i = 0; i < m.n; ++i) {
    sum += values[i];
    const double d = values[i] - shift;
    s += d;
    q += d * d;
    if (d != 0.0) m.varies = true;
  }
  const double n_d = m.n;
  m.mean = sum / n_d;
  if (!std::isfinite(m.mean)) {
    m.mean = 0.0;
    for (int i = 0; i < m.n; ++i) m.mean += values[i] / n_d;
  }
  m.ss = q - s * s / n_d;
  if (!std::isfinite(m.ss)) {
    m.ss = 0.0;
    m.squares = SquaresRange::kOverflow;
    return m;
  }
  if (m.varies && q < DBL_MIN) m.squares = SquaresRange::kUnderflow;
  if (m.ss < 0.0) m.ss = 0.0;  // rounding only: a sum of squares is never negative
  if (!m.has_sd() || !m.squares_in_range()) return m;
  m.sd = std::sqrt(m.ss / (n_d - 1.0));
  m.sem = m.sd / std::sqrt(n_d - 1.0);
  return m;
}

TTestResult compute_t_test(const double* first, int n1, const double* second, int n2) {
  TTestResult r;
  r.first = set_moments(first, n1);
  r.second = set_moments(second, n2);
  r.df = r.first.n + r.second.n - 2;
  if (!r.first.has_mean() || !r.second.has_mean()) {
    r.undefined = TUndefined::kEmptySet;
    r.empty_set = r.first.has_mean() ? 1 : 0;
    return r;
  }
  if (r.df < 1) {
    r.undefined = TUndefined::kNoFreedom;
    return r;
  }
  if (r.first.squares == SquaresRange::kOverflow || r.second.squares == SquaresRange::kOverflow) {
    r.undefined = TUndefined::kOverflow;
    return r;
  }
  const double sp = std::sqrt((r.first.ss + r.second.ss) / r.df);
  const double se = std::sqrt(1.0 / r.first.n + 1.0 / r.second.n) * sp;
  if (!std::isfinite(se)) {
    r.undefined = TUndefined::kOverflow;
    return r;
  }
  // No spread only when the values say so: squares too small for double leave se at 0 too.
  if (!(se > 0.0) || r.first.squares == SquaresRange::kUnderflow ||
      r.second.squares == SquaresRange::kUnderflow) {
    const bool underflow = r.first.varies || r.second.varies;
    r.undefined = underflow ? TUndefined::kUnderflow : TUndefined::kNoSpread;
    return r;
  }
  const double t = std::fabs(r.first.mean - r.second.mean) / se;
  if (!(t <= FLT_MAX)) {
    r.undefined = TUndefined::kTOverflow;
    return r;
  }
  r.t = static_cast<float>(t);
  return r;
}

}  // namespace stats
