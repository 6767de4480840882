// Prediction from a fitted line: reply parsing and range checks, the single-precision
// arithmetic, and the range and individual dialogues on the scripted terminal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/linear_regression_dialogue.h"
#include "stats/prediction_math.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/regression_fixture.h"
#include "ui/kit.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace {

using stats::Adjustment;
using stats::EntryOutcome;
using stats::PredictMode;
using stats::RangeCheck;
using stats::RangeReply;

// The worked example's line: a = 2.2, b = 0.6.
stats::RegressionFit ExampleFit() {
  // Only the intercept and the slope are filled in, since the predictions use nothing else: Y
  // given X is b * X + a, so X = 5 gives 0.6 * 5 + 2.2 = 5.2.
  stats::RegressionFit fit;
  fit.a = 2.2;
  fit.b = 0.6;
  return fit;
}

// The cases sit on both sides of each limit. 0,9999,1 is exactly the 10000 rows allowed, while
// 0,10000,1 would be 10001. An increment of zero or less is reported as the beg/end error, but
// 3,3,1 passes that check and fails on its increment, because 1 is more than the span of 0.
TEST(PredictionMath, RangeReplies) {
  struct Case {
    const char* line;
    RangeCheck check;
    int rows;  // when accepted
  } cases[] = {
      {"0,10,1", RangeCheck::kAccepted, 11},
      {"0,1,0.1", RangeCheck::kAccepted, 10},  // the running value passes 1 at 1.0000001
      {"1, 5, 1", RangeCheck::kAccepted, 5},   // %f skips blanks before a number
      {"0,9999,1", RangeCheck::kAccepted, 10000},
      {"0,10,0", RangeCheck::kBegNotBelowEnd, 0},
      {"5,1,1", RangeCheck::kBegNotBelowEnd, 0},
      {"0,10,-1", RangeCheck::kBegNotBelowEnd, 0},
      {"0,10,20", RangeCheck::kIncTooLarge, 0},
      {"3,3,1", RangeCheck::kIncTooLarge, 0},
      {"", RangeCheck::kTooFewItems, 0},
      {"   ", RangeCheck::kTooFewItems, 0},
      {"1,5", RangeCheck::kTooFewItems, 0},
      {"1 ,5,1", RangeCheck::kTooFewItems, 0},  // the comma must follow the number
      {"abc", RangeCheck::kTooFewItems, 0},
      {"1,5,1,x5", RangeCheck::kBadOperator, 0},
      {"1,5,1, 2", RangeCheck::kBadOperator, 0},  // %c takes the blank
      {"1,5,1,*0", RangeCheck::kZeroConstant, 0},
      {"1,5,1,/", RangeCheck::kZeroConstant, 0},  // the constant keeps its 0
      {"0,10000,1", RangeCheck::kTooManyRows, 0},
      {"0,100000,0.001", RangeCheck::kTooManyRows, 0},
      {"16777216,16777300,1", RangeCheck::kNeverEnds, 0},  // 2^24 + 1 rounds back to 2^24
  };
  for (const Case& c : cases) {
    // A fresh reply for each line: an operator and constant taken from one line stay in the reply
    // for the next, so a shared one would let the cases affect each other.
    RangeReply reply;
    EXPECT_EQ(stats::take_range_line(c.line, reply), c.check) << '"' << c.line << '"';
    if (c.check == RangeCheck::kAccepted) {
      // The rows are counted by generating them, not by dividing the span by the increment; for
      // 0,1,0.1 the division suggests 11 rows where the running sum gives 10.
      std::vector<float> values =
          stats::range_values(reply.beg, reply.end, reply.inc, stats::kMaxRangeRows, nullptr);
      EXPECT_EQ(values.size(), static_cast<std::size_t>(c.rows)) << c.line;
    }
    // Both refusals put the operator back to +, so after 1,5,1,*0 the * does not carry over to the
    // next line.
    if (c.check == RangeCheck::kBadOperator || c.check == RangeCheck::kZeroConstant) {
      EXPECT_EQ(reply.op, '+') << c.line;
    }
    // After a bad operator the constant must be back at 0 as well: the 5 of 1,5,1,x5 is not kept.
    if (c.check == RangeCheck::kBadOperator) {
      EXPECT_EQ(reply.cst, 0.0f) << c.line;
    }
  }
}

