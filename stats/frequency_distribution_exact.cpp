/*
 * Turns a counted table into percentages and running totals per bin, then renders them as text
 * rows for the log and as named figures. Both renderers take the bin number from the table and use
 * it to index the shares, so the shares must come from that same table.
 */
#include "stats/frequency_distribution_exact.h"

#include <cstdio>

namespace stats {

FrequencyShares frequency_shares(const FrequencyTable& table, int n) {
  FrequencyShares shares;
  shares.n = n;
  // Starting from the values below the range puts them in each running total. With 2 below, counts
  // 3 and 4 and n = 10, the totals are 5 and 9 and the cumulative percents 50 and 90; values above
  // the range make up the rest.
  int cumulative = table.below;
  for (int k = 0; k < table.bins; ++k) {
    BinShare b;
    b.count = table.counts[k];
    cumulative += b.count;
    b.cumulative = cumulative;
    if (n > 0) {
      b.percent = 100.0 * b.count / n;
      b.cumulative_percent = 100.0 * cumulative / n;
    }
    shares.bins.push_back(b);
  }
  return shares;
}

// k is 1-based. The closing bracket on the last bin matches count_frequencies, which takes a value
// equal to the top limit.
std::string bin_interval(const FrequencyTable& table, int k) {
  char text[64];
  std::snprintf(text, sizeof text, k == table.bins ? "[%g, %g]" : "[%g, %g)",
                static_cast<double>(table.limits[k - 1]), static_cast<double>(table.limits[k]));
  return text;
}

std::string frequency_share_lines(const FrequencyTable& table, const FrequencyShares& shares) {
  std::string text = std::string("\n") + kExactHeading;
  if (shares.n == 0) return text + "  percentages undefined (the set has no values)\n\n";
  text += "  bin                       count     percent   cumulative  cumulative %\n";
  for (int k = 1; k <= table.bins; ++k) {
    const BinShare& b = shares.bins[k - 1];
    char line[160];
    std::snprintf(line, sizeof line, "  %-24s %6d  %10.7g   %10d  %12.7g\n",
                  bin_interval(table, k).c_str(), b.count, b.percent, b.cumulative,
                  b.cumulative_percent);
    text += line;
  }
  return text + "\n";
}

Figures frequency_share_figures(const FrequencyTable& table, const FrequencyShares& shares) {
  Figures f;
  if (shares.n == 0) return f;
  for (int k = 1; k <= table.bins; ++k) {
    const BinShare& b = shares.bins[k - 1];
    const std::string bin = bin_interval(table, k);
    f.push_back(figure("percent in " + bin, "", b.percent));
    f.push_back(figure("cumulative count up to " + bin, "", b.cumulative));
    f.push_back(figure("cumulative percent up to " + bin, "", b.cumulative_percent));
  }
  return f;
}

}  // namespace stats
