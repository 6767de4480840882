// Mid-ranks in double precision for the rank-based figures (--exact): equal values share
// the mean of the ranks they span.
#pragma once

#include <span>
#include <vector>

namespace stats {

struct MidRanks {
  std::vector<double> rank;  // 1-based, in the order of the values given
  double tie_sum = 0.0;      // the sum of t^3 - t over the runs of t equal values
};

MidRanks mid_ranks(std::span<const double> values);

}  // namespace stats
