// --exact and --results on whole procedures: without --exact the results log is byte for
// byte the one the program wrote before these options existed (a checked-in copy), and
// the results file is read back row by row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "stats/anova_dialogue.h"
#include "stats/frequency_distribution_dialogue.h"
#include "stats/linear_regression_dialogue.h"
#include "stats/mann_whitney_dialogue.h"
#include "stats/summary_statistics_dialogue.h"
#include "stats/t_test_dialogue.h"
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
    stats::summary_statistics_dialogue();
    term.Type("AB ");
    stats::t_test_dialogue();
    term.Type(
        "ABAY2"
        "0,2,1\r"
        "N");
    stats::linear_regression_dialogue();
    term.Type(
        "A"
        "2\r"
        "-2\r1\r6\r"
        " ");
    stats::frequency_distribution_dialogue();
    term.Type("3ABC ");
    stats::anova_dialogue();
    term.Type("CD ");
    stats::mann_whitney_dialogue();
    EXPECT_EQ(term.remaining(), 0u);
    return CloseLogAndRead();
  }
};

// log_without_options.txt was written by this test (VARNEX_WRITE_EXACT_GOLDEN=1) before
// the options were hooked into the procedures; rewrite it only when a log format changes
// on purpose.
TEST_F(ExactOutputTest, WithoutExactTheLogIsAsBeforeTheOptions) {
  const std::string log = RunEveryProcedure();
  if (std::getenv("VARNEX_WRITE_EXACT_GOLDEN")) {
    testsupport::WriteFileBytes(kFixtures / "log_without_options.txt", log);
  }
  EXPECT_EQ(log, testsupport::ReadFileBytes(kFixtures / "log_without_options.txt"));
}

}  // namespace

namespace {

// The log less every block of exact figures.
std::string WithoutExactBlocks(const std::string& log) {
  // The frequency table ends in "\n\r" without a blank line, so its block begins with one.
  static const std::regex after_cr(
      "\r\nExact figures, double precision \\(--exact\\):\n(  .*\n)*\n");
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
  EXPECT_EQ(WithoutExactBlocks(log),
            testsupport::ReadFileBytes(kFixtures / "log_without_options.txt"));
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

// The fields of one CSV line, quotes undone.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

using CsvRow = std::vector<std::string>;

std::vector<CsvRow> ReadRows(const fs::path& csv) {
  std::vector<CsvRow> rows;
  for (const std::string& line : Lines(testsupport::ReadFileBytes(csv)))
    rows.push_back(Fields(line));
  return rows;
}

// The first row of procedure, sets and statistic, up to its level column (the run, data
// file and set names after it are the same in every row of a session), or an empty row.
CsvRow Find(const std::vector<CsvRow>& rows, const std::string& procedure, const std::string& sets,
            const std::string& statistic) {
  for (const CsvRow& r : rows) {
    if (r.size() == 11 && r[0] == procedure && r[1] == sets && r[2] == statistic) {
      return CsvRow(r.begin(), r.begin() + 8);
    }
  }
  return {};
}

TEST_F(ExactOutputTest, TheResultsFileReadsBackRowByRow) {
  const fs::path csv = dir / "results.csv";
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv(csv.string(), &error)) << error;
  workspace::set_exact_figures_wanted(true);
  RunEveryProcedure();
  ASSERT_TRUE(workspace::close_results_csv());
  const std::vector<CsvRow> rows = ReadRows(csv);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (CsvRow{"procedure", "sets", "statistic", "value", "df", "df2", "p", "level",
                              "run", "data file", "set names"}));
  for (const CsvRow& r : rows) {
    ASSERT_EQ(r.size(), 11u) << testing::PrintToString(r);
    if (r[0] == "procedure") continue;
    EXPECT_EQ(r[8], workspace::results_run_id());  // one run id for the whole session
    EXPECT_EQ(r[9], "");                           // no data file was read
    if (r[1] == "A B") {
      EXPECT_EQ(r[10], "sleep group 1; sleep group 2");
    } else if (r[1] == "C D") {
      EXPECT_EQ(r[10], "InsectSprays C; InsectSprays D");
    }
  }

