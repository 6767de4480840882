/*
 * Turns a statistic with its sample sizes, or one-way sums of squares, into effect sizes. The
 * struct results start with an empty why; where a figure cannot be given, why is filled and the
 * numbers stay 0, so callers must test why first. The guards are negated comparisons, so a NaN
 * count or sum is refused too.
 */
#include "stats/effect_sizes.h"

#include <cmath>

#include "stats/distributions.h"

namespace stats {

double hedges_correction(double df) {
  // At df = 1 the divisor would be Gamma(0), a pole.
  if (!(df > 1.0)) return NAN;
  return gamma_ratio(df / 2.0, -0.5) / std::sqrt(df / 2.0);
}

Interval cohens_d_interval(double d, double n1, double n2) {
  Interval i;
  const double df = n1 + n2 - 2.0;
  if (!(n1 >= 1.0 && n2 >= 1.0 && df >= 1.0)) {
    i.why = "one value in each set leaves no degrees of freedom";
    return i;
  }
  if (!std::isfinite(d)) {
    i.why = "d is not defined";
    return i;
  }
  const double root = std::sqrt(n1 * n2 / (n1 + n2));
  const double t = d * root;
  // The cdf falls as the noncentrality grows, so the higher target, 0.975, yields the lower limit.
  const double low = noncentral_t_ncp_for_cdf(t, df, 0.975);
  const double high = noncentral_t_ncp_for_cdf(t, df, 0.025);
  if (!std::isfinite(low) || !std::isfinite(high)) {
    i.why = "the noncentral t could not be inverted";
    return i;
  }
  i.low = low / root;
  i.high = high / root;
  return i;
}

Interval correlation_interval(double r, double n) {
  Interval i;
  if (!(n >= 4.0)) {
    i.why = "needs at least 4 pairs";
  } else if (!(std::fabs(r) < 1.0)) {
    i.why = "r is 1 or -1: the points lie on the line";
  } else {
    // For r = 0.5 and n = 28, z is 0.549 and half 1.96 / 5 = 0.392, giving about 0.156 to 0.736;
    // the interval is not symmetric about r.
    const double z = std::atanh(r), half = normal_quantile(0.975) / std::sqrt(n - 3.0);
    i.low = std::tanh(z - half);
    i.high = std::tanh(z + half);
  }
  return i;
}

OmegaSquared omega_squared(const OneWay& w) {
  OmegaSquared o;
  const double total = w.ss_between + w.ss_within;
  if (!(w.df_within > 0.0)) {
    o.why = "one value in each set leaves no degrees of freedom";
  } else if (!(total > 0.0)) {
    o.why = "the values do not vary at all";
  } else {
    const double ms = w.ms_within();
    // Not clamped: the value is negative when ss_between is below df_between * ms.
    o.value = (w.ss_between - w.df_between * ms) / (total + ms);
  }
  return o;
}

}  // namespace stats
