// The t, F and normal distributions the exact figures (--exact) need, from Boost.Math,
// in one place. Degrees of freedom are positive reals.
#pragma once

namespace stats {

// The two-tailed p of t with df degrees of freedom: P(|T| >= |t|); 0 for an infinite t.
double t_two_tailed_p(double t, double df);
// The two-sided 95 % point of t: the 0.975 quantile.
double t_95_point(double df);
// The upper-tail p of F with df1 and df2 degrees of freedom: P(F' >= f).
double f_upper_p(double f, double df1, double df2);
// The two-tailed p of a standard normal z: 2 min(P(Z <= z), P(Z >= z)).
double normal_two_tailed_p(double z);

}  // namespace stats
