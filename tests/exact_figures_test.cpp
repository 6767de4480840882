// The exact figures against R: the data sets and the figures R computed for them are
// checked in under tests/fixtures/exact (expected.R made them; R is not needed here).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stats/anova_math.h"
#include "stats/anova_exact.h"
#include "stats/frequency_distribution_exact.h"
#include "stats/mann_whitney_exact.h"
#include "stats/linear_regression_exact.h"
#include "stats/summary_statistics_exact.h"
#include "stats/t_test_exact.h"
#include "stats/frequency_distribution_math.h"
#include "stats/linear_regression_math.h"
#include "tests/support/r_figures.h"

namespace {

using testsupport::Values;
using Got = testsupport::Figures;

const std::string kFixtures = std::string(VARNEX_SOURCE_DIR) + "/tests/fixtures/exact/";

// Takes a condition, not a reason, because the summary figures are judged by the number of values
// alone.
std::optional<double> If(bool defined, double value) {
  return defined ? std::optional<double>(value) : std::nullopt;
}

Got Summary(const Values& x) {
  const stats::ExactSummary e = stats::exact_summary(x);
  // One value has a mean but leaves n - 1 = 0 degrees of freedom for a spread, so sd, se and the
  // interval need two. The median and quartiles are passed on without a condition;
  // one_value_summary covers that case.
  const bool two = e.n >= 2;
  return {{"mean", If(e.n >= 1, e.mean)},
          {"sd", If(two, e.sd)},
          {"se", If(two, e.se)},
          {"ci_low", If(two, e.ci_low)},
          {"ci_high", If(two, e.ci_high)},
          {"median", e.median},
          {"q1", e.q1},
          {"q3", e.q3}};
}

Got TTest(const Values& x, const Values& y) {
  const stats::ExactTTest e = stats::exact_t_test(x, y);
  // The two tests can be undefined separately: one value against three leaves 2 df for the pooled
  // test, while Welch's needs two values in each set. Cohen's d divides by the pooled SD and so
  // follows the pooled test.
  const bool pooled = e.pooled_why.empty(), welch = e.welch_why.empty();
  return {{"t", If(pooled, e.t)},
          {"df", If(pooled, e.df)},
          {"p", If(pooled, e.p)},
          {"ci_low", If(pooled, e.ci_low)},
          {"ci_high", If(pooled, e.ci_high)},
          {"welch_t", If(welch, e.welch_t)},
          {"welch_df", If(welch, e.welch_df)},
          {"welch_p", If(welch, e.welch_p)},
          {"cohens_d", If(pooled, e.cohens_d)}};
}

// sd: the standard deviations under instrumental weighting, else empty.
Got Fit(const Values& x, const Values& y, stats::Weighting weighting, const Values& sd = {}) {
  // The weighting must be in place before fit_line, which fills in the rest of the fit that
  // exact_regression then reads.
  stats::RegressionFit fit;
  fit.weighting = weighting;
  // No standard deviations are passed on as a null pointer, not as a pointer to an empty array.
  const double* sds = sd.empty() ? nullptr : sd.data();
  stats::fit_line(fit, x.data(), y.data(), sds, static_cast<int>(x.size()));
  const stats::ExactRegression e = stats::exact_regression(fit, x.data(), y.data(), sds);
  // The fits here are all meant to have a line, so a reason is a failure in itself and the figures
  // below need no condition.
  EXPECT_TRUE(e.line_why.empty() && e.r_why.empty() && e.se_why.empty());
  return {{"t", e.t},           {"p", e.p},         {"scale", e.scale},
          {"se_a", e.se_a},     {"se_b", e.se_b},   {"a_low", e.a_low},
          {"a_high", e.a_high}, {"b_low", e.b_low}, {"b_high", e.b_high}};
}

Got Anova(const std::vector<Values>& groups) {
  // The spans only view the values, so the groups must stay alive until the table is computed.
  std::vector<std::span<const double>> spans(groups.begin(), groups.end());
  const stats::AnovaTable table = stats::compute_anova(spans);
  const stats::ExactAnova e = stats::exact_anova(table);
  // F comes from the ordinary table; only p and eta squared are worked out by exact_anova, from
  // that same table.
  return {{"f", table.f}, {"p", e.p}, {"eta_squared", e.eta_squared}};
}

Got UTest(const Values& x, const Values& y) {
  // The same sets go through both ways of getting p. A work limit of 0 in the second call forces
  // the normal approximation even for small sets, and the two checks on counted make sure that
  // each p really came from its own method.
  const stats::ExactU counted = stats::exact_mann_whitney(x, y);
  const stats::ExactU normal = stats::exact_mann_whitney(x, y, 0);  // no counting allowed
  EXPECT_TRUE(counted.counted);
  EXPECT_FALSE(normal.counted);
  return {{"u", counted.u}, {"p_exact", counted.p}, {"z", counted.z}, {"p_normal", normal.p}};
}

Got Frequency(const Values& x, const std::vector<float>& limits) {
  stats::FrequencyTable table;
  // Limits enclose the bins, so there is one more of them: 0, 20, 40, 60, 80, 120 make five bins.
  table.bins = static_cast<int>(limits.size()) - 1;
  for (std::size_t i = 0; i < limits.size(); ++i) table.limits[i] = limits[i];
  // The counts must be in the table before frequency_shares turns them into percentages and
  // running totals.
  stats::count_frequencies(x.data(), static_cast<int>(x.size()), table);
  const stats::FrequencyShares shares = stats::frequency_shares(table, static_cast<int>(x.size()));
  Got got;
  for (int k = 1; k <= table.bins; ++k) {
    // Bins are numbered from 1 in the figure names but from 0 in the array.
    const stats::BinShare& b = shares.bins[k - 1];
    got["percent_" + std::to_string(k)] = b.percent;
    got["cumulative_" + std::to_string(k)] = b.cumulative;
    got["cumulative_percent_" + std::to_string(k)] = b.cumulative_percent;
  }
  return got;
}

TEST(ExactFiguresTest, AgreeWithR) {
  const std::map<std::string, Values> d = testsupport::ReadRData(kFixtures);
  const std::map<std::string, Got> expected = testsupport::ReadRExpected(kFixtures);
  // A data set added to or lost from the fixture shows up here, before any figure is compared.
  ASSERT_EQ(d.size(), 13u);
  // Each entry computes its figures only when called. The functions hold the data by reference, so
  // they must not outlive this test. A name may carry a remark after a space, which is cut off
  // when R's case is looked up.
  const std::map<std::string, std::function<Got()>> cases = {
      {"sleep1_summary", [&] { return Summary(d.at("sleep1")); }},
      {"women_weight_summary", [&] { return Summary(d.at("women_weight")); }},
      {"one_value_summary", [&] { return Summary({5}); }},
      {"sleep_t", [&] { return TTest(d.at("sleep1"), d.at("sleep2")); }},
      {"mtcars_t", [&] { return TTest(d.at("automatic"), d.at("manual")); }},
      {"one_value_each_t", [&] { return TTest({5}, {7}); }},
      {"cars_fit",
       [&] { return Fit(d.at("cars_speed"), d.at("cars_dist"), stats::Weighting::kNone); }},
      {"women_fit",
       [&] { return Fit(d.at("women_height"), d.at("women_weight"), stats::Weighting::kNone); }},
      {"cars_statistical_fit",
       [&] { return Fit(d.at("cars_speed"), d.at("cars_dist"), stats::Weighting::kStatistical); }},
      // Standard deviations of sqrt(dist) give the weights 1 / dist of statistical weighting.
      {"cars_statistical_fit (instrumental)",
       [&] {
         // The weight is 1 / sd squared: a distance of 4 gives sd 2 and weight 1/4, the same as
         // statistical weighting gives it.
         Values sd;
         for (double y : d.at("cars_dist")) sd.push_back(std::sqrt(y));
         return Fit(d.at("cars_speed"), d.at("cars_dist"), stats::Weighting::kInstrumental, sd);
       }},
      {"plantgrowth_anova",
       [&] {
         return Anova({d.at("plant_ctrl"), d.at("plant_trt1"), d.at("plant_trt2")});
       }},
      {"insectsprays_u", [&] { return UTest(d.at("spray_c"), d.at("spray_d")); }},
      {"sleep_u", [&] { return UTest(d.at("sleep1"), d.at("sleep2")); }},
      {"mtcars_u", [&] { return UTest(d.at("manual"), d.at("automatic")); }},
      {"cars_dist_frequency",
       [&] {
         return Frequency(d.at("cars_dist"), {0, 20, 40, 60, 80, 120});
       }},
  };
  // One more than R has, because the statistical and the instrumental fit of the cars data are
  // both held against the same expected case.
  ASSERT_EQ(expected.size() + 1, cases.size());
  for (const auto& [name, compute] : cases) {
    SCOPED_TRACE(name);
    // Without a space, find returns npos and substr keeps the whole name; "cars_statistical_fit
    // (instrumental)" becomes "cars_statistical_fit".
    const std::string expected_case = name.substr(0, name.find(' '));
    ASSERT_EQ(expected.count(expected_case), 1u);
    const Got got = compute();
    for (const auto& [figure, want] : expected.at(expected_case)) {
      SCOPED_TRACE(figure);
      ASSERT_EQ(got.count(figure), 1u);
      const std::optional<double> have = got.at(figure);
      // A figure R leaves undefined must be undefined here too, and the check has to stop the test
      // before the values are read.
      ASSERT_EQ(have.has_value(), want.has_value());
      if (want) {
        // Purely relative, with no floor as in the other checks against R, so an expected 0 would
        // have to be met exactly.
        EXPECT_NEAR(*have, *want, 1e-9 * std::fabs(*want));
      }
    }
  }
}

}  // namespace

