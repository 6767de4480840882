// Every pair of sets after a one-way analysis of variance (--exact), with intervals and p
// adjusted for the number of sets by the studentized range: Tukey-Kramer (the pooled
// variance, as R's TukeyHSD) and Games-Howell (each pair's own variances and Welch's df).
#pragma once

#include <string>
#include <vector>

#include "stats/group_moments.h"

namespace stats {

struct PairComparison {
  int first = 0, second = 0;  // indices into the sets given, first < second
  std::string why;            // "" when defined
  double difference = 0.0;    // mean of first less mean of second
  double low = 0.0, high = 0.0;  // the 95 % simultaneous interval of the difference
  double p = 0.0;             // adjusted p
  double df = 0.0;            // of the variance estimate
};

// Pairs in the order (0, 1), (0, 2), ..., (1, 2), ...: k (k - 1) / 2 of them.
std::vector<PairComparison> tukey_kramer(const Groups& groups);
std::vector<PairComparison> games_howell(const Groups& groups);

}  // namespace stats