// Ten single-precision additions of 0.1 reach 1.0000001, which is past the end, so 1 itself is not
// a row. Computing each value as index times increment would round 10 * 0.1f to exactly 1 and give
// an eleventh row.
TEST(PredictionMath, RangeIsAdvancedByRepeatedSingleAddition) {
  // Starts as true so that the check below shows range_values really writes the flag, not just
  // leaves it alone.
  bool stalled = true;
  std::vector<float> values = stats::range_values(0.0f, 1.0f, 0.1f, 100, &stalled);
  ASSERT_EQ(values.size(), 10u);
  EXPECT_FALSE(stalled);
  float v = 0.0f;
  for (float value : values) {
    // Exact equality is intended: the loop repeats the same float additions, so a change in
    // precision or in the order of the arithmetic shows up here.
    EXPECT_EQ(value, v);
    v += 0.1f;
  }
  EXPECT_EQ(v, 1.0000001f);  // the eleventh value, just past end
}

// The operator and constant are stored before the increment is judged. 1,5,9,*3 is refused because
// 9 is more than 5 - 1 = 4, yet its * and 3 remain and apply to the next line, which names no
// operator.
TEST(PredictionMath, RefusedRangeLinesKeepTheirOperator) {
  RangeReply reply;
  EXPECT_EQ(stats::take_range_line("1,5,9,*3", reply), RangeCheck::kIncTooLarge);
  EXPECT_EQ(stats::take_range_line("1,5,1", reply), RangeCheck::kAccepted);
  EXPECT_EQ(reply.op, '*');
  EXPECT_EQ(reply.cst, 3.0f);

  // A bad operator is the opposite case: it resets the pair to + and 0, so the next plain line
  // leaves X unchanged.
  RangeReply reset;
  EXPECT_EQ(stats::take_range_line("1,5,1,x5", reset), RangeCheck::kBadOperator);
  EXPECT_EQ(stats::take_range_line("1,5,1", reset), RangeCheck::kAccepted);
  EXPECT_EQ(reset.op, '+');
  EXPECT_EQ(reset.cst, 0.0f);
}

// Each operator is reduced to an addition or a multiplication by first converting its constant: -1
// becomes adding -1, so 5 gives 4, and /2 becomes multiplying by 0.5, so 5 gives 2.5.
TEST(PredictionMath, OperatorsAdjustTheGivenValue) {
  struct Case {
    char op;
    float cst, value, adjusted;
  } cases[] = {
      {'+', 0.0f, 3.0f, 3.0f},  {'+', 1.5f, 3.0f, 4.5f}, {'-', 1.0f, 5.0f, 4.0f},
      {'*', 2.0f, 5.0f, 10.0f}, {'/', 2.0f, 5.0f, 2.5f},
  };
  for (const Case& c : cases) {
    Adjustment adj{c.op, stats::adjusted_constant(c.op, c.cst)};
    EXPECT_EQ(stats::adjust_given(c.value, adj), c.adjusted) << c.op << c.cst;
  }
  // The reciprocal is taken in double precision and rounded once to float; the expected value is
  // built in the same way so that it can be compared exactly.
  EXPECT_EQ(stats::adjusted_constant('/', 3.0f), static_cast<float>(1.0 / 3.0f));
}

