// What the Mann-Whitney U-test asks for: the smaller set, then the larger one.
#pragma once

namespace stats {

struct MannWhitneyChoices {
  int smaller = 0;  // 0-based workspace indices
  int larger = 1;
};

}  // namespace stats
