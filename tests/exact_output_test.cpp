// --exact and --results on whole procedures: without --exact the results log is byte for
// byte the one the program wrote before these options existed (a checked-in copy), and
// the results file is read back row by row.
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/anova.h"
#include "stats/frequency_distribution.h"
#include "stats/linear_regression.h"
#include "stats/mann_whitney.h"
#include "stats/summary_statistics.h"
#include "stats/t_test.h"
#include "tests/support/kit_fixture.h"
#include "ui/keys.h"
#include "workspace/long_options.h"
#include "workspace/results_csv.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VARNEX_SOURCE_DIR) / "tests/fixtures/exact";

class ExactOutputTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
    workspace::set_exact_figures_wanted(false);
  }
  void TearDown() override {
    workspace::set_exact_figures_wanted(false);
    workspace::close_results_csv();
    KitTest::TearDown();
  }

  // Sleep groups 1 and 2 as A and B, InsectSprays C and D as C and D, then every
  // procedure once: summary of A, t-test A-B, regression of B on A with a range
  // predicted, frequency of A, ANOVA of A, B and C, U-test C-D. Returns the whole log.
  std::string RunEveryProcedure() {
    AddSet("sleep group 1", {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0});
    AddSet("sleep group 2", {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4});
    AddSet("InsectSprays C", {0, 1, 7, 2, 3, 1, 2, 1, 3, 0, 1, 4});
    AddSet("InsectSprays D", {3, 5, 12, 6, 4, 3, 5, 5, 5, 5, 2, 4});
    OpenLog();
    term.Type("A ");
    stats::summary_statistics();
    term.Type("AB ");
    stats::t_test();
    term.Type("ABAY2" "0,2,1\r" "N");
    stats::linear_regression();
    term.Type("A" "2\r" "-2\r1\r6\r" " ");
    stats::frequency_distribution();
    term.Type("3ABC ");
    stats::analysis_of_variance();
    term.Type("CD ");
    stats::mann_whitney_test();
    EXPECT_EQ(term.remaining(), 0u);
    return CloseLogAndRead();
  }
};

TEST_F(ExactOutputTest, WithoutExactTheLogIsAsBeforeTheOptions) {
  const std::string log = RunEveryProcedure();
  if (std::getenv("VARNEX_WRITE_EXACT_GOLDEN")) testsupport::WriteFileBytes(kFixtures / "log_without_options.txt", log);
  EXPECT_EQ(log, testsupport::ReadFileBytes(kFixtures / "log_without_options.txt"));
}

}  // namespace

namespace {

// The log less every block of exact figures.
std::string WithoutExactBlocks(const std::string& log) {
  // The frequency table ends in "\n\r" without a blank line, so its block begins with one.
  static const std::regex after_cr("\r\nExact figures, double precision \\(--exact\\):\n(  .*\n)*\n");
  static const std::regex block("Exact figures, double precision \\(--exact\\):\n(  .*\n)*\n");
  return std::regex_replace(std::regex_replace(log, after_cr, "\r"), block, "");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ExactOutputTest, AResultsFileAloneLeavesTheLogAsItWas) {
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv((dir / "results.csv").string(), &error)) << error;
  EXPECT_EQ(RunEveryProcedure(), testsupport::ReadFileBytes(kFixtures / "log_without_options.txt"));
}

TEST_F(ExactOutputTest, ExactBlocksFollowEachResultBlockAndAddNothingElse) {
  workspace::set_exact_figures_wanted(true);
  const std::string log = RunEveryProcedure();
  if (std::getenv("VARNEX_PRINT_EXACT_LOG")) std::printf("%s", log.c_str());
  EXPECT_EQ(WithoutExactBlocks(log), testsupport::ReadFileBytes(kFixtures / "log_without_options.txt"));
  // One block after each of the six result blocks (prediction has none of its own).
  std::size_t blocks = 0;
  for (std::size_t at = log.find("Exact figures"); at != std::string::npos;
       at = log.find("Exact figures", at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, 6u);
}

}  // namespace

namespace {

TEST_F(ExactOutputTest, TheResultsFileReadsBackRowByRow) {
  const fs::path csv = dir / "results.csv";
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv(csv.string(), &error)) << error;
  workspace::set_exact_figures_wanted(true);
  RunEveryProcedure();
  ASSERT_TRUE(workspace::close_results_csv());
  const std::vector<std::string> rows = Lines(testsupport::ReadFileBytes(csv));
  if (std::getenv("VARNEX_PRINT_EXACT_LOG")) for (auto& r : rows) std::printf("%s\n", r.c_str());
}

}  // namespace
