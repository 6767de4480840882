// The exact null distribution of the rank sum behind the Mann-Whitney p of --exact:
// without ties against R's wilcox.test(exact = TRUE) up to 200 against 200 (the cases
// and R's p values are checked in under tests/fixtures/rank_sum, made by expected.R
// there), and with ties against the count over the whole table that it replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "stats/mann_whitney_exact.h"
#include "stats/rank_sum_distribution.h"

namespace {

using Values = std::vector<double>;

Values Numbers(const std::string& text) {
  Values v;
  std::istringstream in(text);
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::string Printed(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", p);
  return text;
}

TEST(RankSumDistributionTest, UntiedPValuesAreRsExactOnesUpToTwoHundredAgainstTwoHundred) {
  std::ifstream in(std::string(VARNEX_SOURCE_DIR) + "/tests/fixtures/rank_sum/expected.csv");
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "the fixture is missing";
  int cases = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u) << line;
    const Values x = Numbers(fields[1]), y = Numbers(fields[2]);
    const double expected = std::stod(fields[3]);
    const stats::ExactU u = stats::exact_mann_whitney(x, y);
    EXPECT_TRUE(u.counted) << fields[0];
    EXPECT_NEAR(u.p, expected, 1e-10 * expected) << fields[0];
    ++cases;
  }
  EXPECT_GE(cases, 16);
}

// The count the exact p was worked out by before: every rank added over the whole width
// of a table of the ways of taking j ranks with each sum.
double WholeTableP(const std::vector<int>& ranks, int k, std::int64_t observed) {
  const int n = static_cast<int>(ranks.size());
  std::vector<int> sorted = ranks;
  std::sort(sorted.begin(), sorted.end(), std::greater<int>());
  const int max_sum = std::accumulate(sorted.begin(), sorted.begin() + k, 0);
  const std::size_t width = static_cast<std::size_t>(max_sum) + 1;
  std::vector<double> ways(static_cast<std::size_t>(k + 1) * width, 0.0);
  ways[0] = 1.0;
  for (int i = 0; i < n; ++i) {
    for (int j = std::min(i + 1, k); j >= 1; --j) {
      for (int s = 0; s + ranks[i] <= max_sum; ++s) {
        ways[j * width + s + ranks[i]] += ways[(j - 1) * width + s];
      }
    }
  }
  const std::int64_t mean = static_cast<std::int64_t>(k) * (n + 1);
  const std::int64_t distance = std::llabs(observed - mean);
  double all = 0.0, extreme = 0.0;
  for (int s = 0; s <= max_sum; ++s) {
    all += ways[k * width + s];
    if (std::llabs(s - mean) >= distance) extreme += ways[k * width + s];
  }
  return std::min(1.0, extreme / all);
}

struct TiedCase {
  int n1, n2;
  int distinct;  // values drawn from 0 .. distinct - 1
  int shift;     // added to the second set's values
};

// Sets drawn from a few whole numbers (so with many ties), the second one moved up.
void Draw(const TiedCase& c, unsigned seed, Values* x, Values* y) {
  auto next = [&seed, &c] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % static_cast<unsigned>(c.distinct));
  };
  for (int i = 0; i < c.n1; ++i) x->push_back(next());
  for (int i = 0; i < c.n2; ++i) y->push_back(next() + c.shift);
}

TEST(RankSumDistributionTest, TiedPValuesAreThoseOfTheWholeTableToEveryPrintedDigit) {
  const TiedCase cases[] = {{1, 1, 1, 0},   {1, 6, 3, 1},   {4, 4, 2, 0},   {6, 3, 4, 1},
                            {9, 10, 1, 0},  {12, 15, 5, 2}, {20, 20, 7, 2}, {20, 20, 3, 0},
                            {30, 45, 10, 3}, {45, 30, 6, 1}, {40, 40, 40, 8}, {60, 60, 12, 2},
                            {60, 60, 2, 1},  {55, 62, 30, 0}};
  for (const TiedCase& c : cases) {
    for (unsigned seed : {1u, 7u, 42u}) {
      Values x, y;
      Draw(c, seed, &x, &y);
      Values all = x;
      all.insert(all.end(), y.begin(), y.end());
      const std::vector<int> ranks = stats::doubled_mid_ranks(all);
      // Either set's sum: the first one's, and the second one's from the other end.
      for (bool first : {true, false}) {
        const int k = first ? c.n1 : c.n2;
        std::vector<int> ordered(ranks);
        if (!first) std::rotate(ordered.begin(), ordered.begin() + c.n1, ordered.end());
        const std::int64_t observed =
            std::accumulate(ordered.begin(), ordered.begin() + k, std::int64_t{0});
        const double expected = WholeTableP(ordered, k, observed);
        const std::optional<double> p =
            stats::rank_sum_two_tailed_p(ordered, k, observed, stats::kMaxCountingWork);
        ASSERT_TRUE(p) << c.n1 << "+" << c.n2;
        EXPECT_NEAR(*p, expected, 1e-12 * expected) << c.n1 << "+" << c.n2 << " seed " << seed;
        EXPECT_EQ(Printed(*p), Printed(expected)) << c.n1 << "+" << c.n2 << " seed " << seed;
      }
    }
  }
}

// Without ties every size the workspace holds is counted; with ties, those whose count
// fits the limit, beyond which the figure falls back to the normal approximation.
TEST(RankSumDistributionTest, EverySizeIsCountedWithoutTiesAndTiedOnesUpToTheLimit) {
  std::vector<int> untied(400);
  for (int i = 0; i < 400; ++i) untied[i] = 2 * (i + 1);
  for (int k : {1, 37, 200}) {
    EXPECT_LE(stats::rank_sum_counting_work(untied, k), stats::kMaxCountingWork) << k;
  }
  Values a, b;
  Draw({200, 200, 60, 1}, 3, &a, &b);
  Values all = a;
  all.insert(all.end(), b.begin(), b.end());
  const std::vector<int> tied = stats::doubled_mid_ranks(all);
  ASSERT_GT(stats::rank_sum_counting_work(tied, 200), stats::kMaxCountingWork);
  EXPECT_FALSE(stats::rank_sum_two_tailed_p(tied, 200, 200 * 401, stats::kMaxCountingWork));
  EXPECT_FALSE(stats::exact_mann_whitney(a, b).counted);
}

TEST(RankSumDistributionTest, SumsAtTheMeanAndTakingEveryValueGiveOne) {
  const std::vector<int> ranks = {2, 4, 6, 8, 10, 12};
  EXPECT_EQ(stats::rank_sum_two_tailed_p(ranks, 3, 3 * 7, stats::kMaxCountingWork), 1.0);
  EXPECT_EQ(stats::rank_sum_two_tailed_p(ranks, 6, 42, stats::kMaxCountingWork), 1.0);
  EXPECT_FALSE(stats::rank_sum_two_tailed_p(ranks, 0, 0, stats::kMaxCountingWork));
  const std::vector<int> tied = {3, 3, 6, 8};  // 1.5, 1.5, 3, 4 doubled
  // Sums of two (doubled): 6 once, 9 twice, 11 twice, 14 once; the mean is 10.
  EXPECT_DOUBLE_EQ(*stats::rank_sum_two_tailed_p(tied, 2, 6, stats::kMaxCountingWork), 2.0 / 6);
  EXPECT_DOUBLE_EQ(*stats::rank_sum_two_tailed_p(tied, 2, 9, stats::kMaxCountingWork), 1.0);
  EXPECT_DOUBLE_EQ(*stats::rank_sum_two_tailed_p(tied, 2, 14, stats::kMaxCountingWork), 2.0 / 6);
}

}  // namespace
