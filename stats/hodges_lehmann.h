// The shift between two sets that goes with the Mann-Whitney U-test (--exact): the
// Hodges-Lehmann estimate (the median of every difference first set value less second
// set value) with its 95 % interval as R's wilcox.test(conf.int = TRUE) defines it, and
// the rank-biserial correlation.
//
// The interval: without ties and with both sets under 50 values, order statistics of the
// differences picked by the exact distribution of the rank sum; otherwise the shifts d at
// which the normal approximation of the rank sum of (first - d) against the second, with
// its tie and continuity corrections, crosses the 2.5 % and 97.5 % points. That
// statistic only changes where d meets a difference, so each end is one of the
// differences; it is found exactly here (R's root search stops within about 1e-4).
#pragma once

#include <span>
#include <string>

namespace stats {

struct HodgesLehmann {
  std::string shift_why;  // "" when the shift and the rank-biserial r are defined
  double shift = 0.0;
  double rank_biserial = 0.0;  // 2 W / (n1 n2) - 1, W = R1 - n1 (n1 + 1) / 2: -1 to 1,
                               // positive when the first set tends to be larger
  std::string interval_why;    // "" when the interval is defined
  bool exact = false;          // the interval came from the exact distribution
  double low = 0.0, high = 0.0;
};

HodgesLehmann hodges_lehmann(std::span<const double> first, std::span<const double> second);

}  // namespace stats