// The order of the steps matters, because each starts from the operator and constant the previous
// ones left. After 5,-2 the constant held is -2, so a plain 7 gives 5; 7,- then turns it to +2 and
// gives 9. After the reset, 7,/4 gives 7 * 0.25 = 1.75 and predicts 1.75 * 0.6 + 2.2 = 3.25.
TEST(PredictionMath, IndividualSequenceKeepsOperatorAndConstant) {
  struct Step {
    const char* line;
    EntryOutcome outcome;
    float given, predicted;
  } steps[] = {
      {"5", EntryOutcome::kAccepted, 5.0f, 5.2f},
      {"5,*2", EntryOutcome::kAccepted, 10.0f, 8.2f},
      {"3", EntryOutcome::kAccepted, 6.0f, 5.8f},  // * and 2 still apply
      {"5,-2", EntryOutcome::kAccepted, 3.0f, 4.0f},
      {"7", EntryOutcome::kAccepted, 5.0f, 5.2f},
      {"7,-", EntryOutcome::kAccepted, 9.0f, 7.6f},  // the kept -2 negated again
      {"7,x3", EntryOutcome::kRejected, 0, 0},
      {"7", EntryOutcome::kAccepted, 7.0f, 6.4f},  // the rejection reset op and cst
      {"7,*", EntryOutcome::kRejected, 0, 0},      // * with the constant 0
      {"7,/4", EntryOutcome::kAccepted, 1.75f, 3.25f},
      {"", EntryOutcome::kQuit, 0, 0},
      {"   ", EntryOutcome::kQuit, 0, 0},
      {"abc", EntryOutcome::kQuit, 0, 0},
  };
  const stats::RegressionFit fit = ExampleFit();
  // Declared outside the loop on purpose: value and adj carry over from one entry to the next, as
  // they do in a sequence of replies.
  float value = 0.0f;
  Adjustment adj;
  for (const Step& s : steps) {
    EntryOutcome outcome = stats::take_individual_line(s.line, value, adj);
    EXPECT_EQ(outcome, s.outcome) << s.line;
    // A refusal clears what earlier entries had set. That is why the 7,* step finds the constant 0
    // and is refused in turn.
    if (outcome == EntryOutcome::kRejected) {
      EXPECT_EQ(adj.op, '+') << s.line;
      EXPECT_EQ(adj.cst, 0.0f) << s.line;
    }
    // Refused and quitting replies yield no number to predict from, so the rest applies to
    // accepted entries alone.
    if (outcome != EntryOutcome::kAccepted) continue;
    float g = stats::adjust_given(value, adj);
    EXPECT_EQ(g, s.given) << s.line;
    // The prediction is worked out in double precision and rounded to float once at the end, so it
    // must match this expression exactly, not just closely.
    EXPECT_EQ(stats::predict_value(PredictMode::kYGivenXIndividual, fit, g),
              static_cast<float>(s.given * 0.6 + 2.2))
        << s.line;
    // Ties the result to the decimal figures in the table as well; those are not exact in binary,
    // hence the tolerance.
    EXPECT_NEAR(*stats::predict_value(PredictMode::kYGivenXIndividual, fit, g), s.predicted,
                1e-5)
        << s.line;
  }
}

// The line is solved for X: (5 - 2.2) / 0.6 = 4.6667, shown as 4.667 with four significant digits.
TEST(PredictionMath, XGivenY) {
  stats::RegressionFit fit = ExampleFit();
  std::optional<float> x = stats::predict_value(PredictMode::kXGivenYIndividual, fit, 5.0f);
  ASSERT_TRUE(x);
  char text[32];
  std::snprintf(text, sizeof text, "%12.4g", *x);
  EXPECT_STREQ(text, "       4.667");
  // With a slope of 0 no single X belongs to a given Y, and the division would be by zero, so the
  // result is empty. Y given X still exists: it is the intercept.
  fit.b = 0.0;
  EXPECT_FALSE(stats::predict_value(PredictMode::kXGivenYRange, fit, 5.0f));
  EXPECT_TRUE(stats::predict_value(PredictMode::kYGivenXRange, fit, 5.0f));
}

// ---------------------------------------------------------------------------------------
// The dialogues, inside a regression of DOSE on RESPONSE.

