// Exact figures beside the Mann-Whitney U-test (--exact), from the values in double
// precision: the two-tailed p conditional on the ties, counted over every way of taking
// the first set's ranks from the joint ranking (when that count is small enough), else
// the normal approximation with tie and continuity corrections; and the tie-corrected z.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stats/result_figure.h"

namespace stats {

// The largest count the exact p is worked out by: cells of the counting table times the
// values added, about 20 ms on a current machine (make bench measures it).
constexpr std::int64_t kMaxCountingWork = 100'000'000;

struct ExactU {
  int n1 = 0, n2 = 0;
  double u = 0.0;        // n1 n2 + n1 (n1 + 1) / 2 - R1, as the table shows it
  bool counted = false;  // true: p by counting; false: by the normal approximation
  std::string p_why;     // "" when p is defined
  double p = 0.0;
  std::string z_why;  // "" when z is defined
  double z = 0.0;     // (U - n1 n2 / 2) / sigma corrected for ties, no continuity
};

ExactU exact_mann_whitney(std::span<const double> first, std::span<const double> second,
                          std::int64_t max_work = kMaxCountingWork);

// Twice the mid-ranks of the values of both sets together (whole numbers), in the order
// given.
std::vector<int> doubled_mid_ranks(std::span<const double> values);

// The work of counting: cells of the table (k + 1 rows of the sums) times the n values.
std::int64_t counting_work(const std::vector<int>& doubled_ranks, int k);

// The share of the ways of taking k of the doubled ranks whose sum lies at least as far
// from its mean, k (n + 1), as observed (a doubled rank sum) does. Empty when the work
// would exceed max_work.
std::optional<double> counted_two_tailed_p(const std::vector<int>& doubled_ranks, int k,
                                           std::int64_t observed, std::int64_t max_work);

Figures exact_mann_whitney_figures(const ExactU& e);

}  // namespace stats
