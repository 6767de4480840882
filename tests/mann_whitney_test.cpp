#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/mann_whitney.h"
#include "stats/rank_math.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

using stats::URanking;

URanking Rank(const std::vector<double>& first, const std::vector<double>& second) {
  return stats::rank_two_samples(first, second);
}

// ---- Arithmetic ----

TEST(RankMath, ShellSortOrdersAnyInput) {
  std::mt19937 random(7);
  for (int n : {0, 1, 2, 3, 10, 199, 400}) {
    std::vector<stats::RankedValue> entries;
    for (int i = 0; i < n; ++i) {
      entries.push_back({static_cast<float>(random() % 50) - 25.0f, 1 + i % 2, 0.0f});
    }
    std::vector<float> expected;
    for (const auto& e : entries) expected.push_back(e.value);
    std::sort(expected.begin(), expected.end());
    stats::shell_sort(entries);
    std::vector<float> got;
    for (const auto& e : entries) got.push_back(e.value);
    EXPECT_EQ(got, expected) << n;
  }
}

TEST(RankMath, TiesShareTheMeanOfTheirRanks) {
  std::vector<stats::RankedValue> sorted = {
      {1, 1, 0}, {2, 2, 0}, {2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {3, 2, 0}, {9, 1, 0}};
  stats::assign_ranks(sorted);
  std::vector<float> ranks;
  for (const auto& e : sorted) ranks.push_back(e.rank);
  EXPECT_EQ(ranks, (std::vector<float>{1, 2.5f, 2.5f, 5, 5, 5, 7}));
}

TEST(RankMath, MedianOfOddAndEvenCounts) {
  const float odd[] = {1, 4, 9};
  const float even[] = {1, 4, 6, 9};
  EXPECT_EQ(stats::median_of_sorted(odd), 4.0f);
  EXPECT_EQ(stats::median_of_sorted(even), 5.0f);
}

TEST(RankMath, NegativesAndZerosRankLikeAnyValue) {
  URanking r = Rank({0, -3.5, 2}, {-7, 0, 1, 4});
  // Sorted: -7 (2), -3.5 (1), 0 0 (ranks 3, 4 -> 3.5 each), 1 (2), 2 (1), 4 (2).
  EXPECT_EQ(r.ranks2.front(), 1.0f);  // the smallest value of both sets
  EXPECT_EQ(r.values1, (std::vector<float>{-3.5f, 0, 2}));
  EXPECT_EQ(r.ranks1, (std::vector<float>{2, 3.5f, 6}));
  EXPECT_EQ(r.ranks2, (std::vector<float>{1, 3.5f, 5, 7}));
  EXPECT_EQ(r.r1 + r.r2, 7.0f * 8.0f / 2.0f);
  EXPECT_EQ(r.r1, 11.5f);
  EXPECT_EQ(r.u, 3 * 4 + 6 - 11.5f);  // 6.5
  EXPECT_EQ(r.u + r.u_prime, 12.0f);
  EXPECT_EQ(r.median1, 0.0f);
  EXPECT_EQ(r.median2, 0.5f);
}

TEST(RankMath, DifferencesBeyondSinglePrecisionAreTies) {
  URanking r = Rank({1.0, 5}, {1.0 + 1e-9, 2});
  EXPECT_EQ(r.ranks1.front(), 1.5f);
  EXPECT_EQ(r.ranks2.front(), 1.5f);
}

TEST(RankMath, AllValuesEqualGiveTheMiddleRankAndHalfTheProduct) {
  URanking r = Rank(std::vector<double>(9, 4.25), std::vector<double>(12, 4.25));
  for (float rank : r.ranks1) EXPECT_EQ(rank, 11.0f);
  for (float rank : r.ranks2) EXPECT_EQ(rank, 11.0f);
  EXPECT_EQ(r.u, 54.0f);
  EXPECT_EQ(r.u_prime, 54.0f);
  EXPECT_EQ(stats::normal_z(r.u, 9, 12), 0.0f);
}

TEST(RankMath, LargestSetsKeepUPlusUPrimeExact) {
  std::mt19937 random(11);
  std::vector<double> a, b;
  for (int i = 0; i < 200; ++i) a.push_back(static_cast<double>(random() % 97) / 4.0);
  for (int i = 0; i < 200; ++i) b.push_back(static_cast<double>(random() % 89) / 4.0 + 1.0);
  URanking r = Rank(a, b);
  EXPECT_EQ(r.u + r.u_prime, 40000.0f);
  EXPECT_EQ(r.r1 + r.r2, 400.0f * 401.0f / 2.0f);
}

TEST(RankMath, NormalApproximationAndItsStrictCut) {
  // n1 = n2 = 21: mean 220.5, sigma = sqrt(21 * 21 * 43 / 12) = sqrt(1580.25).
  EXPECT_FLOAT_EQ(stats::normal_z(298.0f, 21, 21), 77.5f / std::sqrt(1580.25f));
  EXPECT_FLOAT_EQ(stats::normal_z(142.0f, 21, 21), -78.5f / std::sqrt(1580.25f));
  // n1 = 10, n2 = 30: mean 150, sigma = sqrt(300 * 41 / 12) = sqrt(1025).
  EXPECT_FLOAT_EQ(stats::normal_z(10.0f, 10, 30), -140.0f / std::sqrt(1025.0f));
  EXPECT_FALSE(stats::z_significant(1.95f));
  EXPECT_TRUE(stats::z_significant(-1.97f));
  EXPECT_FALSE(stats::z_significant(1.96f));
  EXPECT_FALSE(stats::z_significant(-1.96f));
  EXPECT_EQ(stats::u_min(3, 5), 3.0f);
  EXPECT_EQ(stats::u_min(7, 5), 5.0f);
}

}  // namespace
