// What the frequency distribution asks for: the set, the bin count and its limits.
#pragma once

#include <vector>

namespace stats {

struct FrequencyDistributionChoices {
  int set = 0;                // 0-based workspace index
  int bins = 0;               // 1 to 20
  std::vector<float> limits;  // bins + 1, single precision as read, in the order typed
};

}  // namespace stats
