// The arithmetic of the Mann-Whitney U-test, all in single precision: the joint ranking
// of two samples, medians, rank sums, U and U', and the normal approximation's z.
// No screen, no files.
#pragma once

#include <span>
#include <vector>

namespace stats {

struct RankedValue {
  float value = 0.0f;
  int group = 0;  // 1 for the first sample, 2 for the second
  float rank = 0.0f;
};

// Sorts ascending by value with a Shell sort (gaps n/2, n/4, ... 1) that exchanges two
// entries only when the earlier value is strictly greater.
void shell_sort(std::vector<RankedValue>& entries);

// Gives every entry of a sorted list its 1-based rank; a run of equal values (exact
// single-precision equality) shares the mean of the ranks it spans.
void assign_ranks(std::vector<RankedValue>& sorted);

// The median of an ascending list of values: the middle one, or the mean of the two
// middle ones (0 for an empty list). Infinite or NaN only when a middle value is
// infinite: a value beyond single range.
float median_of_sorted(std::span<const float> sorted);

struct URanking {
  int n1 = 0, n2 = 0;
  std::vector<float> values1, values2;  // each sample ascending
  std::vector<float> ranks1, ranks2;    // their ranks, in the same order
  float r1 = 0.0f, r2 = 0.0f;           // rank sums
  float median1 = 0.0f, median2 = 0.0f;
  float u = 0.0f, u_prime = 0.0f;       // U of the first sample, U' of the second
};

// Ranks the two samples together (each value first rounded to single precision, a value
// beyond its range to the infinity of its sign) and
// forms the rank sums, medians, U = n1 n2 + n1 (n1 + 1) / 2 - R1 and
// U' = n1 n2 + n2 (n2 + 1) / 2 - R2.
URanking rank_two_samples(std::span<const double> first, std::span<const double> second);

// The normal approximation for U: z = (U - n1 n2 / 2) / sqrt(n1 n2 (n1 + n2 + 1) / 12),
// without corrections for ties or continuity; z keeps the sign of U - mean.
float normal_z(float u, int n1, int n2);

// Significant by the normal approximation: |z| > 1.96, strictly, in single precision.
bool z_significant(float z);

// The smaller of U and U' (U' when they are equal), the value looked up in the U table.
inline float u_min(float u, float u_prime) { return u < u_prime ? u : u_prime; }

}  // namespace stats
