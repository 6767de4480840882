// A procedure's four steps meet at its choices: what a dialogue hands its completion hook,
// run and reported again with no window and no key, writes the same results log and the
// same results file as the dialogue did, and draws nothing. A run's refusal is the words
// the dialogue's window shows.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/anova_dialogue.h"
#include "stats/anova_report.h"
#include "stats/anova_run.h"
#include "stats/frequency_distribution_dialogue.h"
#include "stats/frequency_distribution_report.h"
#include "stats/frequency_distribution_run.h"
#include "stats/graphics_export_run.h"
#include "stats/linear_regression_dialogue.h"
#include "stats/linear_regression_report.h"
#include "stats/linear_regression_run.h"
#include "stats/mann_whitney_dialogue.h"
#include "stats/mann_whitney_report.h"
#include "stats/mann_whitney_run.h"
#include "stats/prediction_report.h"
#include "stats/prediction_run.h"
#include "stats/summary_statistics_dialogue.h"
#include "stats/summary_statistics_report.h"
#include "stats/summary_statistics_run.h"
#include "stats/t_test_dialogue.h"
#include "stats/t_test_report.h"
#include "stats/t_test_run.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/long_options.h"
#include "workspace/results_csv.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;
using Replays = std::vector<std::function<void()>>;

const workspace::Workspace& Ws() { return workspace::TheWorkspace(); }

// The result of a run, which the replay needs to go on.
template <class Result>
const Result& Ran(const stats::RunOutcome<Result>& outcome) {
  EXPECT_TRUE(outcome) << outcome.refusal;
  if (!outcome) throw std::runtime_error("refused: " + outcome.refusal);
  return *outcome.result;
}

// A hook that keeps the choices as a replay: run, then report.
template <class Choices, class Run, class Report>
stats::Completed<Choices> Replaying(Replays& replays, Run run, Report report) {
  return [&replays, run, report](const Choices& c) {
    replays.push_back([c, run, report] { report(Ws(), Ran(run(Ws(), c))); });
  };
}

// The regression's three phases; prediction and the export go on from the replayed fit.
stats::LinearRegressionHooks RegressionReplays(Replays& replays) {
  auto fit = std::make_shared<stats::RegressionFit>();
  stats::LinearRegressionHooks hooks;
  hooks.fitted = [&replays, fit](const stats::LinearRegressionChoices& c) {
    replays.push_back([c, fit] {
      const auto outcome = stats::run_linear_regression(Ws(), c);
      stats::report_linear_regression(Ws(), Ran(outcome));
      *fit = Ran(outcome).fit;
    });
  };
  hooks.predicted = [&replays, fit](const stats::PredictionChoices& c) {
    replays.push_back(
        [c, fit] { stats::report_prediction(*fit, Ran(stats::run_prediction(*fit, c))); });
  };
  hooks.exported = [&replays, fit](const stats::GraphicsExportChoices& c) {
    replays.push_back([c, fit] {
      fs::remove(c.file_name);
      Ran(stats::run_graphics_export(Ws(), *fit, c));
    });
  };
  return hooks;
}

struct Case {
  const char* what;
  std::vector<std::vector<double>> sets;
  std::string keys;
  bool table_file = true;
  // Runs the dialogue with hooks that add replays.
  std::function<void(Replays&)> dialogue;
  const char* exported = nullptr;  // a file the dialogue writes
};

std::vector<double> Count(int n, double start, double step) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(start + step * i);
  return v;
}