const std::vector<double> kDose = {1, 2, 3, 4, 5};
// With kDose the means are 3 and 4, the products of deviations sum to 6 and the squared X
// deviations to 10, so b = 6 / 10 = 0.6 and a = 4 - 0.6 * 3 = 2.2.
const std::vector<double> kResponse = {2, 4, 5, 4, 5};  // the worked example: a = 2.2, b = 0.6

// A test calls Begin, then RunUntilWait to look at the screen where the script runs out, or
// RunToEnd to finish the dialogue. PredictionLog comes last because it closes the log; another
// Begin is needed before anything more can be run and read.
class PredictionDialogue : public testsupport::RegressionTest {
 protected:
  // The sets and the log are left to Begin, since one test may run several regressions and each
  // needs its own.
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
  }
  // A fresh start: a new log and screen, the two sets, and the keys that choose X = A,
  // Y = B and no weighting, followed by keys.
  void Begin(const std::string& keys, const std::vector<double>& y = kResponse) {
    // Sets from an earlier Begin have to go first, or the new ones would not be A and B and the
    // typed letters would choose the wrong data.
    workspace::reset_workspace();
    ui::InitVideo();
    // A run that was examined only on the screen leaves its log open, as the first half of
    // IndividualSequence does, so it is closed before a new one is opened.
    if (workspace::results_log_open()) workspace::close_results_log();
    OpenLog();
    // The order gives the letters: DOSE is added first and becomes A, RESPONSE becomes B.
    AddSet("DOSE", kDose);
    AddSet("RESPONSE", y);
    // The first A and the B pick X and Y; the last A picks the menu item for no weighting.
    term.Type("ABA").Type(keys);
  }
  // The log after the regression block.
  std::string PredictionLog() {
    // The log is closed before it is read, so this can be called once for each Begin.
    std::string log = CloseLogAndRead();
    const std::string block_end = "\nWeighting = none\n\n\n";
    std::size_t end = log.find(block_end);
    EXPECT_NE(end, std::string::npos);
    // If the end of the regression block is missing the test has already failed, and the whole log
    // is returned so that the failure message shows what was written.
    return end == std::string::npos ? log : log.substr(end + block_end.size());
  }
};

// Y accepts the offer to predict, and the script ends at the mode menu. Positions are written as
// the window's origin plus an offset; the four items stand on every second row, from offset 6 to
// 12.
TEST_F(PredictionDialogue, ModeWindow) {
  Begin("Y");
  RunUntilWait();
  EXPECT_EQ(RowPart(8, 36, 35).find("[ PREDICT X or Y ]"), 8u);
  EXPECT_EQ(RowPart(9 + 1, 38, 26), " You may predict: a Range ");
  EXPECT_EQ(RowPart(9 + 2, 37, 26), "  or Individual values:   ");
  EXPECT_EQ(RowPart(9 + 6, 37 + 2, 26), "(1) Y given X (Individual)");
  EXPECT_EQ(RowPart(9 + 8, 37 + 2, 26), "(2) Y given X (Range)     ");
  EXPECT_EQ(RowPart(9 + 10, 37 + 2, 26), "(3) X given Y (Individual)");
  EXPECT_EQ(RowPart(9 + 12, 37 + 2, 26), "(4) X given Y (Range)     ");
  EXPECT_EQ(Attr(9 + 6, 39), 0x70u);  // the bar on item 1
  // Column 39 holds the opening bracket, so column 40 is the 2 of "(2)", the key that picks the
  // item; the bracket after it has the ordinary item colour.
  EXPECT_EQ(Attr(9 + 8, 40), 0x2Eu);  // a quick-select character
  EXPECT_EQ(Attr(9 + 8, 41), 0x2Fu);
  EXPECT_EQ(Attr(9 + 1, 37), 0x6Fu);  // the window's own attribute
}

