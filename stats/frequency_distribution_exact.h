// Exact figures beside the frequency distribution (--exact): for each bin its share of
// all values and the cumulative count and share up to its upper limit, the values below
// the range counted in.
#pragma once

#include <string>
#include <vector>

#include "stats/frequency_distribution_math.h"
#include "stats/result_figure.h"

namespace stats {

struct BinShare {
  int count = 0;
  double percent = 0.0;  // of all the set's values
  int cumulative = 0;    // below the range plus bins 1 .. this one
  double cumulative_percent = 0.0;
};

// One entry per bin; the percentages are 0 for a set without values (has_values false).
struct FrequencyShares {
  int n = 0;
  std::vector<BinShare> bins;
};
FrequencyShares frequency_shares(const FrequencyTable& table, int n);

// The exact lines of the log: a heading and a row for each bin (count, percent,
// cumulative count and percent), or the words why there are no percentages.
std::string frequency_share_lines(const FrequencyTable& table, const FrequencyShares& shares);
// The percent, cumulative count and cumulative percent of each bin, for the results file.
Figures frequency_share_figures(const FrequencyTable& table, const FrequencyShares& shares);

// "[0, 3)" for a bin, "[3, 10]" for the last (it takes its upper limit too).
std::string bin_interval(const FrequencyTable& table, int k);

}  // namespace stats