const std::vector<double> kA = {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
const std::vector<double> kB = {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};
const std::vector<double> kC = {0, 1, 7, 2, 3, 1, 2, 1, 3, 0, 1, 4};
const std::vector<double> kD = {3, 5, 12, 6, 4, 3, 5, 5, 5, 5, 2, 4};
const std::vector<double> kSd = {0.5, 0.4, 0.6, 0.5, 0.3, 0.7, 0.8, 0.4, 0.6, 0.5};

std::vector<Case> Cases() {
  using namespace stats;
  const auto summary = [](Replays& r) {
    summary_statistics_dialogue(Replaying<SummaryStatisticsChoices>(r, run_summary_statistics,
                                                                    report_summary_statistics));
  };
  const auto t_test = [](Replays& r) {
    t_test_dialogue(Replaying<TTestChoices>(r, run_t_test, report_t_test));
  };
  const auto regression = [](Replays& r) { linear_regression_dialogue(RegressionReplays(r)); };
  const auto frequency = [](Replays& r) {
    frequency_distribution_dialogue(Replaying<FrequencyDistributionChoices>(
        r, run_frequency_distribution, report_frequency_distribution));
  };
  const auto anova = [](Replays& r) {
    anova_dialogue(Replaying<AnovaChoices>(r, run_anova, report_anova));
  };
  const auto u_test = [](Replays& r) {
    mann_whitney_dialogue(Replaying<MannWhitneyChoices>(r, run_mann_whitney, report_mann_whitney));
  };
  return {
      {"summary of the second set", {kA, kB}, "B ", true, summary},
      {"t-test of A and C among three", {kA, kB, kC}, "AC ", true, t_test},
      {"t-test without the table file", {kA, kB}, "  ", false, t_test},
      // Individual replies: a rejected one (a bad operator resets op and cst), one
      // with an operator, one that keeps it, then the end; then the export.
      {"regression, no weighting, individual prediction and export",
       {kA, kB},
       "ABAY1"
       "2,*3\r5,x1\r4\r\r"
       "Yfit.txt\r",
       true, regression, "fit.txt"},
      // An SD set of the wrong size is asked for again.
      {"regression, instrumental weighting after a wrong SD set",
       {kA, kB, kC, kSd},
       "ABBCD"
       "NN",
       true, regression},
      // A refused range line whose op and cst carry over into the accepted one.
      {"regression, statistical weighting, range prediction",
       {kA, kB},
       "ABCY4"
       "1,0,1,*3\r0,2,0.5\r"
       "N",
       true, regression},
      {"regression without the table file", {kA, kB}, "ABA NN", false, regression},
      {"frequency distribution", {kA}, "2\r-2\r1\r6\r ", true, frequency},
      {"ANOVA of three groups among four", {kA, kB, kC, kD}, "3ABC ", true, anova},
      {"U-test from the table, after the larger set first",
       {kA, kC, kD},
       "CA BC ",
       true, u_test},
      {"U-test by the normal approximation", {Count(22, 1, 0.5), Count(25, 3, 0.4)}, "AB ", true,
       u_test},
  };
}

class ProcedureStepsTest : public testsupport::KitTest {
 protected:
  // One run id for the runs whose results files are compared byte for byte: the clock's
  // would differ when they straddle a second.
  void SetUp() override {
    KitTest::SetUp();
    workspace::set_results_run_id_for_testing("steps-run");
  }
  void TearDown() override {
    workspace::set_results_run_id_for_testing("");
    workspace::set_exact_figures_wanted(false);
    workspace::close_results_csv();
    KitTest::TearDown();
  }

  struct Written {
    std::string log, rows, exported;
  };

  // Opens the log and the results file, runs body, and returns what they and the exported
  // file hold.
  Written Writing(const Case& c, const std::function<void()>& body) {
    OpenLog();
    fs::remove(dir / "results.csv");  // a results file is continued, not replaced
    std::string error;
    EXPECT_TRUE(workspace::open_results_csv((dir / "results.csv").string(), &error)) << error;
    body();
    EXPECT_TRUE(workspace::close_results_csv());
    Written w{LogBody(), testsupport::ReadFileBytes(dir / "results.csv"), ""};
    if (c.exported) w.exported = testsupport::ReadFileBytes(dir / c.exported);
    return w;
  }
};

TEST_F(ProcedureStepsTest, ChoicesRunAndReportedWithoutTheTerminalWriteWhatTheDialogueWrote) {
  for (const Case& c : Cases()) {
    for (bool exact : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (exact ? ", --exact" : ""));
      workspace::reset_workspace();
      ui::InitVideo();
      fs::remove(dir / "varnex2.dat");
      if (c.table_file) InstallTableFile();
      for (std::size_t i = 0; i < c.sets.size(); ++i) {
        AddSet(std::string("set ") + workspace::set_letter(static_cast<int>(i)), c.sets[i]);
      }
      workspace::set_exact_figures_wanted(exact);

      Replays replays;
      term.Type(c.keys);
      const Written interactive = Writing(c, [&] { c.dialogue(replays); });
      ASSERT_EQ(term.remaining(), 0u) << ScreenText();
      ASSERT_FALSE(replays.empty());

      // No key is left to read: a wait would throw. Nothing may be drawn either.
      const std::string screen = ScreenText();
      const Written replayed = Writing(c, [&] {
        for (const auto& replay : replays) EXPECT_NO_THROW(replay());
      });
      EXPECT_EQ(ScreenText(), screen);
      EXPECT_EQ(replayed.log, interactive.log);
      EXPECT_EQ(replayed.rows, interactive.rows);
      EXPECT_EQ(replayed.exported, interactive.exported);
      if (!c.table_file) {
        EXPECT_NE(interactive.log.find("unavailable"), std::string::npos);
      }
    }
  }
}