namespace {

// Follows the reasons from the computed structures to the figures and on to the printed lines,
// using inputs that leave something undefined in each procedure.
TEST(ExactFiguresTest, UndefinedFiguresSayWhyInWords) {
  // All X equal: no line, so no t of r and no intervals.
  const Values x = {3, 3, 3, 3}, y = {1, 2, 4, 3};
  stats::RegressionFit fit;
  stats::fit_line(fit, x.data(), y.data(), nullptr, 4);
  const stats::Figures regression =
      stats::exact_regression_figures(stats::exact_regression(fit, x.data(), y.data(), nullptr));
  // The size is asserted so that the loop cannot pass by having nothing to look at.
  ASSERT_EQ(regression.size(), 3u);
  for (const stats::Figure& f : regression) {
    EXPECT_FALSE(f.value.has_value());
    EXPECT_EQ(f.why, "all X values equal");
  }
  // No variation within the groups: F is undefined, eta squared is 1.
  const Values a = {2, 2, 2}, b = {5, 5};
  // The mean of all five values is 3.2, so the sum of squares between the groups is 3 * 1.44 + 2 *
  // 3.24 = 10.8. That is also the total, which makes eta squared 1 while F would divide by 0.
  const stats::AnovaTable table = stats::compute_anova({a, b});
  const stats::Figures anova = stats::exact_anova_figures(stats::exact_anova(table), table);
  EXPECT_EQ(anova[0].why, "the values do not vary within any group");
  EXPECT_EQ(anova[1].value, 1.0);
  // Every value tied: one possible rank sum, so p = 1 by counting, and z has no sigma.
  const stats::ExactU tied = stats::exact_mann_whitney(Values(9, 4.0), Values(10, 4.0));
  // Ties alone do not rule out counting; these sets are small enough for it.
  EXPECT_TRUE(tied.counted);
  EXPECT_EQ(tied.p, 1.0);
  EXPECT_EQ(tied.z_why, "all values are equal");

  // With one value in each set both t statistics are undefined, but for different reasons, and
  // each line must carry its own.
  const std::string lines =
      stats::exact_lines(stats::exact_t_test_figures(stats::exact_t_test(Values{5}, Values{7})));
  EXPECT_NE(lines.find("  pooled t, first set less second              = undefined "
                       "(one value in each set leaves no degrees of freedom)\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("Welch's t, unequal variances                 = undefined "
                       "(each set needs at least two values)\n"),
            std::string::npos)
      << lines;
}

// The figures are those of R's t.test(c(4, 5, 6), c(7, 8, 9), var.equal = TRUE).
TEST(ExactFiguresTest, LinesGiveIntervalsDfAndP) {
  // Simple enough to follow by hand: the means are 5 and 8 and both variances 1, so t = -3 /
  // sqrt(2/3) = -3.674 and d = -3 / 1. Equal variances and sizes make Welch's t and df the same as
  // the pooled ones.
  const stats::Figures f =
      stats::exact_t_test_figures(stats::exact_t_test(Values{4, 5, 6}, Values{7, 8, 9}));
  // Compares the whole text, so a change to the heading, column width, number of digits or closing
  // blank line fails here.
  EXPECT_EQ(stats::exact_lines(f),
            "Exact figures, double precision (--exact):\n"
            "  pooled t, first set less second              = -3.674235   df = 4   p = 0.02131164\n"
            "  95% confidence interval of mean1 - mean2     = -5.266958 to -0.7330421   df = 4\n"
            "  Welch's t, unequal variances                 = -3.674235   df = 4   p = 0.02131164\n"
            "  Cohen's d, difference / pooled SD            = -3\n"
            "\n");
}

// The exact count is used up to a fixed amount of work (make bench shows what it costs);
// beyond it, for large sets with ties, the normal approximation stands in, and the figure
// says so.
TEST(ExactFiguresTest, LargeTiedSetsFallBackToTheNormalApproximation) {
  Values big_a, big_b;
  for (int i = 0; i < 200; ++i) {
    // The remainders repeat within 200 values and the two ranges, 0 to 66 and 3 to 73, overlap, so
    // there are ties both within and between the sets.
    big_a.push_back(i % 67);
    big_b.push_back(i % 71 + 3);
  }
  // No work limit is given, so this tests the default one; raising it far enough would make this
  // case counted.
  const stats::ExactU big = stats::exact_mann_whitney(big_a, big_b);
  EXPECT_FALSE(big.counted);
  EXPECT_TRUE(big.p_why.empty());
  EXPECT_GT(big.p, 0.0);
  const stats::Figures f = stats::exact_mann_whitney_figures(big);
  // A figure has two names, and both must tell which p it holds: statistic is the name in the
  // results file, label the text of the printed line.
  EXPECT_EQ(f[0].statistic, "U (normal approximation p)");
  EXPECT_EQ(f[0].label, "U, p by normal approx. (ties, continuity)");
}

}  // namespace
