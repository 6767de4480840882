// The studentized range distribution, which Tukey's and the Games-Howell comparisons of
// every pair of sets use: the range of k independent standard normals divided by an
// independent estimate of their standard deviation with df degrees of freedom. Boost.Math
// does not have it; this follows the published algorithm of Copenhaver and Holland
// (1988): Hartley's form of the range's distribution for infinite df, by Gauss-Legendre
// quadrature, integrated over the distribution of the standard deviation.
#pragma once

namespace stats {

// P(Q <= q) for k >= 2 groups and df >= 2 degrees of freedom (infinity allowed); NaN
// outside that domain, 0 for q <= 0, 1 for an infinite q.
double studentized_range_cdf(double q, int k, double df);

// P(Q > q), the adjusted p of a pairwise comparison.
double studentized_range_upper_p(double q, int k, double df);

// The quantile: q with P(Q <= q) = p, for 0 < p < 1; NaN outside the domain above.
double studentized_range_quantile(double p, int k, double df);

}  // namespace stats
