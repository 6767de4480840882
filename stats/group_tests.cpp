/*
 * Each test first lets groups_why turn away too few or empty sets, then checks for its own
 * undefined cases, and only then fills in the statistic and its p. A refusal travels in why, with
 * p left at 0. The spread test runs the one-way analysis on deviations, Welch's test works from
 * each set's moments, and the rank test pools the values.
 */
#include "stats/group_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/distributions.h"
#include "stats/mid_ranks.h"

namespace stats {
namespace {

// Sorts its own copy, so the caller's order stays. v must not be empty, or v[h - 1] would read
// before the start.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2.0;
}

}  // namespace

GroupTest spread_test(const Groups& groups, SpreadCentre centre) {
  GroupTest t;
  if (!(t.why = groups_why(groups)).empty()) return t;
  std::vector<std::vector<double>> deviations;
  for (const auto& g : groups) {
    const double c = centre == SpreadCentre::kMean ? group_moments(g).mean
                                                   : median({g.begin(), g.end()});
    std::vector<double> d;
    for (double x : g) d.push_back(std::fabs(x - c));
    deviations.push_back(std::move(d));
  }
  // The spans only view deviations, which must therefore outlive this call.
  const OneWay w = one_way(group_moments(Groups(deviations.begin(), deviations.end())));
  t.df1 = w.df_between;
  t.df2 = w.df_within;
  // The negated comparison also catches NaN. The df are already set, so a refusal still carries
  // them.
  if (!(w.df_within > 0.0)) {
    t.why = "one value in each set leaves no degrees of freedom";
  } else if (!(w.ss_within > 0.0)) {
    t.why = "the deviations do not vary within the sets";
  } else {
    t.statistic = w.f();
    t.p = f_upper_p(t.statistic, t.df1, t.df2);
  }
  return t;
}

GroupTest welch_anova(const Groups& groups) {
  GroupTest t;
  if (!(t.why = groups_why(groups)).empty()) return t;
  const std::vector<GroupMoments> m = group_moments(groups);
  for (const GroupMoments& g : m) {
    if (g.n < 2) return {"each set needs at least two values"};
    if (!(g.ss > 0.0)) return {"the values within a set are all equal"};
  }
  // Weights n / s^2, the weighted grand mean, and the correction term of the df.
  const double k = static_cast<double>(m.size());
  double u = 0.0, weighted = 0.0;
  for (const GroupMoments& g : m) {
    u += g.n / g.variance();
    weighted += g.n / g.variance() * g.mean;
  }
  const double grand = weighted / u;
  double between = 0.0, correction = 0.0;
  for (const GroupMoments& g : m) {
    const double w = g.n / g.variance();
    between += w * (g.mean - grand) * (g.mean - grand);
    correction += (1.0 - w / u) * (1.0 - w / u) / (g.n - 1.0);
  }
  // Two sets of two values with equal variances sum to 0.5, so correction becomes 1/6 and df2 is
  // 2.
  correction /= k * k - 1.0;
  t.statistic = between / ((k - 1.0) * (1.0 + 2.0 * (k - 2.0) * correction));
  t.df1 = k - 1.0;
  t.df2 = 1.0 / (3.0 * correction);
  t.p = f_upper_p(t.statistic, t.df1, t.df2);
  return t;
}

GroupTest kruskal_wallis(const Groups& groups) {
  GroupTest t;
  if (!(t.why = groups_why(groups)).empty()) return t;
  std::vector<double> all;
  for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
  const MidRanks r = mid_ranks(all);
  const double n = static_cast<double>(all.size());
  const double ties = 1.0 - r.tie_sum / (n * n * n - n);
  t.df1 = static_cast<double>(groups.size()) - 1.0;
  // Four equal values give a tie_sum of 60 and ties = 1 - 60/60 = 0, which would be the divisor of
  // H.
  if (!(ties > 0.0)) {
    t.why = "the values are all equal";
    return t;
  }
  double sum = 0.0;
  std::size_t at = 0;
  for (const auto& g : groups) {
    double rank_sum = 0.0;
    // at runs on across the sets, so they must be visited in the order they were pooled. Sets {1,
    // 2} and {3, 4} have rank sums 3 and 7, giving sum 29 and H 2.4.
    for (std::size_t i = 0; i < g.size(); ++i) rank_sum += r.rank[at++];
    sum += rank_sum * rank_sum / static_cast<double>(g.size());
  }
  t.statistic = (12.0 * sum / (n * (n + 1.0)) - 3.0 * (n + 1.0)) / ties;
  t.p = chi_squared_upper_p(t.statistic, t.df1);
  return t;
}

}  // namespace stats
