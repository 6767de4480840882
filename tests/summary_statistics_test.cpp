// Summary statistics: the single-precision arithmetic, and the whole procedure on the
// scripted terminal (window, set choice, the log block and the screen block).
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/summary_statistics_math.h"
#include "stats/summary_statistics_dialogue.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/workspace.h"

namespace {

// A float printed as the procedure prints it: widened, "%f".
std::string F(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(x));
  return text;
}

TEST(SummaryMathTest, ResultsRoundedToSinglePrecisionAtEveryStore) {
  struct Case {
    const char* what;
    std::vector<double> values;
    const char *mean, *sd, *sem, *cv;
  };
  const Case cases[] = {
      {"textbook set", {2, 4, 4, 4, 5, 5, 7, 9}, "5.000000", "2.138090", "0.808122", "42.761799"},
      {"negative mean", {-1, -2, -3}, "-2.000000", "1.000000", "0.707107", "-50.000000"},
      {"zero mean", {-3, -1, 1, 3}, "0.000000", "2.581989", "1.490712", "0.000000"},
      // Q loses the spread in single precision; exact arithmetic would give SD 1.
      {"large offset", {1000001, 1000002, 1000003}, "1000002.000000", "236.495239", "167.227386",
       "0.023649"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const stats::Summary s = stats::compute_summary(c.values.data(), static_cast<int>(c.values.size()));
    EXPECT_EQ(s.n, static_cast<int>(c.values.size()));
    EXPECT_EQ(F(s.mean), c.mean);
    EXPECT_EQ(F(s.sd), c.sd);
    EXPECT_EQ(F(s.sem), c.sem);
    EXPECT_EQ(F(s.cv), c.cv);
  }
  const double large[] = {1000001, 1000002, 1000003};
  EXPECT_EQ(stats::compute_summary(large, 3).ss, 111860.0f);
  const double textbook[] = {2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_EQ(stats::compute_summary(textbook, 8).variance, static_cast<float>(32.0 / 7.0));
}

TEST(SummaryMathTest, FewerThanTwoValuesGiveOnlyWhatIsDefined) {
  const double one[] = {7.25};
  const stats::Summary s1 = stats::compute_summary(one, 1);
  EXPECT_TRUE(s1.has_mean());
  EXPECT_FALSE(s1.has_spread());
  EXPECT_EQ(s1.mean, 7.25f);

  const stats::Summary s0 = stats::compute_summary(one, 0);
  EXPECT_FALSE(s0.has_mean());
  EXPECT_FALSE(s0.has_spread());
}

TEST(SummaryMathTest, NegativeSumOfSquaresFromRoundingCountsAsZero) {
  // Seven values 0.1: Q - S*S/N rounds to a tiny negative number in single precision.
  const std::vector<double> values(7, 0.1);
  const stats::Summary s = stats::compute_summary(values.data(), 7);
  EXPECT_EQ(s.ss, 0.0f);
  EXPECT_EQ(F(s.sd), "0.000000");
  EXPECT_EQ(F(s.sem), "0.000000");
  EXPECT_EQ(F(s.cv), "0.000000");
  EXPECT_EQ(F(s.mean), "0.100000");
}

class SummaryStatisticsTest : public testsupport::KitTest {
 protected:
  // Runs the procedure to its key wait, keeps the screen seen there, and ends the wait.
  // keys: what is typed before the wait (set choice).
  void RunToTheEnd(const std::string& keys = "") {
    if (!keys.empty()) term.Type(keys);
    term.Then([&] { screen_ = Screen(); }).Type(" ");
    EXPECT_NO_THROW(stats::summary_statistics_dialogue());
    EXPECT_EQ(term.remaining(), 0u);
    EXPECT_EQ(ui::WindowDepth(), 0);
  }
  // The window's thirteen interior rows (screen rows 3-15, columns 9-52).
  std::vector<std::string> Screen() const {
    std::vector<std::string> rows;
    for (int r = 3; r <= 15; ++r) rows.push_back(RowPart(r, 9, 44));
    return rows;
  }
  static std::string Pad(const std::string& text) { return text + std::string(44 - text.size(), ' '); }

  std::vector<std::string> screen_;
};

TEST_F(SummaryStatisticsTest, OneSetAsksNothingAndWritesBothBlocks) {
  AddSet("Weights of mice", {2, 4, 4, 4, 5, 5, 7, 9});
  OpenLog();
  RunToTheEnd();
  EXPECT_EQ(LogBody(),
            "\n\nData set A - Weights of mice         \n"
            "\n\tMean = 5.000000\n\r"
            "\tS.D. = 2.138090\n\tSEM  = 0.808122\n\t%CV  = 42.761799\n"
            "\tN = 8\n\n\r");
  // The whole block fits: nothing scrolls, the letter stays at row 1, column 1.
  const std::vector<std::string> expected = {
      Pad(""),
      Pad(" A"),
      Pad(""),
      Pad(""),
      Pad("   Data set A - Weights of mice"),
      Pad(""),
      Pad("          Mean = 5.000000"),
      Pad("          S.D. = 2.138090"),
      Pad("          SEM  = 0.808122"),
      Pad("          %CV  = 42.761799"),
      Pad("          N = 8"),
      Pad(""),
      Pad(" Press any key to continue:"),
  };
  EXPECT_EQ(screen_, expected);
}

TEST_F(SummaryStatisticsTest, WindowFrameTitleAndShadow) {
  AddSet("x", {1, 2});
  std::string top;
  unsigned inside = 0, frame = 0, shadow = 0;
  term.Then([&] {
    top = RowPart(2, 8, 46);
    inside = Attr(5, 20);
    frame = Attr(2, 8);
    shadow = Attr(8, 54);
  });
  term.Type(" ");
  stats::summary_statistics_dialogue();
  EXPECT_EQ(top, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD[ VARNEX Summary Statistics ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(inside, 0x2Fu);
  EXPECT_EQ(frame, 0x0Fu);
  EXPECT_EQ(shadow, 0x08u);
}

TEST_F(SummaryStatisticsTest, SeveralSetsAskWhichOne) {
  AddSet("first", {1, 2, 3});
  AddSet("second", {10, 20});
  AddSet("third", {-1, -2, -3});
  std::string prompt;
  term.Then([&] { prompt = RowPart(4, 9, 20); });  // at the chooser
  OpenLog();
  RunToTheEnd("c");
  EXPECT_EQ(prompt, "    Which set?      ");  // from window row 1, column 1
  const std::string log = CloseLogAndRead();
  EXPECT_NE(log.find("\n\nData set C - third                   \n\n\tMean = -2.000000\n\r"),
            std::string::npos)
      << log;
  // The question stays in sight above the block.
  EXPECT_EQ(screen_[1], Pad("    Which set? C"));
  EXPECT_EQ(screen_[4], Pad("   Data set C - third"));
  EXPECT_EQ(screen_[9], Pad("          %CV  = -50.000000"));
  EXPECT_EQ(screen_[12], Pad(" Press any key to continue:"));
}

TEST_F(SummaryStatisticsTest, EscInTheChooserClosesWithNothingLogged) {
  AddSet("first", {1, 2, 3});
  AddSet("second", {10, 20});
  OpenLog();
  term.Key(ui::kKeyEsc);
  EXPECT_NO_THROW(stats::summary_statistics_dialogue());
  EXPECT_EQ(ui::WindowDepth(), 0);
  EXPECT_EQ(LogBody(), "");
}

TEST_F(SummaryStatisticsTest, NoSetMeansNoWindow) {
  OpenLog();
  const std::string before = ScreenText();
  EXPECT_NO_THROW(stats::summary_statistics_dialogue());  // no wait: an empty script would throw
  EXPECT_EQ(ScreenText(), before);
  EXPECT_EQ(LogBody(), "");
}

// Fewer than two values: plain words instead of a division by zero, and the mean of one
// value.
TEST_F(SummaryStatisticsTest, FewerThanTwoValuesSayWhatCannotBeComputed) {
  struct Case {
    std::vector<double> values;
    std::string log;
    std::vector<std::string> rows;  // the interior; nothing has scrolled
  };
  const Case cases[] = {
      {{4.5},
       "\n\tMean = 4.500000\n\r"
       "\tNo S.D., SEM or %CV: they need at least two values.\n\tN = 1\n\n\r",
       {Pad(""), Pad(" A"), Pad(""), Pad(""), Pad("   Data set A - One value"), Pad(""),
        Pad("          Mean = 4.500000"), Pad("          No S.D., SEM or %CV: they need"),
        Pad("          at least two values."), Pad("          N = 1"), Pad(""),
        Pad(" Press any key to continue:"), Pad("")}},
      {{},
       "\n\tNo mean, S.D., SEM or %CV: the set has no values.\n\r\tN = 0\n\n\r",
       {Pad(""), Pad(" A"), Pad(""), Pad(""), Pad("   Data set A - One value"), Pad(""),
        Pad("          No mean, S.D., SEM or %CV: the"), Pad("          set has no values."),
        Pad("          N = 0"), Pad(""), Pad(" Press any key to continue:"), Pad(""), Pad("")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.size());
    workspace::reset_workspace();
    AddSet("One value", c.values);
    OpenLog();
    RunToTheEnd();
    EXPECT_EQ(LogBody(), "\n\nData set A - One value               \n" + c.log);
    EXPECT_EQ(screen_, c.rows);
  }
}

}  // namespace
