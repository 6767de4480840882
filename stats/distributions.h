// The distributions the exact figures (--exact) need, from Boost.Math, in one place: t
// (central and noncentral), F, chi-squared, normal, and a ratio of gamma functions.
// Degrees of freedom are positive reals. The studentized range is not in Boost.Math: it
// is stats/studentized_range.h.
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
// The lower-tail quantile of the standard normal: z with P(Z <= z) = p, for 0 < p < 1.
double normal_quantile(double p);
// The distribution function of the standard normal, P(Z <= z), and its upper tail
// P(Z > z), each to full relative precision far out in its tail.
double normal_cdf(double z);
double normal_upper_p(double z);
// The upper-tail p of chi-squared with df degrees of freedom: P(X >= x).
double chi_squared_upper_p(double x, double df);
// The distribution function of t with df degrees of freedom: P(T <= t).
double t_cdf(double t, double df);
// The distribution function of the noncentral t: P(T <= t) with df degrees of freedom
// and noncentrality ncp.
double noncentral_t_cdf(double t, double df, double ncp);
// The noncentrality ncp at which P(T <= t) = target (0 < target < 1) for the noncentral t
// with df degrees of freedom: the inversion behind a confidence interval of Cohen's d.
// NaN when the search fails.
double noncentral_t_ncp_for_cdf(double t, double df, double target);
// Gamma(a) / Gamma(a + delta), accurate where a is large (no difference of log gammas).
double gamma_ratio(double a, double delta);
// log Gamma(a) for a > 0.
double log_gamma(double a);

}  // namespace stats
