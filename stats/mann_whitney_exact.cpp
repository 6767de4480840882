/*
 * Ranks both sets jointly, takes U from the first set's rank sum and finds its p by counting, or
 * by a normal approximation when counting yields nothing. Ranks are held doubled, so that tied
 * mid-ranks stay whole and the counting works on integers; U halves them again. The tie-corrected
 * sigma serves both z and the approximate p. An undefined figure is marked by a reason, which the
 * figure builders test before they use the number.
 */
#include "stats/mann_whitney_exact.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/distributions.h"
#include "stats/hodges_lehmann.h"
#include "stats/rank_sum_distribution.h"

namespace stats {
namespace {

// The sizes of the runs of equal values, for the tie correction.
std::vector<int> tie_sizes(std::span<const double> values) {
  // Sorting a copy brings equal values together: 2, 1, 2 gives the sizes 1 and 2.
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> sizes;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    sizes.push_back(static_cast<int>(j - i));
    i = j;
  }
  return sizes;
}

// sigma of U under the null hypothesis, corrected for ties.
double tie_corrected_sigma(int n1, int n2, const std::vector<int>& ties) {
  const double n = n1 + n2;
  double correction = 0.0;
  // A value that occurs once adds 0. The cast comes first so that the cube is worked out in
  // double, not int.
  for (int t : ties) correction += static_cast<double>(t) * t * t - t;
  // For 1, 2 against 2, 3 the one pair of ties gives a correction of 6, so the variance is 4 / 12
  // * (5 - 6 / 12) = 1.5. When all values are equal the bracket falls to zero, and so does sigma.
  const double variance =
      n1 * static_cast<double>(n2) / 12.0 * ((n + 1.0) - correction / (n * (n - 1.0)));
  return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

// Two-tailed normal p with the continuity correction, toward the mean by one half.
double normal_p(double u, int n1, int n2, double sigma) {
  const double d = u - n1 * static_cast<double>(n2) / 2.0;
  // U moves in halves, so a nonzero d is at least one half and the correction cannot carry it past
  // the mean: 3 becomes 2.5, -0.5 becomes 0. The division after it needs a sigma above zero.
  const double correction = d > 0.0 ? 0.5 : (d < 0.0 ? -0.5 : 0.0);
  const double z = (d - correction) / sigma;
  return normal_two_tailed_p(z);
}

}  // namespace

// Sorts positions instead of values, so each rank goes back to where its value stood;
// exact_mann_whitney relies on that to tell the sets apart. For 5, 3, 5 the result is 5, 2, 5: the
// two fives share rank 2.5.
std::vector<int> doubled_mid_ranks(std::span<const double> values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<int> ranks(values.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j < order.size() && values[order[j]] == values[order[i]]) ++j;
    // Positions i+1 .. j share the mean rank (i + 1 + j) / 2.
    for (std::size_t m = i; m < j; ++m) ranks[order[m]] = static_cast<int>(i + 1 + j);
    i = j;
  }
  return ranks;
}

ExactU exact_mann_whitney(std::span<const double> first, std::span<const double> second,
                          std::int64_t max_work) {
  ExactU e;
  e.n1 = static_cast<int>(first.size());
  e.n2 = static_cast<int>(second.size());
  if (e.n1 == 0 || e.n2 == 0) {
    e.p_why = e.z_why = "a set has no values";
    return e;
  }
  std::vector<double> all(first.begin(), first.end());
  all.insert(all.end(), second.begin(), second.end());
  const std::vector<int> ranks = doubled_mid_ranks(all);
  std::int64_t doubled_r1 = 0;
  for (int i = 0; i < e.n1; ++i) doubled_r1 += ranks[i];
  // For 1, 2 against 3, 4 the doubled sum is 2 + 4 = 6, so U = 4 + 3 - 3 = 4.
  e.u = e.n1 * static_cast<double>(e.n2) + e.n1 * (e.n1 + 1) / 2.0 - doubled_r1 / 2.0;

  // Count over the smaller set's choices: its rank sum fixes the other's.
  const int k = std::min(e.n1, e.n2);
  // The second set's ranks start at n1: with sizes 5 and 3 the sum runs over positions 5 to 7.
  // Equal sizes use the first set.
  const std::size_t from = e.n1 <= e.n2 ? 0 : static_cast<std::size_t>(e.n1);
  std::int64_t observed = 0;
  for (std::size_t i = from; i < from + static_cast<std::size_t>(k); ++i) observed += ranks[i];
  const std::optional<double> counted = rank_sum_two_tailed_p(ranks, k, observed, max_work);

  const double sigma = tie_corrected_sigma(e.n1, e.n2, tie_sizes(all));
  if (sigma > 0.0) {
    e.z = (e.u - e.n1 * static_cast<double>(e.n2) / 2.0) / sigma;
  } else {
    e.z_why = "all values are equal";
  }
  // A counted p needs no sigma, so it can stand even where z is undefined. The last branch borrows
  // z_why, which has to be set by then.
  if (counted) {
    e.counted = true;
    e.p = *counted;
  } else if (sigma > 0.0) {
    e.p = normal_p(e.u, e.n1, e.n2, sigma);
  } else {
    e.p_why = e.z_why;
  }
  return e;
}

Figures exact_mann_whitney_figures(const ExactU& e) {
  Figure u =
      e.counted || !e.p_why.empty()
          ? figure_unless(e.p_why, "U (exact p given the ties)",
                          "U, exact two-tailed p given the ties", e.u)
          : figure("U (normal approximation p)", "U, p by normal approx. (ties, continuity)", e.u);
  // An undefined p leaves the figure's p unset.
  if (e.p_why.empty()) u.p = e.p;
  return {u, figure_unless(e.z_why, "z corrected for ties",
                           "z corrected for ties, without continuity", e.z)};
}

Figures mann_whitney_shift_figures(std::span<const double> first, std::span<const double> second) {
  // The shift and the rank-biserial r share one reason; the interval has its own, so it can be
  // missing alone.
  const HodgesLehmann h = hodges_lehmann(first, second);
  return {
      figure_unless(h.shift_why, "Hodges-Lehmann shift", "Hodges-Lehmann shift, first less second",
                    h.shift),
      interval_unless(h.interval_why, "Hodges-Lehmann",
                      h.exact ? "95% CI of the shift (exact)"
                              : "95% CI of the shift (normal approx.)",
                      h.low, h.high),
      figure_unless(h.shift_why, "rank-biserial r", "rank-biserial r", h.rank_biserial),
  };
}

}  // namespace stats
