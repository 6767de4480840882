// The t-test: the pooled-variance arithmetic (shifted sums, the undefined cases), and the
// whole procedure on the scripted terminal against the generated critical-value table.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/t_test_dialogue.h"
#include "stats/t_test_math.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/data_path.h"
#include "workspace/workspace.h"

namespace {

using Values = std::vector<double>;

// The same width and precision as a number cell of the results table; comparing the text asks for
// agreement in the printed digits, not in the last bit.
std::string G3(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%14.3g", x);
  return text;
}

// Six significant digits, as t appears in the log ("t=2.74251").
std::string TText(float t) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(t));
  return text;
}

// data() of an empty vector may be null, so for an empty set it is the count of 0 that tells the
// callee there is nothing to read.
stats::TTestResult TTest(const Values& a, const Values& b) {
  return stats::compute_t_test(a.data(), static_cast<int>(a.size()), b.data(),
                               static_cast<int>(b.size()));
}

// The plain textbook formulas on unshifted sums, to compare the printed results with.
struct Plain {
  double mean, sd, sem;
};
// Needs at least two values, because it divides by n - 1. For 2, 4, 4, 4, 5, 5, 7, 9 the sum is 40
// and the sum of squares 232, so ss = 232 - 1600 / 8 = 32 and sd = sqrt(32 / 7) = 2.14.
Plain PlainMoments(const Values& v) {
  double s = 0, q = 0;
  for (double x : v) {
    s += x;
    q += x * x;
  }
  const double n = static_cast<double>(v.size());
  const double ss = q - s * s / n;
  const double sd = std::sqrt(ss / (n - 1));
  return {s / n, sd, sd / std::sqrt(n - 1)};
}
// Pools the two sums of squares over n1 + n2 - 2. For 1, 2, 3 against 4, 5, 6: ss is 2 + 2, sp =
// sqrt(4 / 4) = 1, se = sqrt(2 / 3) and t = 3 / 0.8165 = 3.67423. The absolute difference makes
// the order of the sets irrelevant, and the result is narrowed to float like the t it is compared
// with.
float PlainT(const Values& a, const Values& b) {
  auto ss = [](const Values& v) {
    double s = 0, q = 0;
    for (double x : v) {
      s += x;
      q += x * x;
    }
    return q - s * s / static_cast<double>(v.size());
  };
  const double n1 = static_cast<double>(a.size()), n2 = static_cast<double>(b.size());
  const double sp = std::sqrt((ss(a) + ss(b)) / (n1 + n2 - 2));
  const double se = std::sqrt(1 / n1 + 1 / n2) * sp;
  return static_cast<float>(std::fabs(PlainMoments(a).mean - PlainMoments(b).mean) / se);
}

TEST(TTestMathTest, WellConditionedDataPrintExactlyAsThePlainFormulas) {
  // -5, 3, 12.5, 7, -0.125 has the mean 3.475, which "%.3g" rounds either way by one bit.
  const Values sets[] = {
      {2, 4, 4, 4, 5, 5, 7, 9}, {5, 7, 9, 11, 13},        {1.5, 2.25, 3.75},
      {0.1, 0.2, 0.3, 0.4},     {-5, 3, 12.5, 7, -0.125}, {100, 101, 99, 103, 98, 104},
      {0.003, 0.0031, 0.0029},  {-12.7, -13.1, -11.9, -14.4},
  };
  // Each set also meets itself, where the means are equal and t must print as 0. Every set has
  // some spread, so t is defined for all the pairs.
  for (const Values& a : sets) {
    for (const Values& b : sets) {
      const stats::TTestResult r = TTest(a, b);
      ASSERT_EQ(r.undefined, stats::TUndefined::kNone);
      EXPECT_EQ(r.df, static_cast<int>(a.size() + b.size()) - 2);
      EXPECT_EQ(TText(r.t), TText(PlainT(a, b))) << a[0] << " vs " << b[0];
      const Plain p = PlainMoments(a);
      EXPECT_EQ(G3(r.first.mean), G3(p.mean));
      EXPECT_EQ(G3(r.first.sd), G3(p.sd));
      EXPECT_EQ(G3(r.first.sem), G3(p.sem));
    }
  }
}