  // The log's figures, single precision to seven digits, with the table's level...
  EXPECT_EQ(Find(rows, "summary", "A", "SEM"),
            (CsvRow{"summary", "A", "SEM", "0.5963365", "", "", "", ""}));
  EXPECT_EQ(Find(rows, "t-test", "B", "N"), (CsvRow{"t-test", "B", "N", "10", "", "", "", ""}));
  EXPECT_EQ(Find(rows, "t-test", "A B", "t"),
            (CsvRow{"t-test", "A B", "t", "1.860813", "18", "", "", "0"}));
  EXPECT_EQ(Find(rows, "regression", "A B", "t of r")[7], "0.01");
  EXPECT_EQ(Find(rows, "prediction", "A B", "predicted Y at X = 2")[3], "3.442437");
  EXPECT_EQ(Find(rows, "frequency", "A", "count in [1, 6]")[3], "3");
  const CsvRow f = Find(rows, "anova", "A B C", "F");
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(f[4], "2");  // numbers both, for R and spreadsheets
  EXPECT_EQ(f[5], "29");
  EXPECT_EQ(Find(rows, "mann-whitney", "C D", "critical value"),
            (CsvRow{"mann-whitney", "C D", "critical value", "20", "", "", "", "0.002"}));
  // ...and the exact ones, at full precision, intervals as two rows.
  const CsvRow pooled = Find(rows, "t-test", "A B", "pooled t (exact p)");
  ASSERT_EQ(pooled.size(), 8u);
  EXPECT_NEAR(std::stod(pooled[6]), 0.079186714215938175, 1e-14);  // R's t.test
  EXPECT_EQ(pooled[4], "18");
  EXPECT_EQ(Find(rows, "t-test", "A B", "95% CI of mean1 - mean2 upper")[3], "0.203874032287599");
  EXPECT_NEAR(std::stod(Find(rows, "mann-whitney", "C D", "U (exact p given the ties)")[6]),
              0.0018386513204119881, 1e-15);
  EXPECT_EQ(Find(rows, "frequency", "A", "cumulative percent up to [1, 6]")[3], "100");
}

TEST_F(ExactOutputTest, WithoutExactTheResultsFileHoldsTheLogsFiguresOnly) {
  const fs::path csv = dir / "results.csv";
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv(csv.string(), &error)) << error;
  RunEveryProcedure();
  ASSERT_TRUE(workspace::close_results_csv());
  const std::vector<CsvRow> rows = ReadRows(csv);
  // Summary 5, t-test 9, regression 8, prediction 3, frequency 4, ANOVA 6, U-test 9.
  EXPECT_EQ(rows.size(), 1u + 5 + 9 + 8 + 3 + 4 + 6 + 9);
  for (const CsvRow& r : rows) {
    EXPECT_EQ(r[2].find("exact"), std::string::npos) << r[2];
    EXPECT_EQ(r[6], r[0] == "procedure" ? "p" : "") << r[2];
  }
}

}  // namespace

namespace {

// The checks and comparisons reach the results file under the names other programs rely
// on, each with its sets and df; the figures of sets that tests/fixtures/exact_checks
// also holds are R's (sleep 1 and 2 as A and B, InsectSprays C and D as C and D).
TEST_F(ExactOutputTest, ChecksAndComparisonsReachTheResultsFileUnderTheirNames) {
  const fs::path csv = dir / "results.csv";
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv(csv.string(), &error)) << error;
  workspace::set_exact_figures_wanted(true);
  const std::string log = RunEveryProcedure();
  ASSERT_TRUE(workspace::close_results_csv());
  const std::vector<CsvRow> rows = ReadRows(csv);

