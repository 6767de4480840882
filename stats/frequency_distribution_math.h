// The arithmetic of the frequency distribution: the data range, the bin counts and the
// bar lengths. No screen, no files.
#pragma once

#include <cstdint>
#include <optional>

namespace stats {

constexpr int kMaxBins = 20;
constexpr int kBarWidth = 40;  // characters of the largest bin's bar

// Smallest and largest value, each value first rounded to single precision. With no
// values, has_values is false and both ends are 0. The extremes are found in double
// precision, which picks values of the same single-precision value; a value beyond single
// range is held as infinity there, and as itself in smallest_value and largest_value.
struct DataRange {
  bool has_values = false;
  float smallest = 0.0f;
  float largest = 0.0f;
  double smallest_value = 0.0;
  double largest_value = 0.0;
};
DataRange data_range(const double* values, int count);

struct FrequencyTable {
  int bins = 0;                        // n, 1..20
  float limits[kMaxBins + 1] = {};     // L0..Ln as typed
  std::int16_t counts[kMaxBins] = {};  // counts[k - 1] is bin k
  std::int16_t below = 0;
  std::int16_t above = 0;
};

// Counts each value (in double precision against the limits widened to double) in every
// bin k with L(k-1) <= v < L(k), each bin tested on its own; the last bin also takes a
// value equal to Ln when L(n-1) <= v. Values below L0 or above Ln are counted as below or
// above. table.bins and table.limits must be set; the counts start from 0.
void count_frequencies(const double* values, int count, FrequencyTable& table);

// The bar length of a bin: the number of whole j >= 1 with j <= q, where
// q = count / (largest / 40.0) rounded to single precision; 0 when largest is 0.
int bar_length(int count, int largest);

// The largest bin count of the table.
int largest_count(const FrequencyTable& table);

// True when a bin label takes "%12.3g" (the limit is above 99999999.0), false for "%12.3f".
bool label_needs_exponent(float limit);

// The replies to the bin questions, converted as sscanf converts "%d" and "%f". Empty when
// the line holds no number, and when the number is beyond the range of its type (a whole
// number beyond int, or a real one beyond single precision, "inf" and "nan" included):
// such a reply is asked for again like one with no number.
std::optional<int> take_bin_count(const char* line);
std::optional<float> take_limit(const char* line);
// Why a limit reply that take_limit refuses was refused, for the window: the words for a
// number beyond single precision or "inf", or for "nan"; "" for a reply with no number,
// which only rings the bell.
const char* limit_refusal_words(const char* line);

}  // namespace stats