// Large offsets with a small spread: the plain Q - S*S/N cancels (at 1e7 it is off by 4 %,
// at 1e8 it is 0); the shifted sums give the same spread as without the offset.
TEST(TTestMathTest, LargeOffsetsKeepTheirSpread) {
  // Quarters and halves are exact in binary, and they stay exact after adding whole offsets up to
  // 1e9. The shifted data therefore have precisely the same spread, which allows the exact
  // comparisons of ss, sd and sem below.
  const Values base_a = {0.25, 0.5, 1.25}, base_b = {1.5, 1.75, 2.5, 2.0};
  const stats::TTestResult plain = TTest(base_a, base_b);
  for (double offset : {1e6, 1e7, 1e8, 1e9}) {
    SCOPED_TRACE(offset);
    Values a = base_a, b = base_b;
    for (double& x : a) x += offset;
    for (double& x : b) x += offset;
    const stats::TTestResult r = TTest(a, b);
    ASSERT_EQ(r.undefined, stats::TUndefined::kNone);
    EXPECT_EQ(r.first.ss, plain.first.ss);
    EXPECT_EQ(r.second.ss, plain.second.ss);
    EXPECT_EQ(r.first.sd, plain.first.sd);
    EXPECT_EQ(r.second.sem, plain.second.sem);
    EXPECT_EQ(G3(r.first.mean), G3(offset + plain.first.mean));
    // Means near 1e9 are rounded in steps of about 1e-7, and this carries over into their
    // difference, so t gets a relative tolerance where the spreads get none.
    EXPECT_NEAR(r.t, plain.t, 1e-5 * plain.t);
  }
}

TEST(TTestMathTest, SymmetricCases) {
  const Values a = {3.5, 4.25, 6, 5.5}, b = {7, 8.5, 6.25};
  // t takes no sign from the order of the sets, so exact equality is expected.
  EXPECT_EQ(TTest(a, b).t, TTest(b, a).t);  // exchanged sets
  const stats::TTestResult same = TTest(a, a);
  EXPECT_EQ(same.t, 0.0f);
  EXPECT_EQ(same.df, 6);
  EXPECT_EQ(TTest({1, 2, 3}, {0, 2, 4}).t, 0.0f);  // equal means
}