TEST_F(PredictionDialogue, RangeWithMultiplier) {
  // Y accepts the prediction, 2 picks Y given X over a range, and the final N declines the export
  // question.
  Begin("Y2" "1,5,1,*2\r" "N");
  RunToEnd();
  // The parameters are logged as typed, while the X column holds the values after the operator:
  // beg 1 becomes 1 * 2 = 2, and 0.6 * 2 + 2.2 = 3.4.
  EXPECT_EQ(PredictionLog(),
            "\n Predicted Y Values Over a Range of X values"
            "\n Parameters: beg: 1, end: 5, inc: 1"
            "\n constant applied to X: (X * 2)"
            "\n\n       Given X value     Predicted Y value\n"
            "       -------------     -----------------"
            "\n   1)            2                 3.4"
            "\n   2)            4                 4.6"
            "\n   3)            6                 5.8"
            "\n   4)            8                   7"
            "\n   5)           10                 8.2"
            "\n\n");
}

TEST_F(PredictionDialogue, RangeScreenLines) {
  Begin("Y2" "0,10,1\r");
  RunUntilWait();  // at the export question
  // Eleven rows and three line ends scrolled the window up by one row.
  EXPECT_EQ(WindowRow(2), "          X value       Predicted Y value");
  EXPECT_EQ(WindowRow(5), "   1)            0                 2.2");
  EXPECT_EQ(WindowRow(15), "  11)           10                 8.2");
  EXPECT_EQ(WindowRow(16), "");
  // Only the question itself is compared; what follows it on the row is left out.
  EXPECT_EQ(WindowRow(17).substr(0, 49), "  Save data in ASCII format for Harvard Graphics?");
}

// The log shows the constant as it was typed, not the reciprocal or negated value used in the
// arithmetic: /2 is logged as (X / 2) although X is multiplied by 0.5. A line without an operator
// is logged as (X + 0).
TEST_F(PredictionDialogue, RangeOperatorsAndLoggedConstant) {
  struct Case {
    const char* line;
    const char* constant_line;
    const char* first_row;
  } cases[] = {
      {"1,5,1,/2", "\n constant applied to X: (X / 2)", "\n   1)          0.5                 2.5"},
      {"1,5,1,-1", "\n constant applied to X: (X - 1)", "\n   1)            0                 2.2"},
      {"1,5,1", "\n constant applied to X: (X + 0)", "\n   1)            1                 2.8"},
  };
  for (const Case& c : cases) {
    Begin("Y2" + std::string(c.line) + "\r" + "N");
    RunToEnd();
    std::string log = PredictionLog();
    EXPECT_NE(log.find(c.constant_line), std::string::npos) << log;
    EXPECT_NE(log.find(c.first_row), std::string::npos) << log;
    // Row 5 present and row 6 absent together show that the operator does not change the number of
    // rows: the range runs over X as typed.
    EXPECT_NE(log.find("\n   5)"), std::string::npos) << log;
    EXPECT_EQ(log.find("\n   6)"), std::string::npos) << log;
  }
}

TEST_F(PredictionDialogue, RangeOfTenthsGivesTenRows) {
  Begin("Y2" "0,1,0.1\r" "N");
  RunToEnd();
  std::string log = PredictionLog();
  // The last row is the tenth, 0.9; the next running value is 1.0000001 and lies beyond the end.
  EXPECT_NE(log.find("\n  10)          0.9"), std::string::npos) << log;
  EXPECT_EQ(log.find("\n  11)"), std::string::npos) << log;
}

