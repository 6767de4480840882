// What each procedure's reporting step sends to the report page (--report): the sets, the
// figures of the log and the exact ones (with or without --exact), the sentence's terms
// and the chart's data; and that the log is the same byte for byte with a page or without.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "stats/anova_report.h"
#include "stats/anova_run.h"
#include "stats/distributions.h"
#include "stats/frequency_distribution_report.h"
#include "stats/frequency_distribution_run.h"
#include "stats/linear_regression_report.h"
#include "stats/linear_regression_run.h"
#include "stats/mann_whitney_report.h"
#include "stats/mann_whitney_run.h"
#include "stats/prediction_report.h"
#include "stats/prediction_run.h"
#include "stats/summary_statistics_report.h"
#include "stats/summary_statistics_run.h"
#include "stats/t_test_report.h"
#include "stats/t_test_run.h"
#include "tests/support/kit_fixture.h"
#include "workspace/long_options.h"
#include "workspace/report_sink.h"
#include "workspace/workspace.h"

namespace {

using workspace::ReportRecord;
using Kind = workspace::ApaTerm::Kind;

const std::vector<double> kBefore = {4.1, 5.3, 3.8, 6.0, 4.4, 5.1, 3.9, 4.7};
const std::vector<double> kAfter = {5.2, 6.1, 5.9, 7.3, 5.0, 6.6, 6.2, 5.8, 7.0};
const std::vector<double> kThird = {2.0, 3.5, 2.8, 3.1, 2.2};

class ReportFeedTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    AddSet("before", kBefore);
    AddSet("after", kAfter);
    AddSet("third", kThird);
  }
  void TearDown() override {
    workspace::set_report_sink({});
    KitTest::TearDown();
  }

  // The log's body after steps, and the records sent meanwhile when a page is kept.
  std::string Log(const std::function<void()>& steps, bool page) {
    records.clear();
    if (page) {
      workspace::set_report_sink([this](const ReportRecord& r) { records.push_back(r); });
    } else {
      workspace::set_report_sink({});
    }
    OpenLog();
    steps();
    workspace::set_report_sink({});
    return LogBody();
  }

  const workspace::Workspace& ws() const { return workspace::TheWorkspace(); }

  std::vector<ReportRecord> records;
};

stats::RegressionFit fit_of(const workspace::Workspace& ws) {
  return stats::run_linear_regression(ws, {0, 1, stats::Weighting::kNone, -1}).result->fit;
}

// Every procedure in turn, as a script would run them.
void every_procedure(const workspace::Workspace& ws) {
  stats::report_summary_statistics(ws, *stats::run_summary_statistics(ws, {0}).result);
  stats::report_t_test(ws, *stats::run_t_test(ws, {0, 1}).result);
  stats::report_anova(ws, *stats::run_anova(ws, {{0, 1, 2}}).result);
  stats::report_mann_whitney(ws, *stats::run_mann_whitney(ws, {0, 1}).result);
  stats::report_frequency_distribution(
      ws, *stats::run_frequency_distribution(ws, {1, 3, {5.0f, 6.0f, 7.0f, 7.2f}}).result);
  const auto regression = stats::run_linear_regression(ws, {0, 1, stats::Weighting::kNone, -1});
  stats::report_linear_regression(ws, *regression.result);
  const stats::PredictionChoices predict{stats::PredictMode::kYGivenXIndividual, {"4", "7.5", ""}};
  stats::report_prediction(regression.result->fit,
                           *stats::run_prediction(regression.result->fit, predict).result);
}

TEST_F(ReportFeedTest, TheLogIsTheSameWithAPageOrWithout) {
  for (bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "--exact" : "plain");
    workspace::set_exact_figures_wanted(exact);
    const std::string without = Log([&] { every_procedure(ws()); }, false);
    EXPECT_TRUE(records.empty());
    const std::string with = Log([&] { every_procedure(ws()); }, true);
    EXPECT_EQ(with, without);
    ASSERT_EQ(records.size(), 7u);
    const char* procedures[] = {"Summary statistics", "t-test", "One-way analysis of variance",
                                "Mann-Whitney U-test", "Frequency distribution",
                                "Linear regression and correlation", "Prediction of Y from X"};
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].procedure, procedures[i]);
      EXPECT_FALSE(records[i].figures.empty()) << procedures[i];
      EXPECT_FALSE(records[i].sentence.empty()) << procedures[i];  // every result has one
      // The exact figures reach the page whether or not --exact is given.
      if (i < 6) {
        EXPECT_FALSE(records[i].exact_figures.empty()) << procedures[i];
      }
    }
  }
  workspace::set_exact_figures_wanted(false);
}

