#include "stats/mann_whitney_math.h"

#include <cmath>
#include <utility>

#include "stats/single_precision.h"

namespace stats {

void shell_sort(std::vector<RankedValue>& entries) {
  const int n = static_cast<int>(entries.size());
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0 && entries[j].value > entries[j + gap].value; j -= gap) {
        std::swap(entries[j], entries[j + gap]);
      }
    }
  }
}

void assign_ranks(std::vector<RankedValue>& sorted) {
  const int n = static_cast<int>(sorted.size());
  for (int i = 0; i < n;) {
    int t = 1;
    while (i + t < n && sorted[i + t].value == sorted[i].value) ++t;
    // The sum of the ranks i+1 .. i+t is a whole number below 2^24, exact in a float.
    float sum = 0.0f;
    for (int r = i + 1; r <= i + t; ++r) sum += static_cast<float>(r);
    const float rank = sum / static_cast<float>(t);
    for (int j = i; j < i + t; ++j) sorted[j].rank = rank;
    i += t;
  }
}

float median_of_sorted(std::span<const float> sorted) {
  const std::size_t n = sorted.size();
  if (n == 0) return 0.0f;
  if (n % 2 == 1) return sorted[n / 2];
  const float sum = sorted[n / 2 - 1] + sorted[n / 2];
  if (std::isfinite(sum)) return sum / 2.0f;
  // Two values near the top of single range: halved first, their mean stays in range.
  return sorted[n / 2 - 1] / 2.0f + sorted[n / 2] / 2.0f;
}

URanking rank_two_samples(std::span<const double> first, std::span<const double> second) {
  URanking r;
  r.n1 = static_cast<int>(first.size());
  r.n2 = static_cast<int>(second.size());

  // 1. One list of both samples, sorted and ranked.
  std::vector<RankedValue> all;
  all.reserve(first.size() + second.size());
  for (double v : first) all.push_back({to_single(v), 1, 0.0f});
  for (double v : second) all.push_back({to_single(v), 2, 0.0f});
  shell_sort(all);
  assign_ranks(all);

  // 2. Back to each sample, in sorted order.
  for (const RankedValue& e : all) {
    (e.group == 1 ? r.values1 : r.values2).push_back(e.value);
    (e.group == 1 ? r.ranks1 : r.ranks2).push_back(e.rank);
  }
  for (float rank : r.ranks1) r.r1 += rank;
  for (float rank : r.ranks2) r.r2 += rank;
  r.median1 = median_of_sorted(r.values1);
  r.median2 = median_of_sorted(r.values2);

  // 3. U and U': the whole-number parts are exact in a float for sets of up to 200.
  const int product = r.n1 * r.n2;
  r.u = static_cast<float>(product + r.n1 * (r.n1 + 1) / 2) - r.r1;
  r.u_prime = static_cast<float>(product + r.n2 * (r.n2 + 1) / 2) - r.r2;
  return r;
}

float normal_z(float u, int n1, int n2) {
  const float mean = static_cast<float>(n1 * n2) / 2.0f;
  // n1 n2 (n1 + n2 + 1) is at most 16 040 000 for two sets of 200: exact in a float.
  const float variance = static_cast<float>(n1 * n2 * (n1 + n2 + 1)) / 12.0f;
  return (u - mean) / std::sqrt(variance);
}

bool z_significant(float z) { return std::fabs(z) > 1.96f; }

}  // namespace stats