// The words' lines, without the bell and the blanks around them.
std::vector<std::string> WordLines(const std::string& words) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(words);
  while (std::getline(in, line)) {
    std::string kept;
    for (char ch : line) {
      if (ch != '\a' && ch != '\r') kept += ch;
    }
    const std::size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    lines.push_back(kept.substr(first, kept.find_last_not_of(' ') - first + 1));
  }
  return lines;
}

TEST_F(ProcedureStepsTest, ARefusalIsTheWordsTheWindowShows) {
  using namespace stats;
  struct Refusal {
    const char* what;
    std::vector<std::vector<double>> sets;
    std::string keys;  // to the refusal's key wait
    std::function<void()> dialogue;
    std::function<std::string()> run;
  };
  const std::vector<double> two = {1, 2};
  const Refusal refusals[] = {
      {"t-test with one set", {kA}, "", [] { t_test_dialogue(); },
       [] { return run_t_test(Ws(), {0, 0}).refusal; }},
      {"regression with one set", {kA}, "", [] { linear_regression_dialogue(); },
       [] { return run_linear_regression(Ws(), {}).refusal; }},
      {"ANOVA with one set", {kA}, "", [] { anova_dialogue(); },
       [] { return run_anova(Ws(), {{0, 0}}).refusal; }},
      {"U-test with one set", {kA}, "", [] { mann_whitney_dialogue(); },
       [] { return run_mann_whitney(Ws(), {0, 0}).refusal; }},
      {"U-test, larger set too small", {two, two}, "AB", [] { mann_whitney_dialogue(); },
       [] { return run_mann_whitney(Ws(), {0, 1}).refusal; }},
      {"U-test, smaller set empty", {{}, kC}, "AB", [] { mann_whitney_dialogue(); },
       [] { return run_mann_whitney(Ws(), {0, 1}).refusal; }},
      {"U-test, larger set first", {kC, kA}, "AB", [] { mann_whitney_dialogue(); },
       [] { return run_mann_whitney(Ws(), {0, 1}).refusal; }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    workspace::reset_workspace();
    ui::InitVideo();
    for (const auto& values : r.sets) AddSet("set", values);
    std::string shown;
    term.Type(r.keys).Then([&] { shown = ScreenText(); });
    EXPECT_ANY_THROW(r.dialogue());  // the script ends at the refusal's key wait
    const std::string words = r.run();
    ASSERT_FALSE(words.empty());
    for (const std::string& line : WordLines(words)) {
      EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    }
  }
}

}  // namespace
