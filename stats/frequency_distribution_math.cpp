/*
 * Holds the arithmetic behind the table and the parsing of typed replies, with no prompting of its
 * own. The two take_ functions turn a reply line into a number or nothing, count_frequencies fills
 * a table whose limits are already set, and largest_count gives the scale that bar_length needs.
 */
#include "stats/frequency_distribution_math.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "stats/number_reply_words.h"
#include "stats/single_precision.h"
#include "workspace/plus_zero.h"

namespace stats {

DataRange data_range(const double* values, int count) {
  DataRange range;
  if (count <= 0) return range;
  range.has_values = true;
  range.smallest_value = range.largest_value = values[0];
  for (int i = 1; i < count; ++i) {
    const double v = values[i];
    if (v > range.largest_value) range.largest_value = v;
    if (v < range.smallest_value) range.smallest_value = v;
  }
  range.smallest = to_single(range.smallest_value);
  range.largest = to_single(range.largest_value);
  return range;
}

void count_frequencies(const double* values, int count, FrequencyTable& table) {
  const int n = table.bins;
  const double last = table.limits[n];
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    if (v < static_cast<double>(table.limits[0])) ++table.below;
    if (v > last) ++table.above;
    // The loop goes on after a match, so limits out of order can count a value twice: with 0, 10,
    // 5, 20 the value 7 falls in bins 1 and 3.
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
  if (largest <= 0) return 0;
  // Rounding to single precision absorbs the tiny error of the double division, so the largest bin
  // gets its full 40. A count of 3 against a largest of 7 gives about 17.14, hence 17 characters.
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

// The greatest single-precision value below this bound still fits "%12.3f" in 12 columns;
// 100000000 would need 13. The negated test also sends a nan to the exponent form.
bool label_needs_exponent(float limit) { return !(limit <= 99999999.0); }

std::optional<int> take_bin_count(const char* line) {
  // "%d" skips blanks, then takes an optional sign and digits, as strtol does in base 10.
  char* end = nullptr;
  // strtol sets errno only on failure, so a stale ERANGE would refuse a good reply.
  errno = 0;
  const long n = std::strtol(line, &end, 10);
  if (end == line || errno == ERANGE || n < INT_MIN || n > INT_MAX) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<float> take_limit(const char* line) {
  float limit = 0.0f;
  if (std::sscanf(line, "%f", &limit) != 1 || !std::isfinite(limit)) return std::nullopt;
  return workspace::plus_zero(limit);
}

const char* limit_refusal_words(const char* line) {
  float limit = 0.0f;
  if (std::sscanf(line, "%f", &limit) != 1 || std::isfinite(limit)) return "";
  return std::isnan(limit) ? kNotANumberWords : kOutOfRangeWords;
}

}  // namespace stats
