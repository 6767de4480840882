/*
 * Sorts indices rather than values, so each rank can be written back at its value's original
 * place.
 */
#include "stats/mid_ranks.h"

#include <algorithm>
#include <numeric>

namespace stats {

MidRanks mid_ranks(std::span<const double> values) {
  MidRanks r;
  const std::size_t n = values.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  r.rank.resize(n);
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && values[order[j]] == values[order[i]]) ++j;
    // The run covers ranks i + 1 to j: with i = 1 and j = 3, both values get (2 + 3) / 2 = 2.5.
    const double shared = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2.0;
    for (std::size_t k = i; k < j; ++k) r.rank[order[k]] = shared;
    const double t = static_cast<double>(j - i);
    r.tie_sum += t * t * t - t;
    i = j;
  }
  return r;
}

}  // namespace stats