TEST_F(PredictionDialogue, RefusedRangesSayWhy) {
  struct Case {
    const char* line;
    const char* message;
    int bells;
  } cases[] = {
      {"1,5", " First three items (beg,end,inc) must be entered", 1},
      {"0,10,20", " INC is too large", 1},
      {"5,1,1", " BEG must be less than END, INC>0.0", 1},
      {"1,5,1,x5", " OP invalid, must be: +,-,*,/", 0},
      {"1,5,1,*0", " CST must be non-zero for multipication or division", 1},
      {"0,100000,0.001", " Range would give more than 10000 rows", 1},
      {"16777216,16777300,1", " INC is too small, the range would never end", 1},
  };
  for (const Case& c : cases) {
    Begin("Y2" + std::string(c.line) + "\r");
    // The terminal's count runs on through all the cases, so each one is measured from its own
    // start.
    int bells_before = term.beeps();
    // The script holds one reply, so the run can stop here only because the dialogue wants
    // another.
    RunUntilWait();  // asked again
    EXPECT_NE(ScreenText().find(c.message), std::string::npos) << c.line << "\n" << ScreenText();
    EXPECT_EQ(term.beeps() - bells_before, c.bells) << c.line;
    // The first and last places of the prompt differ only if it stands on the screen twice, which
    // shows that the question was put again.
    EXPECT_NE(ScreenText().rfind(" Enter range for X: begin,end,inc,[op][cst]"),
              ScreenText().find(" Enter range for X: begin,end,inc,[op][cst]"))
        << c.line << "\n" << ScreenText();
    // A refused range leaves no trace in the log: the heading is written only once a range is
    // accepted.
    EXPECT_EQ(PredictionLog(), "") << c.line;
  }
}

// A reply longer than its 25 characters is refused as too long and asked again, not
// cut: cut, 1,5,1,*200000000000000000000 would be the constant 2e17.
TEST_F(PredictionDialogue, RepliesLongerThan25CharactersAreRefused) {
  std::string screen;
  Begin("Y2" "1,5,1,*200000000000000000000\r");
  // The screen is copied at the wait after the refusal, before the good reply moves the dialogue
  // on. The run then finishes normally with the shorter line.
  term.Then([&] { screen = ScreenText(); }).Type("1,5,1,*2\r" "N");
  RunToEnd();
  EXPECT_NE(screen.find(" The reply is too long "), std::string::npos) << screen;
  EXPECT_EQ(term.beeps(), 4);  // the 3 keys past the field, and the refusal
  EXPECT_NE(PredictionLog().find("\n constant applied to X: (X * 2)"), std::string::npos);

  Begin("Y1" "12345678901234567890123456789\r");
  term.Then([&] { screen = ScreenText(); }).Type("\r" "N");
  RunToEnd();
  EXPECT_NE(screen.find(" That reply is too long."), std::string::npos) << screen;
  // The refused entry is neither logged nor numbered; the empty reply after it ends the entries
  // with no rows.
  EXPECT_EQ(PredictionLog().find("\n   1) "), std::string::npos);
}

TEST_F(PredictionDialogue, RefusedLineKeepsItsOperatorForTheNext) {
  // The increment 9 is refused, but *3 stays in force for 1,5,1, so the first row is 1 * 3 = 3
  // with 0.6 * 3 + 2.2 = 4.
  Begin("Y2" "1,5,9,*3\r" "1,5,1\r" "N");
  RunToEnd();
  std::string log = PredictionLog();
  EXPECT_NE(log.find("\n constant applied to X: (X * 3)"), std::string::npos) << log;
  EXPECT_NE(log.find("\n   1)            3                   4"), std::string::npos) << log;
}

