/*
 * Computes a set's summary in double precision and turns it into labelled figures. exact_summary
 * sorts a copy for the median and quartiles but sums the values in their given order.
 * exact_summary_figures then reads that struct, using n to tell which fields were computed. The
 * normality check works from the values themselves, not from the struct.
 */
#include "stats/summary_statistics_exact.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/check_figures.h"
#include "stats/distributions.h"

namespace stats {

double interpolated_quantile(std::span<const double> sorted, double q) {
  // For four values and q = 0.25 the position is 3 * 0.25 = 0.75, three quarters of the way from
  // sorted[0] to sorted[1].
  const double position = q * static_cast<double>(sorted.size() - 1);
  const std::size_t below = static_cast<std::size_t>(std::floor(position));
  // With q = 1 or a single value there is no upper neighbour to interpolate towards.
  if (below + 1 >= sorted.size()) return sorted.back();
  const double part = position - static_cast<double>(below);
  return sorted[below] + part * (sorted[below + 1] - sorted[below]);
}

ExactSummary exact_summary(std::span<const double> values) {
  ExactSummary e;
  e.n = static_cast<int>(values.size());
  if (e.n < 1) return e;
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  e.median = interpolated_quantile(sorted, 0.5);
  e.q1 = interpolated_quantile(sorted, 0.25);
  e.q3 = interpolated_quantile(sorted, 0.75);
  double sum = 0.0;
  for (double v : values) sum += v;
  e.mean = sum / e.n;
  // One value keeps its mean and quartiles; going on would divide by N - 1 = 0.
  if (e.n < 2) return e;
  double ss = 0.0;
  for (double v : values) ss += (v - e.mean) * (v - e.mean);
  e.sd = std::sqrt(ss / (e.n - 1));
  e.se = e.sd / std::sqrt(static_cast<double>(e.n));
  const double q = t_95_point(e.n - 1);
  e.ci_low = e.mean - q * e.se;
  e.ci_high = e.mean + q * e.se;
  return e;
}

Figures exact_summary_figures(const ExactSummary& e) {
  if (e.n < 1) {
    return {undefined_figure("mean (double precision)", "mean, double precision",
                             "the set has no values")};
  }
  // The reason is empty from two values up; with one, sd, se and the interval still hold their
  // initial zeros, which are not results.
  const std::string two = e.n >= 2 ? "" : "it needs at least two values";
  return {
      figure("mean (double precision)", "mean, double precision", e.mean),
      figure_unless(two, "SD (double precision)", "standard deviation (N - 1)", e.sd),
      figure_unless(two, "standard error SD/sqrt(N)", "standard error, SD / sqrt(N)", e.se),
      with_df(interval_unless(two, "95% CI of the mean", "95% confidence interval of the mean",
                              e.ci_low, e.ci_high),
              e.n - 1),
      figure("median", "median", e.median),
      figure("first quartile", "first quartile", e.q1),
      figure("third quartile", "third quartile", e.q3),
  };
}

Figures summary_check_figures(std::span<const double> values) {
  return {shapiro_wilk_figure(shapiro_wilk(values), "Shapiro-Wilk W of normality", "", "")};
}

}  // namespace stats
