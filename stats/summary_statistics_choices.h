// What the summary statistics ask for.
#pragma once

namespace stats {

struct SummaryStatisticsChoices {
  int set = 0;  // 0-based workspace index ('A' + set)
};

}  // namespace stats
