/*
 * Reduces each set to its size, mean and sum of squares, so that one_way can split the variation
 * between and within sets without going back to the values.
 */
#include "stats/group_moments.h"

namespace stats {

GroupMoments group_moments(std::span<const double> values) {
  GroupMoments m;
  m.n = static_cast<double>(values.size());
  // Leaves mean and ss at 0; dividing by n would give NaN.
  if (values.empty()) return m;
  for (double x : values) m.mean += x;
  m.mean /= m.n;
  for (double x : values) m.ss += (x - m.mean) * (x - m.mean);
  return m;
}

std::vector<GroupMoments> group_moments(const Groups& groups) {
  std::vector<GroupMoments> out;
  for (const auto& g : groups) out.push_back(group_moments(g));
  return out;
}

std::string groups_why(const Groups& groups) {
  if (groups.size() < 2) return "needs at least two sets";
  for (const auto& g : groups) {
    if (g.empty()) return "a set has no values";
  }
  return "";
}

// Needs at least one value overall, as the grand mean divides by w.n. Sets {1, 3} and {5, 7} give
// grand mean 4, ss_between 16 and ss_within 4.
OneWay one_way(const std::vector<GroupMoments>& groups) {
  OneWay w;
  double sum = 0.0;
  for (const GroupMoments& g : groups) {
    w.n += g.n;
    sum += g.n * g.mean;
  }
  const double grand = sum / w.n;
  for (const GroupMoments& g : groups) {
    w.ss_between += g.n * (g.mean - grand) * (g.mean - grand);
    w.ss_within += g.ss;
  }
  w.df_between = static_cast<double>(groups.size()) - 1.0;
  w.df_within = w.n - static_cast<double>(groups.size());
  return w;
}

}  // namespace stats
