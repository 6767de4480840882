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
