// Effect sizes and their intervals in double precision (--exact): Hedges' g, the 95 %
// interval of Cohen's d by inverting the noncentral t, the 95 % interval of a correlation
// by Fisher's z, and omega squared of a one-way analysis of variance.
#pragma once

#include <string>

#include "stats/group_moments.h"

namespace stats {

struct Interval {
  std::string why;  // "" when defined
  double low = 0.0, high = 0.0;
};

// The exact small-sample correction J(df) = Gamma(df / 2) / (sqrt(df / 2) Gamma((df - 1) / 2))
// that makes Hedges' g = J d; NaN for df <= 1.
double hedges_correction(double df);

// The 95 % interval of d for two sets of n1 and n2 values: the noncentralities whose
// t distributions put the observed t = d sqrt(n1 n2 / (n1 + n2)) at their 97.5 % and
// 2.5 % points, divided by that same root.
Interval cohens_d_interval(double d, double n1, double n2);

// The 95 % interval of r from n pairs: tanh(atanh(r) -/+ z(0.975) / sqrt(n - 3)).
Interval correlation_interval(double r, double n);

// omega squared = (SS between - (k - 1) MS within) / (SS total + MS within); undefined
// (empty why filled) without degrees of freedom within the sets or without variation.
struct OmegaSquared {
  std::string why;
  double value = 0.0;
};
OmegaSquared omega_squared(const OneWay& w);

}  // namespace stats
