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

// The largest count the exact p is worked out by (rank_sum_counting_work): about 10 ms on
// a current machine, which make bench holds against the program's launch. Sets without
// ties are counted at every size the workspace holds.
constexpr std::int64_t kMaxCountingWork = 12'000'000;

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

Figures exact_mann_whitney_figures(const ExactU& e);

// The shift after them: the Hodges-Lehmann estimate with its 95 % interval, and the
// rank-biserial correlation.
Figures mann_whitney_shift_figures(std::span<const double> first, std::span<const double> second);

}  // namespace stats
