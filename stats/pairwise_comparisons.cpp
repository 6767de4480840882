/*
 * Compares the means of each pair of sets, with p and intervals from the studentized range. Both
 * methods list the pairs first and return them unfilled, with a shared reason, when the data as a
 * whole cannot be tested. Tukey-Kramer then uses one df and quantile throughout, while
 * Games-Howell works them out by pair and can leave single pairs undefined.
 */
#include "stats/pairwise_comparisons.h"

#include <cmath>
#include <map>
#include <numbers>

#include "stats/studentized_range.h"

namespace stats {
namespace {

constexpr double kLevel = 0.95;

// The pairs with their differences, each undefined for why when why is not empty.
std::vector<PairComparison> pairs(const std::vector<GroupMoments>& m, const std::string& why) {
  std::vector<PairComparison> out;
  for (int i = 0; i < static_cast<int>(m.size()); ++i) {
    for (int j = i + 1; j < static_cast<int>(m.size()); ++j) {
      PairComparison c;
      c.first = i;
      c.second = j;
      c.why = why;
      // Set even when why is not empty; only the interval and p are then left at 0.
      c.difference = m[i].mean - m[j].mean;
      out.push_back(c);
    }
  }
  return out;
}

// Fills the interval and p from the difference's standard error se, where the range
// statistic is |difference| / se * scale.
void adjust(PairComparison& c, int k, double se, double scale, double quantile) {
  // Reads c.df, so the caller must set it first.
  c.p = studentized_range_upper_p(std::fabs(c.difference) / se * scale, k, c.df);
  const double width = quantile / scale * se;
  c.low = c.difference - width;
  c.high = c.difference + width;
}

}  // namespace

std::vector<PairComparison> tukey_kramer(const Groups& groups) {
  const std::vector<GroupMoments> m = group_moments(groups);
  std::string why = groups_why(groups);
  const OneWay w = one_way(m);
  if (why.empty() && w.df_within < 2.0) why = "needs at least two degrees of freedom within the sets";
  if (why.empty() && !(w.ss_within > 0.0)) why = "the values within each set are all equal";
  std::vector<PairComparison> out = pairs(m, why);
  if (!why.empty()) return out;
  const int k = static_cast<int>(m.size());
  const double quantile = studentized_range_quantile(kLevel, k, w.df_within);
  for (PairComparison& c : out) {
    c.df = w.df_within;
    // For equal sizes this is sqrt(ms / n): a mean square of 8 with 4 values each gives sqrt(2).
    const double se = std::sqrt(w.ms_within() / 2.0 * (1.0 / m[c.first].n + 1.0 / m[c.second].n));
    adjust(c, k, se, 1.0, quantile);
  }
  return out;
}

std::vector<PairComparison> games_howell(const Groups& groups) {
  const std::vector<GroupMoments> m = group_moments(groups);
  std::string why = groups_why(groups);
  for (const GroupMoments& g : m) {
    if (why.empty() && g.n < 2) why = "each set needs at least two values";
  }
  std::vector<PairComparison> out = pairs(m, why);
  if (!why.empty()) return out;
  const int k = static_cast<int>(m.size());
  std::map<double, double> quantiles;  // by df: sets of equal sizes and spreads share one
  for (PairComparison& c : out) {
    const double vi = m[c.first].variance() / m[c.first].n;
    const double vj = m[c.second].variance() / m[c.second].n;
    // One set without spread is allowed; two would make the df 0 / 0.
    if (!(vi + vj > 0.0)) {
      c.why = "the values within both sets are all equal";
      continue;
    }
    // With vi = vj = 1 and five values each: 4 / (1/4 + 1/4) = 8.
    c.df = (vi + vj) * (vi + vj) / (vi * vi / (m[c.first].n - 1.0) + vj * vj / (m[c.second].n - 1.0));
    if (!(c.df >= 2.0)) {
      c.why = "fewer than two degrees of freedom";
      continue;
    }
    auto q = quantiles.find(c.df);
    if (q == quantiles.end()) {
      q = quantiles.emplace(c.df, studentized_range_quantile(kLevel, k, c.df)).first;
    }
    // This standard error lacks the halving under the root that Tukey-Kramer's has, so sqrt 2
    // makes up for it in the statistic and the width.
    adjust(c, k, std::sqrt(vi + vj), std::numbers::sqrt2, q->second);
  }
  return out;
}

}  // namespace stats
