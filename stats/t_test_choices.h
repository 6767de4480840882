// What the t-test asks for: two sets (the same set may be chosen twice).
#pragma once

namespace stats {

struct TTestChoices {
  int first = 0;  // 0-based workspace indices
  int second = 1;
};

}  // namespace stats