// The same replies are run twice: once stopping at the seventh entry to check the screen, and once
// to the end to read the log. Both show the reply as typed beside the adjusted value, so a plain 3
// stands next to 6 while *2 is still in force.
TEST_F(PredictionDialogue, IndividualSequence) {
  const std::string replies = "5\r" "5,*2\r" "3\r" "5,-2\r" "7\r" "7,-\r";
  Begin("Y1" + replies);
  RunUntilWait();  // the seventh entry is asked for
  EXPECT_EQ(WindowRow(1), " Enter: X value,[op][cst]  or  <return> to quit");
  EXPECT_EQ(WindowRow(3), "           Input string         X value   Predicted Y value");
  EXPECT_EQ(WindowRow(4), "         ...............");
  EXPECT_EQ(WindowRow(5), "  Enter: 5                          5            5.2");
  EXPECT_EQ(WindowRow(6), "  Enter: 5,*2                      10            8.2");
  EXPECT_EQ(WindowRow(7), "  Enter: 3                          6            5.8");
  EXPECT_EQ(WindowRow(8), "  Enter: 5,-2                       3              4");
  EXPECT_EQ(WindowRow(9), "  Enter: 7                          5            5.2");
  EXPECT_EQ(WindowRow(10), "  Enter: 7,-                        9            7.6");
  EXPECT_EQ(WindowRow(11), "  Enter:");

  Begin("Y1" + replies + "\r" + "N");
  RunToEnd();
  EXPECT_EQ(PredictionLog(),
            "\n\n Predicted Values for Y, Given a Value of X"
            "\n\n        Input String        X value        Predicted Y value\n"
            "      ---------------     -----------      -----------------"
            "\n   1)               5              5                 5.2"
            "\n   2)            5,*2             10                 8.2"
            "\n   3)               3              6                 5.8"
            "\n   4)            5,-2              3                   4"
            "\n   5)               7              5                 5.2"
            "\n   6)             7,-              9                 7.6"
            "\n\n");
}

// An empty reply, blanks and text that is not a number all end the entries without an error. The
// log still has the heading, with no rows under it.
TEST_F(PredictionDialogue, RepliesThatEndIndividualMode) {
  for (const char* reply : {"\r", "   \r", "abc\r"}) {
    Begin(std::string("Y1") + reply);
    RunUntilWait();  // at the export question
    EXPECT_EQ(WindowRow(17).substr(0, 49), "  Save data in ASCII format for Harvard Graphics?")
        << reply;
    EXPECT_EQ(PredictionLog(),
              "\n\n Predicted Values for Y, Given a Value of X"
              "\n\n        Input String        X value        Predicted Y value\n"
              "      ---------------     -----------      -----------------\n\n")
        << reply;
  }
}

// An unknown operator, a zero constant and a / whose constant is still the initial 0 are all
// refused. Each sounds one bell, unlike range entry, where an unknown operator is silent.
TEST_F(PredictionDialogue, RejectedEntryBeepsAndAsksOnTheSameRow) {
  for (const char* reply : {"5,x2\r", "5,*0\r", "5,/\r"}) {
    Begin(std::string("Y1") + reply);
    int bells_before = term.beeps();
    RunUntilWait();
    EXPECT_EQ(term.beeps() - bells_before, 1) << reply;
    EXPECT_EQ(WindowRow(5), "  Enter:") << reply;  // the refused reply is cleared away
    EXPECT_EQ(WindowRow(6), "") << reply;
  }
}

TEST_F(PredictionDialogue, XGivenY) {
  Begin("Y3" "5\r");
  RunUntilWait();
  EXPECT_EQ(WindowRow(1), " Enter: Y value,[op][cst]  or  <return> to quit");
  EXPECT_EQ(WindowRow(3), "           Input string         Y value   Predicted X value");
  EXPECT_EQ(WindowRow(5), "  Enter: 5                          5          4.667");
}

// Thirteen entries fill window rows 5 to 17, so the pause falls on row 18. The last one gives 13 *
// 0.6 + 2.2 = 10.
TEST_F(PredictionDialogue, PagesHoldThirteenEntries) {
  std::string thirteen;
  for (int i = 1; i <= 13; ++i) thirteen += std::to_string(i) + "\r";
  Begin("Y1" + thirteen);
  RunUntilWait();  // at the pause
  EXPECT_EQ(WindowRow(17), "  Enter: 13                        13             10");
  EXPECT_EQ(WindowRow(18), " press return...");

  // Keys other than Return do not end the pause.
  Begin("Y1" + thirteen + "xy ");
  // The x, y and blank typed before this must be swallowed by the pause; if one ended it, the
  // leftovers would become part of the next entry and 14 would not be read as typed.
  term.Key(ui::kKeyEnter).Type("14\r");
  RunUntilWait();  // the fifteenth entry is asked for
  EXPECT_EQ(WindowRow(4), "         ...............");
  // The new page starts again at the first entry row, below the same headings, and the rows under
  // it are empty.
  EXPECT_EQ(WindowRow(5), "  Enter: 14                        14           10.6");
  EXPECT_EQ(WindowRow(6), "  Enter:");
  EXPECT_EQ(WindowRow(7), "");
  EXPECT_EQ(WindowRow(18), "");
  std::string log = PredictionLog();
  // Paging concerns the screen alone: in the log, row 14 follows row 13 directly and the numbering
  // goes on.
  EXPECT_NE(log.find("\n  13)              13             13                  10"
                     "\n  14)              14             14                10.6"),
            std::string::npos)
      << log;
}

