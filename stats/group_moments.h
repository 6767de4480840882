// The sizes, means and sums of squares of several sets in double precision, and the
// one-way analysis of variance they give: shared by the spread tests, Welch's ANOVA, the
// effect sizes and the pairwise comparisons (--exact).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace stats {

using Groups = std::vector<std::span<const double>>;

struct GroupMoments {
  double n = 0.0, mean = 0.0;
  double ss = 0.0;  // sum of squared deviations from the mean (two passes)
  double variance() const { return ss / (n - 1.0); }
};

GroupMoments group_moments(std::span<const double> values);
std::vector<GroupMoments> group_moments(const Groups& groups);

// Why the sets cannot be compared at all: fewer than two, or one of them empty ("" when
// they can).
std::string groups_why(const Groups& groups);

struct OneWay {
  double n = 0.0;  // all values
  double ss_between = 0.0, ss_within = 0.0;
  double df_between = 0.0, df_within = 0.0;
  double ms_within() const { return ss_within / df_within; }
  // F, when df_within > 0 and ss_within > 0.
  double f() const { return ss_between / df_between / ms_within(); }
};

OneWay one_way(const std::vector<GroupMoments>& groups);

}  // namespace stats
