// Tests across two or more sets in double precision (--exact): the spread tests (Levene's
// from the means, Brown-Forsythe's from the medians), Welch's ANOVA for unequal variances
// (as R's oneway.test), and the Kruskal-Wallis rank test with the tie correction (as R's
// kruskal.test).
#pragma once

#include <string>

#include "stats/group_moments.h"

namespace stats {

// A statistic with its degrees of freedom and p; why says in words why it is undefined.
struct GroupTest {
  std::string why;  // "" when defined
  double statistic = 0.0, df1 = 0.0, df2 = 0.0, p = 0.0;
};

enum class SpreadCentre { kMean, kMedian };

// The one-way F of the absolute deviations of each value from its set's mean (Levene) or
// median (Brown-Forsythe), on k - 1 and N - k degrees of freedom.
GroupTest spread_test(const Groups& groups, SpreadCentre centre);

// Welch's F for equal means without equal variances: k - 1 and a fractional
// denominator df. Each set needs two values and some spread.
GroupTest welch_anova(const Groups& groups);

// H = (12 / (N (N + 1)) sum R_i^2 / n_i - 3 (N + 1)) / (1 - sum (t^3 - t) / (N^3 - N)) on
// mid-ranks, against chi-squared with k - 1 df (in df1).
GroupTest kruskal_wallis(const Groups& groups);

}  // namespace stats