TEST_F(ReportFeedTest, TTestSendsItsSetsFiguresAndSentence) {
  Log([&] { stats::report_t_test(ws(), *stats::run_t_test(ws(), {0, 1}).result); }, true);
  ASSERT_EQ(records.size(), 1u);
  const ReportRecord& r = records[0];
  ASSERT_EQ(r.sets.size(), 2u);
  EXPECT_EQ(r.sets[0].letter, 'A');
  EXPECT_EQ(r.sets[0].name, "before");  // without the name's padding
  EXPECT_EQ(r.sets[0].values, kBefore);
  EXPECT_EQ(r.sets[1].values, kAfter);
  // The mean with its t interval, computed for the chart: R's t.test(before)$conf.int.
  double mean = 0;
  for (double v : kBefore) mean += v / kBefore.size();
  EXPECT_NEAR(*r.sets[0].mean, mean, 1e-12);
  ASSERT_TRUE(r.sets[0].ci_low && r.sets[0].ci_high);
  EXPECT_NEAR((*r.sets[0].ci_low + *r.sets[0].ci_high) / 2, mean, 1e-12);
  EXPECT_EQ(r.chart, workspace::ReportChart::kBoxes);
  // The log's figures by name, then the exact ones.
  EXPECT_EQ(r.figures.back().statistic, "t");
  EXPECT_EQ(*r.figures.back().df, 15);
  EXPECT_EQ(r.exact_figures.front().statistic, "pooled t (exact p)");
  ASSERT_EQ(r.sentence.size(), 4u);
  EXPECT_EQ(r.sentence[0].symbol, "t");
  EXPECT_EQ(r.sentence[0].df, std::vector<double>{15});
  EXPECT_LT(r.sentence[0].value, 0);  // the first set less the second keeps its sign
  EXPECT_NEAR(r.sentence[0].value, *r.exact_figures.front().value, 1e-12);
  EXPECT_EQ(r.sentence[1].kind, Kind::kP);
  EXPECT_NEAR(r.sentence[1].value, *r.exact_figures.front().p, 1e-15);
  EXPECT_EQ(r.sentence[2].symbol, "d");
  EXPECT_EQ(r.sentence[3].kind, Kind::kInterval);
  EXPECT_LT(r.sentence[3].value, r.sentence[3].upper);
}

TEST_F(ReportFeedTest, UndefinedFiguresGoAsWords) {
  AddSet("same", {3, 3, 3});
  AddSet("same too", {3, 3});
  Log([&] { stats::report_t_test(ws(), *stats::run_t_test(ws(), {3, 4}).result); }, true);
  ASSERT_EQ(records.size(), 1u);
  const ReportRecord& r = records[0];
  EXPECT_FALSE(r.figures.back().value);
  EXPECT_EQ(r.figures.back().why, "no spread within the sets");
  for (const workspace::ApaTerm& part : r.sentence)
    EXPECT_EQ(part.why, "the values within each set are all equal");
}

TEST_F(ReportFeedTest, RegressionSendsItsLineBandAndPredictions) {
  Log([&] {
    const auto run = stats::run_linear_regression(ws(), {0, 1, stats::Weighting::kNone, -1});
    stats::report_linear_regression(ws(), *run.result);
    const stats::PredictionChoices predict{stats::PredictMode::kXGivenYIndividual,
                                           {"6", "6.5", "x"}};
    stats::report_prediction(run.result->fit, *stats::run_prediction(run.result->fit, predict).result);
  }, true);
  ASSERT_EQ(records.size(), 2u);
  const ReportRecord& r = records[0];
  const stats::RegressionFit fit = fit_of(ws());
  EXPECT_EQ(fit.n, 8);  // the shorter set's count
  ASSERT_EQ(r.sets.size(), 2u);
  EXPECT_EQ(r.sets[1].values.size(), 8u);
  EXPECT_EQ(r.fit.why, "");
  EXPECT_EQ(r.fit.a, fit.a);
  EXPECT_EQ(r.fit.b, fit.b);
  EXPECT_EQ(r.fit.weighting, "none");
  // Unweighted, the band is the textbook one: n, the mean of X, Sxx, s^2 = RSS / (n - 2).
  double mx = 0, sxx = 0, rss = 0;
  for (int i = 0; i < 8; ++i) mx += kBefore[i] / 8;
  for (int i = 0; i < 8; ++i) sxx += (kBefore[i] - mx) * (kBefore[i] - mx);
  for (int i = 0; i < 8; ++i) {
    const double e = kAfter[i] - fit.a - fit.b * kBefore[i];
    rss += e * e;
  }
  EXPECT_EQ(r.fit.band_why, "");
  EXPECT_NEAR(r.fit.t, stats::t_95_point(6), 1e-12);
  EXPECT_NEAR(r.fit.sum_w, 8, 1e-12);
  EXPECT_NEAR(r.fit.x_mean, mx, 1e-12);
  EXPECT_NEAR(r.fit.sxx, sxx, 1e-9);
  EXPECT_NEAR(r.fit.scale, rss / 6, 1e-9);
  EXPECT_EQ(r.sentence[0].symbol, "r");
  EXPECT_TRUE(r.sentence[0].bounded);
  // The prediction: the same pairs and line, each predicted X marked at its given Y.
  const ReportRecord& p = records[1];
  EXPECT_EQ(p.procedure, "Prediction of X from Y");
  EXPECT_EQ(p.sets[0].values, r.sets[0].values);
  EXPECT_EQ(p.fit.sxx, r.fit.sxx);
  ASSERT_EQ(p.predictions.size(), 2u);
  EXPECT_TRUE(p.predictions[0].x_predicted);
  EXPECT_EQ(p.predictions[0].y, 6.0);
  EXPECT_NEAR(p.predictions[0].x, (6.0 - fit.a) / fit.b, 1e-5);
  EXPECT_EQ(p.predictions[1].y, 6.5);
  EXPECT_EQ(p.figures.size(), 2u);
  // Its sentence gives the line the values came from.
  ASSERT_EQ(p.sentence.size(), 2u);
  EXPECT_EQ(p.sentence[0].symbol, "a");
  EXPECT_EQ(p.sentence[0].value, fit.a);
  EXPECT_EQ(p.sentence[1].symbol, "b");
  EXPECT_EQ(p.sentence[1].value, fit.b);
}

