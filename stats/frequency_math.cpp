/*
 * Computes the data range, bin counts and bar lengths for the frequency table, working only on its
 * arguments. The bin count and limits must be in the table before count_frequencies runs, and
 * largest_count must follow it, as its result scales the bars.
 */
#include "stats/frequency_math.h"

namespace stats {

DataRange data_range(const double* values, int count) {
  DataRange range;
  if (count <= 0) return range;
  range.has_values = true;
  range.smallest = range.largest = static_cast<float>(values[0]);
  for (int i = 1; i < count; ++i) {
    float v = static_cast<float>(values[i]);
    if (v > range.largest) range.largest = v;
    if (v < range.smallest) range.smallest = v;
  }
  return range;
}

// Counts are added to what the table already holds, so it must start at zero. With limits 0, 3, 10
// the value 3 goes to bin 2, and so does 10, because the last bin includes its top.
void count_frequencies(const double* values, int count, FrequencyTable& table) {
  const int n = table.bins;
  const double last = table.limits[n];
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    if (v < static_cast<double>(table.limits[0])) ++table.below;
    if (v > last) ++table.above;
    for (int k = 1; k <= n; ++k) {
      const double lower = table.limits[k - 1];
      const double upper = table.limits[k];
      // The last bin is closed at the top, like the upper edge of a histogram.
      bool inside = lower <= v && (v < upper || (k == n && v == upper));
      if (inside) ++table.counts[k - 1];
    }
  }
}

int bar_length(int count, int largest) {
  // Guards the division when no value fell in a bin.
  if (largest <= 0) return 0;
  float q = static_cast<float>(count / (largest / 40.0));
  int length = 0;
  while (length + 1 <= q) ++length;
  return length;
}

int largest_count(const FrequencyTable& table) {
  int m = 0;
  for (int k = 0; k < table.bins; ++k) {
    if (table.counts[k] > m) m = table.counts[k];
  }
  return m;
}

bool label_needs_exponent(float limit) { return !(limit <= 99999999.0); }

}  // namespace stats