  struct Expected {
    const char* procedure;
    const char* sets;
    const char* statistic;
    const char* df;   // the df columns; "~" for a fractional df, checked as a number
    const char* df2;
    double r = NAN;   // R's value, where the fixture has it
  };
  const Expected expected[] = {
      {"summary", "A", "Shapiro-Wilk W", "", "", 0.92580602893664055},
      {"summary", "A", "Shapiro-Wilk p", "", "", 0.40792879642998914},
      {"t-test", "B", "Shapiro-Wilk W", "", "", 0.91929770128149713},
      {"t-test", "B", "Shapiro-Wilk p", "", "", 0.35113468540765047},
      {"t-test", "A B", "Levene F", "1", "18", 0.61972353288475335},
      {"t-test", "A B", "Levene p", "1", "18", 0.44139305967836939},
      {"t-test", "A B", "Brown-Forsythe F", "1", "18", 0.24820496083550925},
      {"t-test", "A B", "Brown-Forsythe p", "1", "18", 0.62437428541488749},
      {"t-test", "A B", "Hedges g", "", "", -0.79693523919112186},
      {"t-test", "A B", "Cohen's d lower", "18", "", -1.7388168991034214},
      {"t-test", "A B", "Cohen's d upper", "18", "", 0.095450398211422566},
      {"regression", "A B", "r lower", "", ""},
      {"regression", "A B", "r upper", "", ""},
      {"regression", "A B", "adjusted r squared", "", ""},
      {"regression", "A B", "residual standard error", "8", ""},
      {"regression", "A B", "p of a", "8", ""},
      {"regression", "A B", "Shapiro-Wilk W of residuals", "", ""},
      {"regression", "A B", "Shapiro-Wilk p of residuals", "", ""},
      {"anova", "A B C", "Welch F", "2", "~"},
      {"anova", "A B C", "Welch p", "2", "~"},
      {"anova", "A B C", "Levene F", "2", "29"},
      {"anova", "A B C", "Brown-Forsythe p", "2", "29"},
      {"anova", "A B C", "omega squared", "", ""},
      {"anova", "A B C", "Kruskal-Wallis H", "2", ""},
      {"anova", "A B C", "Kruskal-Wallis p", "2", ""},
      {"anova", "B C", "Tukey difference", "29", ""},
      {"anova", "B C", "Tukey lower", "29", ""},
      {"anova", "B C", "Tukey upper", "29", ""},
      {"anova", "B C", "Tukey p", "29", ""},
      {"anova", "A C", "Games-Howell difference", "~", ""},
      {"anova", "A C", "Games-Howell lower", "~", ""},
      {"anova", "A C", "Games-Howell upper", "~", ""},
      {"anova", "A C", "Games-Howell p", "~", ""},
      {"mann-whitney", "C D", "Hodges-Lehmann shift", "", "", -3},
      {"mann-whitney", "C D", "Hodges-Lehmann lower", "", "", -4},
      {"mann-whitney", "C D", "Hodges-Lehmann upper", "", "", -1},
      {"mann-whitney", "C D", "rank-biserial r", "", "", -0.72222222222222221},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.procedure) + " " + e.sets + " " + e.statistic);
    const CsvRow row = Find(rows, e.procedure, e.sets, e.statistic);
    ASSERT_EQ(row.size(), 8u);
    for (const auto& [column, df] : {std::pair{4, std::string(e.df)}, std::pair{5, std::string(e.df2)}}) {
      if (df == "~") {
        EXPECT_GT(std::stod(row[column]), 2.0);
        EXPECT_NE(row[column].find('.'), std::string::npos);
      } else {
        EXPECT_EQ(row[column], df);
      }
    }
    const double value = std::stod(row[3]);
    if (!std::isnan(e.r)) {
      EXPECT_NEAR(value, e.r, 1e-7 * std::fabs(e.r));
    }
  }
  // A pair of every two of the three ANOVA sets, for each method; the p of a row alone.
  for (const char* statistic : {"Tukey p", "Games-Howell difference"}) {
    for (const char* pair : {"A B", "A C", "B C"}) {
      EXPECT_EQ(Find(rows, "anova", pair, statistic).size(), 8u) << pair << " " << statistic;
    }
  }
  EXPECT_EQ(Find(rows, "anova", "A B", "Tukey p")[6], "");
  EXPECT_EQ(Find(rows, "anova", "A B", "Tukey difference")[6],
            Find(rows, "anova", "A B", "Tukey p")[3]);

  // In the log, a line each after the procedure's own exact figures.
  EXPECT_NE(log.find("  Levene's test of equal spread (means), F     = 0.6197235   df = 1 and 18"
                     "   p = 0.4413931\n"),
            std::string::npos);
  EXPECT_NE(log.find("  Tukey-Kramer, mean B less mean C             = 0.2466667   df = 29   p = "),
            std::string::npos);
  EXPECT_NE(log.find("  95% CI of the shift (normal approx.)         = -4 to -1\n"),
            std::string::npos);
}

}  // namespace
