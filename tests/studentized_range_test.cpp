// The studentized range distribution against R's ptukey and qtukey (the values are
// checked in under tests/fixtures/studentized_range; expected.R made them), and against
// the one case with a closed form: for two groups Q / sqrt(2) is |t| with the same df.
#include "stats/studentized_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats/distributions.h"

namespace {

const std::string kFixtures =
    std::string(VARNEX_SOURCE_DIR) + "/tests/fixtures/studentized_range/";

// The rows of a CSV file of numbers ("Inf" allowed), without its header.
std::vector<std::vector<double>> ReadRows(const std::string& name) {
  std::vector<std::vector<double>> rows;
  std::ifstream in(kFixtures + name);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (std::string field; std::getline(fields, field, ',');) {
      row.push_back(field == "Inf" ? INFINITY : std::stod(field));
    }
    rows.push_back(row);
  }
  return rows;
}

// The row's groups, df and its third column, for a failure's trace.
std::string Where(const std::vector<double>& r, const char* third) {
  return "k " + std::to_string(r[0]) + " df " + std::to_string(r[1]) + " " + third + " " +
         std::to_string(r[2]);
}

// 1e-7 relative or 1e-9 absolute, whichever is looser.
double Looser(double want) { return std::max(1e-7 * std::fabs(want), 1e-9); }

TEST(StudentizedRangeTest, DistributionAgreesWithRFrom2To26GroupsAndDf2ToInfinity) {
  const auto rows = ReadRows("cdf.csv");
  ASSERT_EQ(rows.size(), 11u * 22u * 13u);
  for (const auto& r : rows) {
    SCOPED_TRACE(Where(r, "q"));
    const int k = static_cast<int>(r[0]);
    EXPECT_NEAR(stats::studentized_range_cdf(r[2], k, r[1]), r[3], Looser(r[3]));
    EXPECT_NEAR(stats::studentized_range_upper_p(r[2], k, r[1]), r[4], Looser(r[4]));
  }
}

// R's qtukey stops once its secant step is below 1e-4, which leaves it within about 1e-7
// at the upper points and 3e-7 at the median; the root of R's ptukey found to full
// precision is the sharper reference, and the quantile inverts to it.
TEST(StudentizedRangeTest, QuantileInvertsRsDistribution) {
  const auto rows = ReadRows("quantile.csv");
  ASSERT_EQ(rows.size(), 11u * 22u * 4u);
  for (const auto& r : rows) {
    SCOPED_TRACE(Where(r, "p"));
    const double q = stats::studentized_range_quantile(r[2], static_cast<int>(r[0]), r[1]);
    EXPECT_NEAR(q, r[4], 1e-9 * r[4]);
    if (r[2] >= 0.9) {
      EXPECT_NEAR(q, r[3], 1e-7 * r[3]);
    }
  }
}

// P(Q <= q) for two groups is P(|T| <= q / sqrt(2)), T with df degrees of freedom, which
// Boost gives to full precision: this measures the algorithm's own accuracy (R's ptukey,
// the same algorithm, agrees with ours to 1e-13 and so shares every figure below). Over q
// from 0.05 to 30 the largest absolute error is about 1e-10 or better from 10 to 9000 df;
// below 10 df the far upper tail (q above 15, p below 1e-2) is not resolved by the
// quadrature near a scale of 0 (5e-4 at 2 df, 1e-5 at 3, 4e-8 at 7); from 25000 df on the
// scale is taken as known (infinite df), which is 1e-5 off at 30000 df.
TEST(StudentizedRangeTest, TwoGroupsReduceToTheTDistribution) {
  struct Band {
    double df, bound;  // the measured largest error, rounded up
  };
  const Band bands[] = {{2, 5e-4},     {3, 1.5e-5},   {4.5, 4e-6},   {7, 5e-8},
                        {10, 1e-9},    {30, 1e-12},   {99, 3e-10},   {150, 1e-12},
                        {600, 5e-10},  {2500, 3e-10}, {9000, 1e-11}, {24000, 5e-7},
                        {30000, 1.1e-5}, {INFINITY, 1e-13}};
  for (const Band& b : bands) {
    double worst = 0.0;
    for (double q = 0.05; q < 30.0; q *= 1.3) {
      const double exact = std::isinf(b.df)
                               ? 1.0 - stats::normal_two_tailed_p(q / std::sqrt(2.0))
                               : 1.0 - stats::t_two_tailed_p(q / std::sqrt(2.0), b.df);
      worst = std::max(worst, std::fabs(stats::studentized_range_cdf(q, 2, b.df) - exact));
    }
    EXPECT_LE(worst, b.bound) << "df " << b.df;
  }
}

TEST(StudentizedRangeTest, EdgesOfTheDomain) {
  EXPECT_EQ(stats::studentized_range_cdf(0.0, 5, 10.0), 0.0);
  EXPECT_EQ(stats::studentized_range_cdf(-1.0, 5, 10.0), 0.0);
  EXPECT_EQ(stats::studentized_range_cdf(INFINITY, 5, 10.0), 1.0);
  EXPECT_TRUE(std::isnan(stats::studentized_range_cdf(3.0, 1, 10.0)));
  EXPECT_TRUE(std::isnan(stats::studentized_range_cdf(3.0, 5, 1.5)));
  EXPECT_TRUE(std::isnan(stats::studentized_range_cdf(NAN, 5, 10.0)));
  EXPECT_TRUE(std::isnan(stats::studentized_range_quantile(0.0, 5, 10.0)));
  EXPECT_TRUE(std::isnan(stats::studentized_range_quantile(1.0, 5, 10.0)));
  EXPECT_TRUE(std::isnan(stats::studentized_range_quantile(0.95, 5, 1.0)));
}

}  // namespace
