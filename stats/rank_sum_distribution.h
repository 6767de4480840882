// The null distribution of a rank sum, counted exactly: of all C(n, k) ways of taking k
// of n ranked values, how many give each sum. The ranks are doubled mid-ranks (whole
// numbers; tied values share the mean of their positions), so ties are counted as they
// fall. Without ties the count is the q-binomial coefficient [n choose k] taken as a
// power series; with ties, tie group by tie group with binomial weights over the sums
// that can still be reached.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace stats {

// The work of counting k of the doubled ranks: sums kept times the values added, for
// the way the ranks are counted (tie groups, or the q-binomial series without ties).
// It does not depend on the observed sum, so the sizes counted depend on the data's
// ties alone.
std::int64_t rank_sum_counting_work(const std::vector<int>& doubled_ranks, int k);

// The share of the ways of taking k of the doubled ranks whose sum lies at least as far
// from its mean, k (n + 1), as observed (a doubled rank sum) does. Empty when the work
// would exceed max_work, or when k is not between 1 and n.
std::optional<double> rank_sum_two_tailed_p(const std::vector<int>& doubled_ranks, int k,
                                            std::int64_t observed, std::int64_t max_work);

}  // namespace stats