TEST(TTestMathTest, UndefinedCasesDivideByNothing) {
  struct Case {
    const char* what;
    Values a, b;
    stats::TUndefined why;
    // 0 for the first set and 1 for the second; compared only in the kEmptySet cases, so the 0 in
    // the other rows has no meaning.
    int empty_set;
  };
  // Several rows meet more than one condition and so fix which reason wins. An empty set against
  // two values also has df 0, yet must report kEmptySet; 5 against 7 has no spread either, but 1 +
  // 1 - 2 = 0 must report kNoFreedom.
  const Case cases[] = {
      {"first set empty", {}, {1, 2}, stats::TUndefined::kEmptySet, 0},
      {"second set empty", {1, 2}, {}, stats::TUndefined::kEmptySet, 1},
      {"one value each", {5}, {7}, stats::TUndefined::kNoFreedom, 0},
      {"no spread, different means", {3, 3, 3}, {4, 4}, stats::TUndefined::kNoSpread, 0},
      {"no spread, equal means", {0.1, 0.1, 0.1}, {0.1}, stats::TUndefined::kNoSpread, 0},
      {"one value against no spread", {2}, {9, 9}, stats::TUndefined::kNoSpread, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const stats::TTestResult r = TTest(c.a, c.b);
    EXPECT_EQ(r.undefined, c.why);
    if (c.why == stats::TUndefined::kEmptySet) {
      EXPECT_EQ(r.empty_set, c.empty_set);
    }
    // Even a set without values or with a single one must leave finite numbers behind, not NaN or
    // infinity.
    EXPECT_TRUE(std::isfinite(r.first.mean) && std::isfinite(r.first.sd));
    EXPECT_TRUE(std::isfinite(r.second.mean) && std::isfinite(r.second.sd));
  }
  // Equal values never leave a negative sum of squares, so their SD is 0, not NaN.
  const stats::SetMoments equal = stats::set_moments(Values(9, 0.1).data(), 9);
  // 0.1 has no exact binary form, so any rounding left over in the sums would show up in these
  // exact comparisons with 0.
  EXPECT_EQ(equal.ss, 0.0);
  EXPECT_EQ(equal.sd, 0.0);

  // One value against a set with a spread: its mean is known and t is defined.
  const stats::TTestResult one = TTest({5}, {1, 2, 3, 4});
  EXPECT_EQ(one.undefined, stats::TUndefined::kNone);
  // One value is enough for a mean but not for an SD. The pooled variance 5/3 then comes wholly
  // from the four values of the other set, with df = 1 + 4 - 2 = 3.
  EXPECT_TRUE(one.first.has_mean());
  EXPECT_FALSE(one.first.has_sd());
  EXPECT_EQ(one.first.mean, 5.0);
  EXPECT_EQ(one.df, 3);
  EXPECT_EQ(TText(one.t), "1.73205");  // 2.5 / (sqrt(5/3) * sqrt(1 + 1/4))
}

// Runs the dialogue from a script and looks at one run from two sides: the text in the log and the
// window as it stood at the last wait. A test prepares the table file and the data sets first,
// then calls RunToTheEnd and checks its return value and screen_.
class TTestProcedureTest : public testsupport::KitTest {
 protected:
  // Runs the procedure with keys typed before its final wait; keeps the window's interior
  // as seen at that wait and returns the log after the header.
  std::string RunToTheEnd(const std::string& keys = "") {
    OpenLog();
    // The keys go behind any steps the test has queued itself, so a test can script the first
    // prompts and their checks before calling this.
    if (!keys.empty()) term.Type(keys);
    // The check and the blank belong to the same wait: the window is copied while it is still
    // open, then the blank ends the wait and lets the procedure close it.
    term.Then([&] { screen_ = Interior(); }).Type(" ");
    EXPECT_NO_THROW(stats::t_test_dialogue());
    EXPECT_EQ(term.remaining(), 0u);
    EXPECT_EQ(ui::WindowDepth(), 0);
    return LogBody();
  }
  // The window's 16 interior rows (screen rows 3-18, columns 9-70), trailing blanks cut.
  std::vector<std::string> Interior() const {
    std::vector<std::string> rows;
    for (int r = 3; r <= 18; ++r) {
      std::string row = RowPart(r, 9, 62);
      // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
      // is erased.
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
    }
    return rows;
  }
  // A value of the generated table: row df - 1 (df up to 50), column 0-4.
  float TCell(int df, int column) const {
    const std::string bytes = testsupport::ReadFileBytes(dir / "varnex2.dat");
    float value = NAN;
    // Cells are 13 bytes wide, five to a row, with nothing between rows: df 6, column 0 starts at
    // byte 13 * 25 = 325. If no number can be read, the value stays NaN.
    std::sscanf(bytes.substr(13 * (5 * (df - 1) + column), 13).c_str(), "%f", &value);
    return value;
  }

  // Empty until RunToTheEnd has reached the final wait; index i is screen row i + 3.
  std::vector<std::string> screen_;
};

TEST_F(TTestProcedureTest, TwoSetsAreTakenAsTheyAreAndBothBlocksWritten) {
  InstallTableFile();
  AddSet("Weights of mice", {2, 4, 4, 4, 5, 5, 7, 9});
  AddSet("Controls", {5, 7, 9, 11, 13});
  const std::string log = RunToTheEnd();
  // t = 4 / (sqrt(1/8 + 1/5) * sqrt(72/11)) = 2.7425, between the df-11 .02 and .01 values.
  const std::string row_a = "             5           2.14          0.808        8";
  // The squared deviations from the mean 9 add up to 16 + 4 + 0 + 4 + 16 = 40, so the SD is
  // sqrt(40 / 4) = 3.16.
  const std::string row_b = "             9           3.16           1.58        5";
  EXPECT_EQ(log,
            "\n\nResults of t-test.\n"
            "  Set A - Weights of mice         \n  Set B - Controls                \n\n"
            "Set          Mean             SD            SEM        N\n\r"
            "----------------------------------------------------------\n\r"
            " A " + row_a + "\n\r"
            " B " + row_b + "\n\r"
            "\n\tt=2.74251     df=11     p<0.020\n\r"
            "\n\n\r");
  // The window is not a plain copy of the log: table rows stand one blank further right, the tab
  // before t becomes eight blanks and the padding of the names is cut. A change of layout
  // therefore has to be made in both expected texts.
  const std::vector<std::string> expected = {
      "",
      " Results of t-test.",
      "  Set A - Weights of mice",
      "  Set B - Controls",
      "",
      " Set          Mean             SD            SEM        N",
      " ----------------------------------------------------------",
      "  A " + row_a,
      "  B " + row_b,
      "",
      "        t=2.74251     df=11     p<0.020",
      "",
      "",
      " Press any key to continue:",
      "",
      "",
  };
  EXPECT_EQ(screen_, expected);
}

TEST_F(TTestProcedureTest, WindowFrameAndTitle) {
  InstallTableFile();
  AddSet("a", {1, 2});
  AddSet("b", {3, 5});
  std::string top;
  unsigned inside = 0, shadow = 0;
  // The frame has to be read during the wait, because the window is closed by the time the
  // procedure returns.
  term.Then([&] {
    top = RowPart(2, 8, 64);
    inside = Attr(10, 40);
    // The frame covers columns 8 to 71, so column 72 is the first one to its right.
    shadow = Attr(12, 72);
  });
  term.Type(" ");
  stats::t_test_dialogue();
  // The bytes are the double-line corners and edge of code page 437. The title takes 17 of the 62
  // columns between the corners; the 45 left over split into 22 and 23, with the odd one on the
  // right.
  EXPECT_EQ(top, "\xC9" + std::string(22, '\xCD') + "[ VARNEX t-test ]" + std::string(23, '\xCD') + "\xBB");
  EXPECT_EQ(inside, 0x2Fu);
  EXPECT_EQ(shadow, 0x08u);
}

TEST_F(TTestProcedureTest, FewerThanTwoSetsSaySoWithTheBell) {
  for (int sets : {0, 1}) {
    SCOPED_TRACE(sets);
    // AddSet appends to the workspace, so a round must start from an empty one for its count to be
    // right.
    workspace::reset_workspace();
    if (sets == 1) AddSet("only", {1, 2, 3});
    // The terminal keeps counting through both rounds, so the bell is checked as a difference.
    const int beeps = term.beeps();
    std::string line;
    term.Then([&] { line = RowPart(4, 9, 61); }).Type(" ");
    OpenLog();
    EXPECT_NO_THROW(stats::t_test_dialogue());
    // 29 characters of message and 32 blanks make up the 61 columns read, which also shows that
    // nothing else stands on that row.
    EXPECT_EQ(line, " You do not have 2 data sets!" + std::string(32, ' '));
    EXPECT_EQ(term.beeps(), beeps + 1);
    EXPECT_EQ(ui::WindowDepth(), 0);
    EXPECT_EQ(LogBody(), "");
  }
}

TEST_F(TTestProcedureTest, MoreSetsAskForBothAndTheSameSetMayComeTwice) {
  InstallTableFile();
  AddSet("one", {1, 2});
  AddSet("two", {3.5, 4.25, 6, 5.5});
  AddSet("three", {7, 8.5, 6.25});
  std::vector<std::string> prompts;
  // The first "b" answers the first prompt, so this check runs while the second one waits; the "b"
  // passed to RunToTheEnd then answers that.
  term.Type("b").Then([&] { prompts = Interior(); });
  const std::string log = RunToTheEnd("b");
  EXPECT_EQ(prompts[1], " Two data sets must be selected for t-test.");
  EXPECT_EQ(prompts[2], "   First set? B");
  EXPECT_EQ(prompts[3], "   Second set?");
  EXPECT_NE(log.find("  Set B - two                     \n  Set B - two                     \n\n"),
            std::string::npos)
      << log;
  // A set against itself has equal means, so t is 0, while df still counts its values twice: 4 + 4
  // - 2 = 6.
  EXPECT_NE(log.find("\n\tt=0     df=6     Not significant.\n\r"), std::string::npos) << log;
}

TEST_F(TTestProcedureTest, ExchangedSetsSwapTheRowsButNotTOrP) {
  InstallTableFile();
  AddSet("one", {1, 2});
  AddSet("two", {3.5, 4.25, 6, 5.5});
  AddSet("three", {7, 8.5, 6.25});
  const std::string bc = RunToTheEnd("bc");
  const std::string cb = RunToTheEnd("cb");
  const auto table_row = [](const std::string& log, char letter) {
    // The rule above the table ends in "\n\r", as each table row does, so this pattern finds the
    // row itself and not the "Set B" line of the heading. Skipping 3 bytes starts the result at
    // the letter, and 57 bytes reach through the row's own "\n\r".
    const std::size_t at = log.find(std::string("\n\r ") + letter + " ");
    return at == std::string::npos ? std::string() : log.substr(at + 3, 57);
  };
  const auto t_line = [](const std::string& log) { return log.substr(log.find("\n\tt=")); };
  EXPECT_EQ(table_row(bc, 'B'), table_row(cb, 'B'));
  EXPECT_EQ(table_row(bc, 'C'), table_row(cb, 'C'));
  // The rows follow the order of choice, not the order of the letters in the workspace.
  EXPECT_LT(bc.find("\n\r B "), bc.find("\n\r C "));
  EXPECT_GT(cb.find("\n\r B "), cb.find("\n\r C "));
  EXPECT_EQ(t_line(bc), t_line(cb));
  // df is 4 + 3 - 2 = 5; the text stops after "0.0", so any level that begins this way is
  // accepted.
  EXPECT_NE(t_line(bc).find("df=5     p<0.0"), std::string::npos) << bc;
}

TEST_F(TTestProcedureTest, EscAtEitherPromptClosesWithNothingLogged) {
  AddSet("one", {1, 2});
  AddSet("two", {3, 4});
  AddSet("three", {5, 6});
  // Esc comes at the first prompt in one round, and at the second, after set A was chosen, in the
  // other.
  for (const char* keys : {"\x1b", "a\x1b"}) {
    OpenLog();
    // No closing blank is scripted: a further wait would find the script empty and throw
    // ScriptExhausted, which the next check reports.
    term.Type(keys);
    EXPECT_NO_THROW(stats::t_test_dialogue());  // no key wait follows
    EXPECT_EQ(ui::WindowDepth(), 0);
    EXPECT_EQ(LogBody(), "");
  }
}

TEST_F(TTestProcedureTest, EqualMeansAreNotSignificant) {
  InstallTableFile();
  AddSet("a", {1, 2, 3});
  AddSet("b", {0, 2, 4});
  EXPECT_NE(RunToTheEnd().find("\n\tt=0     df=4     Not significant.\n\r"), std::string::npos);
}

// Sets of 3 and 5 values whose t is a chosen multiple of the df-6 row's critical values.
TEST_F(TTestProcedureTest, SignificanceLevelsAtTheTableBoundaries) {
  InstallTableFile();
  struct Case {
    int column;
    double factor;
    const char* verdict;
  };
  // A t just below a column's value must get the level of the column before it, or none below
  // column 0. The factors differ from 1 by 0.0001, far more than the rounding of a float, so it is
  // certain on which side t falls.
  const Case cases[] = {
      {0, 0.9999, "Not significant."}, {0, 1.0001, "p<0.050"}, {1, 0.9999, "p<0.050"},
      {1, 1.0001, "p<0.020"},          {3, 1.0001, "p<0.002"}, {4, 0.9999, "p<0.002"},
      {4, 1.0001, "p<0.001"},
  };
  for (const Case& c : cases) {
    // A: -1, 0, 1 (SS 2); B: d - 1 ... d + 1 in halves (SS 2.5); se = sqrt(0.4).
    const double d = TCell(6, c.column) * c.factor * std::sqrt(0.4);
    SCOPED_TRACE(testing::Message() << "column " << c.column << " factor " << c.factor);
    workspace::reset_workspace();
    AddSet("a", {-1, 0, 1});
    // Shifting B by d moves its mean but not its spread. The pooled variance is (2 + 2.5) / 6 =
    // 0.75, and 0.75 * (1/3 + 1/5) = 0.4, so t = d / sqrt(0.4), which is the table cell times the
    // factor.
    AddSet("b", {d - 1, d - 0.5, d, d + 0.5, d + 1});
    const std::string log = RunToTheEnd();
    EXPECT_NE(log.find(std::string("     df=6     ") + c.verdict + "\n\r"), std::string::npos)
        << log;
    // Row 10 holds the t line when no note stands under the table; a note pushes it down by one
    // row.
    EXPECT_NE(screen_[10].find(std::string("     df=6     ") + c.verdict), std::string::npos)
        << screen_[10];
  }
}

TEST_F(TTestProcedureTest, FewerThanTwoValuesOrNoSpreadSayWhatCannotBeComputed) {
  InstallTableFile();
  struct Case {
    const char* what;
    Values a, b;
    std::string rows_and_notes;  // the log from the first table row to the end
    std::vector<std::string> screen_tail;  // window rows from the first table row to the prompt
  };
  // A dash takes the place of a number in a cell 14 wide, so the columns stay aligned.
  const std::string dash = "             -";
  // The cases vary the height of the block: no note, one or two notes, and a reason for the
  // missing t that takes one line or two. Notes follow the table directly, and a blank line comes
  // before the t line or the reason. The log and the window tail describe the same run and have to
  // be changed together.
  const Case cases[] = {
      {"one value against four",
       {5},
       {1, 2, 3, 4},
       " A              5 " + dash + " " + dash + "        1\n\r"
       " B            2.5           1.29          0.745        4\n\r"
       "Set A has one value: SD and SEM need at least two.\n\r"
       "\n\tt=1.73205     df=3     Not significant.\n\r\n\n\r",
       {"  A              5 " + dash + " " + dash + "        1",
        "  B            2.5           1.29          0.745        4",
        " Set A has one value: SD and SEM need at least two.", "",
        "        t=1.73205     df=3     Not significant.", "", "", " Press any key to continue:"}},
      {"one value each",
       {5},
       {7},
       " A              5 " + dash + " " + dash + "        1\n\r"
       " B              7 " + dash + " " + dash + "        1\n\r"
       "\n\tt cannot be computed: one value in each set, df=0.\n\r\n\n\r",
       {"  A              5 " + dash + " " + dash + "        1",
        "  B              7 " + dash + " " + dash + "        1", "",
        "        t cannot be computed: one value in each set, df=0.", "", "",
        " Press any key to continue:"}},
      {"an empty set",
       {},
       {1, 2},
       " A " + dash + " " + dash + " " + dash + "        0\n\r"
       " B            1.5          0.707          0.707        2\n\r"
       "Set A has no values: no mean, SD or SEM.\n\r"
       "\n\tt cannot be computed: set A has no values.\n\r\n\n\r",
       {"  A " + dash + " " + dash + " " + dash + "        0",
        "  B            1.5          0.707          0.707        2",
        " Set A has no values: no mean, SD or SEM.", "",
        "        t cannot be computed: set A has no values.", "", "", " Press any key to continue:"}},
      {"an empty set against one value: two notes",
       {},
       {7},
       " A " + dash + " " + dash + " " + dash + "        0\n\r"
       " B              7 " + dash + " " + dash + "        1\n\r"
       "Set A has no values: no mean, SD or SEM.\n\r"
       "Set B has one value: SD and SEM need at least two.\n\r"
       "\n\tt cannot be computed: set A has no values.\n\r\n\n\r",
       {"  A " + dash + " " + dash + " " + dash + "        0",
        "  B              7 " + dash + " " + dash + "        1",
        " Set A has no values: no mean, SD or SEM.",
        " Set B has one value: SD and SEM need at least two.", "",
        "        t cannot be computed: set A has no values.", "", "", " Press any key to continue:"}},
      {"one value against a set without spread: a note and a two-line reason",
       {5},
       {3, 3},
       " A              5 " + dash + " " + dash + "        1\n\r"
       " B              3              0              0        2\n\r"
       "Set A has one value: SD and SEM need at least two.\n\r"
       "\n\tt cannot be computed: the values within each set are\n\r"
       "\tall equal, so there is no spread (se=0).\n\r\n\n\r",
       {"  A              5 " + dash + " " + dash + "        1",
        "  B              3              0              0        2",
        " Set A has one value: SD and SEM need at least two.", "",
        "        t cannot be computed: the values within each set are",
        "        all equal, so there is no spread (se=0).", "", "", " Press any key to continue:"}},
      {"no spread in either set",
       {3, 3, 3},
       {4, 4},
       " A              3              0              0        3\n\r"
       " B              4              0              0        2\n\r"
       "\n\tt cannot be computed: the values within each set are\n\r"
       "\tall equal, so there is no spread (se=0).\n\r\n\n\r",
       {"  A              3              0              0        3",
        "  B              4              0              0        2", "",
        "        t cannot be computed: the values within each set are",
        "        all equal, so there is no spread (se=0).", "", "", " Press any key to continue:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets left from the previous case would make more than two, and the procedure would then ask
    // which to use.
    workspace::reset_workspace();
    AddSet("a", c.a);
    AddSet("b", c.b);
    const std::string log = RunToTheEnd();
    const std::size_t rows = log.find("\n\r A ");
    ASSERT_NE(rows, std::string::npos) << log;
    // Skipping the "\n\r" that ends the rule leaves the text from row A up to the end of the log,
    // so anything extra written after the block fails too.
    EXPECT_EQ(log.substr(rows + 2), c.rows_and_notes);
    // Nothing scrolls out: the title row stays, and the prompt is the last row at most.
    EXPECT_EQ(screen_[1], " Results of t-test.");
    std::vector<std::string> tail;
    for (const std::string& row : screen_) {
      // rfind with position 0 tests only the start of the row. Rows are skipped until the one for
      // set A, then kept, blank ones included.
      if (tail.empty() && row.rfind("  A ", 0) != 0) continue;
      tail.push_back(row);
      // The rows under the prompt are left out, so the expected tails need not list them.
      if (row == " Press any key to continue:") break;
    }
    EXPECT_EQ(tail, c.screen_tail);
  }
}

TEST_F(TTestProcedureTest, AnUnreadableTableLeavesTheLevelUnavailable) {
  testsupport::WriteFileBytes(dir / "varnex2.dat", "");  // opens, but holds no cell
  AddSet("a", {1, 2, 3});
  AddSet("b", {4, 5, 6});
  const std::string log = RunToTheEnd();
  // The five blanks after df are written before it is known that no level follows, so they stay at
  // the end of the log's line; the window copy has its trailing blanks cut.
  EXPECT_NE(log.find("\n\tt=3.67423     df=4     "
                     "\n\r\tSignificance level unavailable (table not readable).\n\r\n\n\r"),
            std::string::npos)
      << log;
  EXPECT_EQ(screen_[10], "        t=3.67423     df=4");
  EXPECT_EQ(screen_[11], "        Significance level unavailable (table not readable).");
  // A table that opens but yields no value is reported in the result alone, without a bell or an
  // extra wait, unlike a missing one.
  EXPECT_EQ(term.beeps(), 0);
}

// The longest block with a level: a note, t, and the level on a line of its own.
TEST_F(TTestProcedureTest, AnUnreadableTableWithANoteStillFitsTheWindow) {
  testsupport::WriteFileBytes(dir / "varnex2.dat", "");
  AddSet("a", {5});
  AddSet("b", {1, 2, 3, 4});
  RunToTheEnd();
  // The title still on row 1 and the prompt on row 15, the last of the 16, show that the block
  // fits without scrolling.
  EXPECT_EQ(screen_[1], " Results of t-test.");
  EXPECT_EQ(screen_[9], " Set A has one value: SD and SEM need at least two.");
  EXPECT_EQ(screen_[11], "        t=1.73205     df=3");
  EXPECT_EQ(screen_[12], "        Significance level unavailable (table not readable).");
  EXPECT_EQ(screen_[15], " Press any key to continue:");
}

TEST_F(TTestProcedureTest, AMissingTableIsReportedThenTheResultFollows) {
  const std::string name = workspace::find_data_file("varnex2.dat");
  // The lookup can also find a table outside the test folder; the file is then not missing and the
  // test has nothing to check.
  if (std::filesystem::exists(name)) GTEST_SKIP() << "an installed table exists: " << name;
  AddSet("a", {1, 2, 3});
  AddSet("b", {4, 5, 6});
  std::string report;
  // The message about the file has a wait of its own. This check and blank serve it, and those
  // added by RunToTheEnd serve the final wait.
  term.Then([&] { report = ScreenText(); }).Type(" ");
  const std::string log = RunToTheEnd();
  EXPECT_NE(report.find(" Cannot open file varnex2.dat!"), std::string::npos) << report;
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_NE(log.find("Significance level unavailable"), std::string::npos) << log;
  EXPECT_EQ(screen_[11], "        Significance level unavailable (table not readable).");
}

}  // namespace
