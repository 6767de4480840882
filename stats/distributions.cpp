#include "stats/distributions.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

// Boost.Math 1.74 includes <iostream> (from tools/roots.hpp) for debugging output that is
// not compiled here. With libstdc++ before GCC 13 every translation unit that includes it
// constructs the standard streams at start-up: measured on the static program, 0.2 ms of
// each launch (a sixth of /bin/true's) and 0.5 MB of resident memory, against targets of
// make bench. <istream> and <ostream> are what the headers use; libstdc++'s guard below
// keeps <iostream> itself out. This is the one file of the program that includes
// Boost.Math, and a test (varnex_starts_no_streams) fails if the streams come back.
#define _GLIBCXX_IOSTREAM 1
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

namespace stats {
namespace {

// An argument outside a distribution's domain (a NaN or infinite figure from data beyond
// the range of double precision) gives NaN, which the figures then call undefined, instead
// of Boost's default exception, which would end the program.
using NanOnError = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;
using StudentsT = boost::math::students_t_distribution<double, NanOnError>;
using FisherF = boost::math::fisher_f_distribution<double, NanOnError>;
using Normal = boost::math::normal_distribution<double, NanOnError>;
using ChiSquared = boost::math::chi_squared_distribution<double, NanOnError>;
using NoncentralT = boost::math::non_central_t_distribution<double, NanOnError>;

}  // namespace

double t_two_tailed_p(double t, double df) {
  if (std::isinf(t) && df > 0.0) return 0.0;
  return 2.0 * boost::math::cdf(boost::math::complement(StudentsT(df), std::fabs(t)));
}

double t_95_point(double df) { return boost::math::quantile(StudentsT(df), 0.975); }

double f_upper_p(double f, double df1, double df2) {
  return boost::math::cdf(boost::math::complement(FisherF(df1, df2), f));
}

double normal_two_tailed_p(double z) {
  const Normal unit;
  return 2.0 *
         std::min(boost::math::cdf(unit, z), boost::math::cdf(boost::math::complement(unit, z)));
}

double normal_quantile(double p) { return boost::math::quantile(Normal(), p); }

double normal_cdf(double z) { return boost::math::cdf(Normal(), z); }

double normal_upper_p(double z) { return boost::math::cdf(boost::math::complement(Normal(), z)); }

double chi_squared_upper_p(double x, double df) {
  if (std::isinf(x) && df > 0.0) return 0.0;
  return boost::math::cdf(boost::math::complement(ChiSquared(df), x));
}

double t_cdf(double t, double df) { return boost::math::cdf(StudentsT(df), t); }

double noncentral_t_cdf(double t, double df, double ncp) {
  return boost::math::cdf(NoncentralT(df, ncp), t);
}

double noncentral_t_ncp_for_cdf(double t, double df, double target) {
  if (!std::isfinite(t) || !(df > 0.0) || !(target > 0.0 && target < 1.0)) return NAN;
  // The cdf falls as ncp grows; the root lies within a few standard errors of t. Widen a
  // bracket around t until it holds the root, then close it by TOMS 748.
  const auto gap = [&](double ncp) { return noncentral_t_cdf(t, df, ncp) - target; };
  double step = 2.0 + std::fabs(t) / 4.0;
  double low = t - step, high = t + step;
  for (int i = 0; i < 60 && gap(low) < 0.0; ++i) low -= (step *= 2.0);
  for (int i = 0; i < 60 && gap(high) > 0.0; ++i) high += (step *= 2.0);
  if (!(gap(low) >= 0.0 && gap(high) <= 0.0)) return NAN;
  std::uintmax_t iterations = 200;
  const auto root = boost::math::tools::toms748_solve(
      gap, low, high, boost::math::tools::eps_tolerance<double>(50), iterations, NanOnError());
  return (root.first + root.second) / 2.0;
}

double gamma_ratio(double a, double delta) {
  return boost::math::tgamma_delta_ratio(a, delta, NanOnError());
}

double log_gamma(double a) { return boost::math::lgamma(a, NanOnError()); }

}  // namespace stats