TEST_F(ReportFeedTest, FrequencySendsExactlyItsBinsAndAnovaItsGrandMean) {
  Log([&] {
    stats::report_frequency_distribution(
        ws(), *stats::run_frequency_distribution(ws(), {1, 2, {5.5f, 6.0f, 7.0f}}).result);
    stats::report_anova(ws(), *stats::run_anova(ws(), {{0, 1, 2}}).result);
  }, true);
  ASSERT_EQ(records.size(), 2u);
  const workspace::ReportBins& bins = records[0].bins;
  EXPECT_EQ(bins.limits, (std::vector<double>{5.5, 6.0, 7.0}));
  EXPECT_EQ(bins.counts, (std::vector<int>{2, 4}));  // 5.9 5.8 in [5.5, 6); 6.1 6.6 6.2 7.0
  EXPECT_EQ(bins.below, 2);
  EXPECT_EQ(bins.above, 1);
  // The set counted, described: M, SD, N and the median (R: median(after) is 6.1).
  const std::vector<workspace::ApaTerm>& words = records[0].sentence;
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[2].symbol, "N");
  EXPECT_EQ(words[2].value, 9);
  EXPECT_EQ(words[3].symbol, "Mdn");
  EXPECT_NEAR(words[3].value, 6.1, 1e-12);
  const ReportRecord& anova = records[1];
  ASSERT_EQ(anova.sets.size(), 3u);
  double sum = 0;
  for (const auto* v : {&kBefore, &kAfter, &kThird})
    for (double x : *v) sum += x;
  EXPECT_NEAR(*anova.grand_mean, sum / 22, 1e-12);
  EXPECT_EQ(anova.sentence[0].df, (std::vector<double>{2, 19}));
  EXPECT_EQ(anova.sentence[2].symbol, "η²");
}

// The checks and follow-ups of --exact reach the page in the exact figures, Welch's
// fractional df whole and each pair under its two letters.
TEST_F(ReportFeedTest, AnovaSendsItsChecksAndEveryPair) {
  Log([&] { stats::report_anova(ws(), *stats::run_anova(ws(), {{0, 1, 2}}).result); }, true);
  ASSERT_EQ(records.size(), 1u);
  const auto& exact = records[0].exact_figures;
  const auto find = [&](const std::string& statistic, const std::string& sets) {
    for (const auto& f : exact) {
      if (f.statistic == statistic && f.sets == sets) return &f;
    }
    return static_cast<const workspace::ReportFigure*>(nullptr);
  };
  const auto* welch = find("Welch F", "");
  ASSERT_NE(welch, nullptr);
  EXPECT_EQ(*welch->df, 2);
  EXPECT_GT(*welch->df2, 9.0);
  EXPECT_NE(*welch->df2, std::floor(*welch->df2));
  EXPECT_TRUE(welch->p.has_value());
  for (const char* pair : {"A B", "A C", "B C"}) {
    ASSERT_NE(find("Tukey difference", pair), nullptr) << pair;
    const auto* interval = find("Games-Howell", pair);
    ASSERT_NE(interval, nullptr) << pair;
    EXPECT_TRUE(interval->interval && interval->upper.has_value()) << pair;
  }
  ASSERT_NE(find("Kruskal-Wallis H", ""), nullptr);
}

}  // namespace