// The pause is a plain wait for Return: F1 opens no help there.
TEST_F(PredictionDialogue, F1ShowsNoHelpAtThePause) {
  std::string thirteen;
  for (int i = 1; i <= 13; ++i) thirteen += std::to_string(i) + "\r";
  Begin("Y1" + thirteen);
  // Help is really installed and tied to F1, so a missing help window below is due to the pause
  // and not to there being nothing to show.
  InstallHelpFile();
  ASSERT_EQ(ui::DefineHelp({"VARNEX2.HLP", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, nullptr}), 0);
  std::string at_pause;
  // The copy is made at the wait that follows F1, which is where a help window would be standing.
  term.Key(ui::kKeyF1).Then([&] { at_pause = ScreenText(); }).Key(ui::kKeyEnter).Type("14\r");
  RunUntilWait();
  EXPECT_EQ(at_pause.find("[ Help ]"), std::string::npos) << at_pause;
  EXPECT_NE(at_pause.find(" press return..."), std::string::npos) << at_pause;
  EXPECT_EQ(WindowRow(5), "  Enter: 14                        14           10.6");
}

// Equal Y values give a slope of 0 and an intercept of 4. X given Y then reports the flat line in
// place of a number, in both individual and range mode, and carries on.
TEST_F(PredictionDialogue, FlatLineCannotGiveX) {
  const std::vector<double> flat = {4, 4, 4, 4, 4};
  Begin("Y3" "5\r", flat);
  RunUntilWait();
  EXPECT_EQ(WindowRow(5), "  Enter: 5                          5   line is flat");

  struct Case {
    std::string keys;
    const char* rows;
  } cases[] = {
      {"Y3" "5\r" "\r" "N", "\n   1)               5              5        line is flat\n\n"},
      {"Y4" "1,2,1\r" "N", "\n   1)            1        line is flat"
                           "\n   2)            2        line is flat\n\n"},
      {"Y2" "1,2,1\r" "N", "\n   1)            1                   4"},  // Y is still given
  };
  for (const Case& c : cases) {
    Begin(c.keys, flat);
    RunToEnd();
    std::string log = CloseLogAndRead();
    EXPECT_NE(log.find(c.rows), std::string::npos) << log;
  }
}

// Escape at the question, Escape in the mode menu and a plain N all lead to the same place: no
// prediction is made or logged, and the dialogue goes on to the export question.
TEST_F(PredictionDialogue, EscapeGoesOnToTheExportQuestion) {
  struct Case {
    const char* where;
    std::string keys;
  } cases[] = {{"question", "\x1b"}, {"mode menu", "Y\x1b"}, {"answer N", "N"}};
  for (const Case& c : cases) {
    Begin(c.keys);
    RunUntilWait();
    EXPECT_EQ(WindowRow(17).substr(0, 49), "  Save data in ASCII format for Harvard Graphics?")
        << c.where;
    EXPECT_EQ(WindowRow(15), " Weighting = none") << c.where;  // the results stay shown
    EXPECT_EQ(ui::WindowDepth(), 1) << c.where;                  // the mode window is closed
    EXPECT_EQ(PredictionLog(), "") << c.where;
  }
}

}  // namespace
