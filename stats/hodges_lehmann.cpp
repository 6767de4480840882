#include "stats/hodges_lehmann.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "stats/distributions.h"
#include "stats/mid_ranks.h"

namespace stats {
namespace {

constexpr int kExactBelow = 50;  // both sets under this size: the exact distribution
constexpr double kAlpha = 0.05;

// The smallest w with P(W <= w) >= p for the Mann-Whitney W of sizes m and n without
// ties, from the counts of the rank sums of m of the ranks 1..m + n (added one rank at a
// time, so no count is ever formed by subtraction).
int exact_w_quantile(int m, int n, double p) {
  const int total = m + n, top = m * (m + 1) / 2 + m * n;
  std::vector<std::vector<double>> ways(m + 1, std::vector<double>(top + 1, 0.0));
  ways[0][0] = 1.0;
  for (int rank = 1; rank <= total; ++rank) {
    for (int j = std::min(rank, m); j >= 1; --j) {
      for (int s = top; s >= rank; --s) ways[j][s] += ways[j - 1][s - rank];
    }
  }
  const int offset = m * (m + 1) / 2;
  double all = 0.0;
  for (int s = offset; s <= top; ++s) all += ways[m][s];
  double cumulative = 0.0;
  const double target = p - 10.0 * DBL_EPSILON;  // as R's qwilcox: a share a rounding short
  for (int w = 0; w <= m * n; ++w) {
    cumulative += ways[m][w + offset] / all;
    if (cumulative >= target) return w;
  }
  return m * n;
}

// The normal statistic of the rank sum of (x - d) against y, less zq.
double normal_gap(std::span<const double> x, std::span<const double> y, double d, double zq,
                  bool* all_tied) {
  std::vector<double> joint;
  for (double v : x) joint.push_back(v - d);
  joint.insert(joint.end(), y.begin(), y.end());
  const MidRanks r = mid_ranks(joint);
  const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
  double rank_sum = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) rank_sum += r.rank[i];
  const double dz = rank_sum - n1 * (n1 + 1.0) / 2.0 - n1 * n2 / 2.0;
  const double correction = dz > 0.0 ? 0.5 : dz < 0.0 ? -0.5 : 0.0;
  const double n = n1 + n2;
  const double sigma = std::sqrt(n1 * n2 / 12.0 * ((n + 1.0) - r.tie_sum / (n * (n - 1.0))));
  if (!(sigma > 0.0)) {
    *all_tied = true;
    return 0.0;
  }
  return (dz - correction) / sigma - zq;
}

// The shift where normal_gap(., zq) falls through 0, over the sorted distinct differences
// (it is constant between them and falls as d grows).
double normal_end(std::span<const double> x, std::span<const double> y,
                  const std::vector<double>& distinct, double zq, bool* all_tied) {
  const double lowest = distinct.front(), highest = distinct.back();
  if (normal_gap(x, y, lowest, zq, all_tied) <= 0.0) return lowest;
  if (normal_gap(x, y, highest, zq, all_tied) >= 0.0) return highest;
  // The first gap between neighbours k, k + 1 where the statistic is at or below 0; the
  // fall happens at distinct[k].
  std::size_t lo = 0, hi = distinct.size() - 1;  // the answer k lies in [lo, hi]
  while (lo < hi) {
    const std::size_t k = lo + (hi - lo) / 2;
    const double between = distinct[k] + (distinct[k + 1] - distinct[k]) / 2.0;
    if (normal_gap(x, y, between, zq, all_tied) <= 0.0) {
      hi = k;
    } else {
      lo = k + 1;
    }
  }
  return distinct[lo];
}

double median_of_sorted(const std::vector<double>& v) {
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2.0;
}

void interval(HodgesLehmann& h, std::span<const double> x, std::span<const double> y,
              const std::vector<double>& differences, bool ties) {
  const int n1 = static_cast<int>(x.size()), n2 = static_cast<int>(y.size());
  h.exact = !ties && n1 < kExactBelow && n2 < kExactBelow;
  if (h.exact) {
    const int q = exact_w_quantile(n1, n2, kAlpha / 2.0);
    if (q == 0) {
      h.interval_why = "too few values for a 95% interval";
      return;
    }
    h.low = differences[q - 1];
    h.high = differences[n1 * n2 - q];
    return;
  }
  std::vector<double> distinct = differences;
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  bool all_tied = false;
  h.low = normal_end(x, y, distinct, normal_quantile(1.0 - kAlpha / 2.0), &all_tied);
  h.high = normal_end(x, y, distinct, normal_quantile(kAlpha / 2.0), &all_tied);
  if (all_tied) h.interval_why = "the values are all equal";
}

}  // namespace

HodgesLehmann hodges_lehmann(std::span<const double> first, std::span<const double> second) {
  HodgesLehmann h;
  if (first.empty() || second.empty()) {
    h.shift_why = h.interval_why = "a set has no values";
    return h;
  }
  std::vector<double> differences;
  differences.reserve(first.size() * second.size());
  for (double a : first) {
    for (double b : second) differences.push_back(a - b);
  }
  std::sort(differences.begin(), differences.end());
  h.shift = median_of_sorted(differences);

  std::vector<double> joint(first.begin(), first.end());
  joint.insert(joint.end(), second.begin(), second.end());
  const MidRanks r = mid_ranks(joint);
  const double n1 = static_cast<double>(first.size()), n2 = static_cast<double>(second.size());
  double rank_sum = 0.0;
  for (std::size_t i = 0; i < first.size(); ++i) rank_sum += r.rank[i];
  h.rank_biserial = 2.0 * (rank_sum - n1 * (n1 + 1.0) / 2.0) / (n1 * n2) - 1.0;

  interval(h, first, second, differences, r.tie_sum > 0.0);
  return h;
}

}  // namespace stats
