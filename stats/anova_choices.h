// What the analysis of variance asks for: its groups, one set each.
#pragma once

#include <vector>

namespace stats {

struct AnovaChoices {
  // 0-based workspace indices, group 1 first; the group count is sets.size() (2 to 26).
  // A set may stand for more than one group.
  std::vector<int> sets;
};

}  // namespace stats
