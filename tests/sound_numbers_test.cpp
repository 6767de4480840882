// One arithmetic rule and no infinity or NaN anywhere: data on large offsets, sums and
// results beyond the range of their precision, and typed numbers beyond it, across the
// procedures on the scripted terminal; the offset fits against values computed
// independently in exact arithmetic (tests/fixtures/offset_regression); the shorter form
// of a value too wide for its field.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/data_set_editor.h"
#include "stats/anova_dialogue.h"
#include "stats/frequency_distribution_dialogue.h"
#include "stats/frequency_distribution_math.h"
#include "stats/linear_regression_dialogue.h"
#include "stats/mann_whitney_dialogue.h"
#include "stats/prediction_math.h"
#include "stats/prediction_run.h"
#include "stats/linear_regression_math.h"
#include "stats/summary_statistics_dialogue.h"
#include "stats/t_test_dialogue.h"
#include "tests/editor_fixture.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/long_options.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace {

using Values = std::vector<double>;

// The word "inf" or "nan" (any case, as printf writes them: "inf", "-inf", "nan",
// "-nan", "INF"), not as part of a longer word.
bool HasNonFiniteWord(const std::string& text) {
  // A lowercase copy lets one pair of words cover "inf", "INF" and "NaN"; the text given stays as
  // it was.
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values, and the
  // screen can hold bytes above 127, such as \xfd.
  for (char ch : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* word : {"inf", "nan"}) {
    // A hit inside a longer word does not end the search, which goes on one character further. In
    // "information inf" the hit at 0 is dropped because an "o" follows, and the one at 12 counts.
    for (std::size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
      // Just letters join a hit to a longer word. A sign, a blank, a digit or a bracket beside it
      // leaves it a word, so "-nan" is found.
      const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
      // The size test comes first so that lower[at + 3] is not read past the end; a word that
      // closes the text counts as ended.
      const bool ends =
          at + 3 >= lower.size() || !std::isalpha(static_cast<unsigned char>(lower[at + 3]));
      if (starts && ends) return true;
    }
  }
  return false;
}

// The screen without the echo of the replies typed in keys (each ended by Return) after
// their prompts, which may show "inf" or "nan" as typed.
std::string WithoutEchoedReplies(std::string screen, const std::string& keys) {
  // The keys are cut at each Return. Menu letters typed without a Return stay in front of the
  // reply after them: "ABAY2nan,1,0.1\r" gives the one piece "ABAY2nan,1,0.1".
  std::vector<std::string> replies;
  std::istringstream lines(keys);
  for (std::string reply; std::getline(lines, reply, '\r');) replies.push_back(reply);
  for (const std::string prompt : {"? ", "Enter: ", "[op][cst] "}) {
    // Positions stay valid through the loop because an echo is replaced by as many blanks as it
    // had characters.
    for (std::size_t at = screen.find(prompt); at != std::string::npos;
         at = screen.find(prompt, at + 1)) {
      // The replies here hold no blank: the echo ends at the first.
      const std::size_t from = at + prompt.size();
      // With no blank or newline left, find_first_of gives npos, and the huge count that results
      // is cut by substr to the end of the screen.
      const std::string echo = screen.substr(from, screen.find_first_of(" \n", from) - from);
      for (const std::string& reply : replies) {
        // The echo need only be the tail of a piece, since menu letters may stand before it:
        // "nan,1,0.1" is the tail of "ABAY2nan,1,0.1". An empty echo is left out because it would
        // be the tail of every reply. A word after a prompt that nobody typed matches no piece and
        // stays, to be caught by HasNonFiniteWord.
        const bool typed = !echo.empty() && reply.size() >= echo.size() &&
                           reply.compare(reply.size() - echo.size(), echo.size(), echo) == 0;
        if (typed) screen.replace(from, echo.size(), echo.size(), ' ');
      }
    }
  }
  return screen;
}

// The checks of the whole document rest on this helper, so it is tried both ways: a helper that
// missed words would let every case below pass unseen.
TEST(NonFiniteWords, AreFoundOnlyAsWords) {
  EXPECT_TRUE(HasNonFiniteWord(" S.D. = inf\n"));
  EXPECT_TRUE(HasNonFiniteWord("  A  2e+200  -nan  -nan  3"));
  // Here the word is in capitals and ends the text, which exercises both the lowercase copy and
  // the test for the end of the string.
  EXPECT_TRUE(HasNonFiniteWord("x INF"));
  // "information", "infinite" and "nano" begin with one of the words but go on with a letter, so
  // the left side passes and the right side must refuse them.
  EXPECT_FALSE(HasNonFiniteWord("information, infinite, nano, Significance"));
}

// The second set of the U-test cases. Against three values that are all larger, its ranks are 1 to
// 9 with mean 5.0, and the others take 10, 11 and 12 with mean 11.0.
std::vector<double> OneToNine() { return {1, 2, 3, 4, 5, 6, 7, 8, 9}; }
// The values come by copy, so a literal list can be passed and shifted. Whole numbers and quarters
// near 1e9 are exact in double, so the shift itself loses nothing and the differences within a set
// stay those of the small numbers.
Values Offset(double offset, Values values) {
  for (double& v : values) v += offset;
  return values;
}

// One run of a procedure: the sets A, B, ..., the keys up to the point where the result
// (or the refusal) is on the screen, the keys after it (which end the procedure), and the
// exact texts the screen must hold there and the log at the end.
struct Case {
  // Names the case in failure messages, through SCOPED_TRACE.
  const char* what;
  void (*procedure)();
  // Run adds the sets in this order, and the letters in keys choose them by it: the first is A,
  // the second B.
  std::vector<Values> sets;
  // The split between the two strings decides when the screen is captured: after the last of keys
  // is taken and before the first of keys_after, which may clear the result away.
  std::string keys, keys_after;
  // Each text is looked for by itself anywhere in the screen or log, so blanks and line ends
  // inside it must match exactly, while the order of the list does not matter.
  std::vector<std::string> screen, log;
  // Any negative number leaves the bells unchecked; 0 would demand silence. Bells rung during
  // keys_after are not counted.
  int bells = -1;  // the bells rung, when checked
};

// This string must stay above kCases: both are built at run time, in the order they stand in the
// file, and the table joins this one into its keys.
const std::string kRegression = "ABA";  // X = A, Y = B, no weighting

// Expected figures can be checked by hand from the small numbers. X = 1 to 5 with Y = 2, 4, 5, 4,
// 5 has Sxy = 6, Sxx = 10 and Syy = 6, so b = 0.6 and r^2 = 36/60 = 0.6; a shift of 1e8 in X
// changes just a, to 4 - 0.6 * 100000003, about -6e+07. For the overflow rows, the square of 1e200
// is 1e400, beyond double's 1.8e308, and the square of 1e-200 falls to 0.
const Case kCases[] = {
    // ---- Offsets: the sums are formed on shifted or centred values.
    {"regression, X near 1e8", stats::linear_regression_dialogue,
     {Offset(1e8, {1, 2, 3, 4, 5}), {2, 4, 5, 4, 5}}, kRegression, "NN",
     {" Correlation  Coefficient  (r)  = 0.774597 ", "                           (r\xfd) = 0.6 ",
      " t-ratio = 2.12132    Degrees of Freedom (df) = 3",
      " Y-intercept (a) = -6e+07          SDa = 2.828e+07 ",
      " Slope       (b) = 0.6             SDb = 0.2828 "},
     {"\n\nCorrelation  Coefficient  (r)  = 0.774597 \n                         (r^2) = 0.6 \n",
      "Y-intercept (a) = -6e+07          SDa = 2.828e+07 \n",
      "Slope       (b) = 0.6             SDb = 0.2828    \n"}},
    {"regression, X near 1e9, statistical weighting", stats::linear_regression_dialogue,
     {Offset(1e9, {1, 2, 3, 4, 5}), {2, 4, 5, 4, 5}}, "ABC", "NN",
     {" Correlation  Coefficient  (r)  = 0.839181 ", " Slope       (b) = 0.70423 "},
     {"(r)  = 0.839181 ", "Slope       (b) = 0.70423         SDb = 0.5733    \n",
      "t-ratio = 2.67261 "}},
    {"regression, X near 1e9, instrumental weighting", stats::linear_regression_dialogue,
     {{1000000000.1, 1000000000.9, 1000000002.2, 1000000002.8, 1000000004.1, 1000000005.3,
       1000000005.9, 1000000007.2},
      {3.1, 4.8, 6.9, 8.2, 10.1, 12.8, 13.7, 16.4},
      {0.2, 0.3, 0.25, 0.4, 0.3, 0.5, 0.35, 0.6}},
     "ABBC", "NN",  // the exact values: tests/fixtures/offset_regression
     {" Correlation  Coefficient  (r)  = 0.999108 ",
      " Y-intercept (a) = -1.8208e+09     SDa = 5.073e+07 ",
      " Slope       (b) = 1.8208          SDb = 0.05073 "},
     {"Slope       (b) = 1.8208          SDb = 0.05073   \n\nWeighting = instrumental\n"}},
    {"t-test, values near 1e9", stats::t_test_dialogue,
     {Offset(1e9, {0.25, 0.5, 1.25}), Offset(1e9, {1.5, 1.75, 2.5, 2.0})}, "", " ",
     {"        t=3.56609     df=5     p<0.020"},  // as without the offset
     {"\n\tt=3.56609     df=5     p<0.020\n\r"}},
    {"ANOVA, values near 1e9", stats::anova_dialogue,
     {Offset(1e9, {1, 2, 3}), Offset(1e9, {4, 5, 6})}, "\r", " ",
     {" TREATMENTS   1            13.5          13.5             13.5",
      " ERROR        4              4             1"},
     {"TREATMENTS   1            13.5          13.5             13.5\nERROR        4              4"
      "             1\n"}},
    // Summary statistics keep their single precision, and its documented loss.
    {"summary, values near 1e6 (single precision, as documented)",
     stats::summary_statistics_dialogue, {{1000001, 1000002, 1000003}}, "", " ",
     {"          Mean = 1000002.000000", "          S.D. = 236.495239"},
     {"\tMean = 1000002.000000\n\r\tS.D. = 236.495239\n\tSEM  = 167.227386\n"}},

    // ---- Sums and results beyond the range of their precision.
    {"regression, X near 1e200", stats::linear_regression_dialogue,
     {{1e200, 2e200, 3e200}, {1, 2, 4}}, kRegression, "N",
     {" Correlation  Coefficient  (r)  = undefined (overflow) ",
      " Slope       (b) = undefined (overflow)"},
     {"Y-intercept (a) = undefined (overflow)\nSlope       (b) = undefined (overflow)\n"}},
    {"t-test, values near 1e200", stats::t_test_dialogue,
     {{1e200, 2e200, 3e200}, {4e200, 5e200, 6e200}}, "", " ",
     {"  A         2e+200      undefined      undefined        3",
      "  B         5e+200      undefined      undefined        3",
      "        t cannot be computed: the sums of squares are too",
      "        large for double precision (overflow)."},
     {" A         2e+200      undefined      undefined        3\n\r"
      " B         5e+200      undefined      undefined        3\n\r"
      "\n\tt cannot be computed: the sums of squares are too\n\r"
      "\tlarge for double precision (overflow).\n\r"}},
    {"t-test, differences near 1e-200", stats::t_test_dialogue,
     {{1e-200, 2e-200, 3e-200}, {4e-200, 5e-200, 6e-200}}, "", " ",
     {"  A         2e-200      undefined      undefined        3",
      "        t cannot be computed: the squares of the values are",
      "        too small for double precision (underflow)."},
     {"\n\tt cannot be computed: the squares of the values are\n\r"
      "\ttoo small for double precision (underflow).\n\r"}},
    {"t-test, t beyond single range", stats::t_test_dialogue,
     {{0, 1e-150, 2e-150}, {1e300, 1e300}}, "", " ",
     {"  A         1e-150         1e-150      7.07e-151        3",
      "  B         1e+300              0              0        2",
      "        t cannot be computed: t is too large for single",
      "        precision (overflow)."},
     {"\n\tt cannot be computed: t is too large for single\n\r\tprecision (overflow).\n\r"}},
    {"t-test, a sum of values beyond double range", stats::t_test_dialogue,
     {{1.5e308, 1.5e308}, {1, 2}}, "", " ",
     {"  A       1.5e+308              0              0        2",
      "        t cannot be computed: t is too large for single"},
     {" A       1.5e+308              0              0        2\n\r"}},
    {"ANOVA, values near 1e200", stats::anova_dialogue,
     {{1e200, 2e200, 3e200}, {4e200, 5e200, 6e200}}, "\r", " ",
     {" TREATMENTS   1       undefined     undefined        undefined",
      " ERROR        4      undefined     undefined",
      " TOTAL        5      undefined",
      " F is undefined: the sums of squares are too large (overflow)."},
     {"TREATMENTS   1       undefined     undefined        undefined"
      "\nERROR        4      undefined     undefined\n",
      "TOTAL        5      undefined\n"
      "\nF is undefined: the sums of squares are too large (overflow).\n\n"}},
    {"ANOVA, differences near 1e-200", stats::anova_dialogue,
     {{1e-200, 2e-200, 3e-200}, {4e-200, 5e-200, 6e-200}}, "\r", " ",
     {" TREATMENTS   1       undefined     undefined        undefined",
      " F is undefined: the squares of the values are too small (underflow)."},
     {"\nF is undefined: the squares of the values are too small (underflow).\n\n"}},
    {"summary, squares beyond single range", stats::summary_statistics_dialogue,
     {{1e20, 2e20, 3e20}}, "", " ",
     {"          Mean = 2e+20 ", "          S.D. = undefined (overflow)",
      "          SEM  = undefined (overflow)", "          %CV  = undefined (overflow)",
      "          N = 3"},
     {"\n\tMean = 200000004008175468544.000000\n\r"
      "\tS.D. = undefined (overflow)\n\tSEM  = undefined (overflow)\n"
      "\t%CV  = undefined (overflow)\n\tN = 3\n\n\r"}},
    {"summary, a value beyond single range", stats::summary_statistics_dialogue,
     {{1, 1e39, 2}}, "", " ",
     {"          Mean = undefined (overflow)", "          %CV  = undefined (overflow)"},
     {"\n\tMean = undefined (overflow)\n\r\tS.D. = undefined (overflow)\n"}},
    {"summary, %CV of a mean near 0", stats::summary_statistics_dialogue,
     {{1, -1, 1e-40}}, "", " ",
     {"          Mean = 0.000000", "          S.D. = 1.000000",
      "          %CV  = undefined (overflow)"},
     {"\tS.D. = 1.000000\n\tSEM  = 0.707107\n\t%CV  = undefined (overflow)\n\tN = 3\n"}},
    {"U-test, values beyond single range", stats::mann_whitney_dialogue,
     {{1e39, 2e39, 3e39}, OneToNine()}, "AB", " ",
     {" A          3        11.0            undefined (overflow)",
      " B          9         5.0               5.000"},
     {"A          3        11.0            undefined (overflow)\n"}},
    {"U-test, a median near the top of single range", stats::mann_whitney_dialogue,
     {{3e38, 3.4e38}, OneToNine()}, "AB", " ",
     {" A          2        10.5             3.2e+38"},
     {"A          2        10.5            319999997882106000342768204040254783488.000\n"}},
    {"frequency, a value beyond single range", stats::frequency_distribution_dialogue,
     {{1, 2, 3, 1e39}}, "", "1\r0\r10\r ",
     {"  Data range from 1 to 1e+39"},
     {"      10.000      3\t", "Number of values above range= 1\n\r"}},
    {"frequency, a limit far below 0", stats::frequency_distribution_dialogue,
     {{1, 2, 3}}, "2\r-3e38\r-1e30\r10\r", " ",
     {"       -1e+30      0 ", "       10.000      3 "},
     {"-1000000015047466219876688855040.000      0\t\n\r"}},

    // ---- Typed numbers beyond single range are told in words and asked for again.
    {"frequency, a limit typed as 1e39, inf or nan", stats::frequency_distribution_dialogue,
     {{1, 2, 3}}, "2\r0\r1e39\rinf\rnan\r2\r", "10\r ",
     {" 2? 1e39 ", " That number is out of range.", " 2? inf ", " That number is out of range.",
      " 2? nan ", " That is not a number.", " 2? 2 ", " 3? "},
     {"       2.000      1\t", "      10.000      2\t"}, 3},
    {"frequency, a bin count beyond int", stats::frequency_distribution_dialogue,
     {{1, 2, 3}}, "99999999999999999999\r4294967297\r", "1\r0\r10\r ",
     {" Number of bins (max 20)? 99999999999999999999 ",
      " Number of bins (max 20)? 4294967297 ", " Number of bins (max 20)? "},
     {"      10.000      3\t"}, 2},
    // Told, with the bell, and asked again on the same row: one mistyped number does not
    // end the run.
    {"prediction, 1e39 is out of range and asked again", stats::linear_regression_dialogue,
     {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}}, kRegression + "Y1" "2\r" "1e39\r", "3\r\rN",
     {"  Enter: 2                          2            3.4", "  Enter:  ",
      "  That number is out of range."},
     {"\n   1)               2              2                 3.4"
      "\n   2)               3              3                   4\n\n"}},
    {"prediction, nan is no number and asked again", stats::linear_regression_dialogue,
     {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}}, kRegression + "Y1" "2\r" "nan\r", "\rN",
     {"  That is not a number."}, {"\n   1)               2              2                 3.4\n\n"}},
    {"prediction, inf is out of range and asked again", stats::linear_regression_dialogue,
     {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}}, kRegression + "Y1" "2\r" "-inf,*2\r", "\rN",
     {"  That number is out of range."},
     {"\n   1)               2              2                 3.4\n\n"}},
    {"prediction, X beyond single range from a Y near it", stats::linear_regression_dialogue,
     {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}}, kRegression + "Y3" "3e38\r", "\rN",
     {"  Enter: 3e38                   3e+38   undefined (overflow)"},
     {"\n   1)            3e38          3e+38        undefined (overflow)"}},
    {"prediction, a constant that takes X beyond single range", stats::linear_regression_dialogue,
     {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}}, kRegression + "Y1" "2,/1e-40\r", "\rN",
     {"  Enter: 2,/1e-40           undefined   undefined (overflow)"},
     {"\n   1)        2,/1e-40      undefined        undefined (overflow)"}},
    {"prediction, a range near the top of single range", stats::linear_regression_dialogue,
     {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}}, kRegression + "Y4" "3e38,3.4e38,1e37\r", "N",
     {"   1)        3e+38        undefined (overflow)",
      "   5)      3.4e+38        undefined (overflow)"},
     {"\n Parameters: beg: 3e+38, end: 3.4e+38, inc: 1e+37",
      "\n   1)        3e+38        undefined (overflow)"
      "\n   2)      3.1e+38        undefined (overflow)"}},
    {"prediction, a range from nan, to 1e39 or by a constant of inf",
     stats::linear_regression_dialogue, {{1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}},
     kRegression + "Y2" "nan,1,0.1\r" "0,1e39,1\r" "0,5,1,*inf\r", "0,1,1\rN",
     {" BEG is not a number", " END is out of range", " CST is out of range"},
     {"\n Parameters: beg: 0, end: 1, inc: 1",
      "\n   1)            0                 2.2\n   2)            1                 2.8\n\n"}},
};

// What one case showed: the screen at its last reply, the bells rung by then, the log.
struct Outcome {
  std::string screen;
  int bells = 0;
  // Read after the procedure has returned, so unlike the screen and the bells it also covers what
  // keys_after brought about.
  std::string log;
};

// Gives the table-driven tests one shared way to play a case. Run does the checks that hold for
// any case (no exception, all keys used, all windows closed) and hands back what was shown; the
// tests judge the texts.
class SoundNumbers : public testsupport::KitTest {
 protected:
  // Runs the case's procedure on fresh sets with a fresh log.
  Outcome Run(const Case& c) {
    // The tests call Run for many cases within one fixture set-up, so the state left by the case
    // before must be cleared here, before its own sets are added.
    workspace::reset_workspace();
    ui::InitVideo();
    OpenLog();
    // All sets bear the same name, so a case can tell them apart by their order alone.
    for (const Values& values : c.sets) AddSet("S", values);
    Outcome out;
    // The terminal's count runs on from case to case; the difference gives the bells of this one.
    const int bells_before = term.beeps();
    // The whole script is laid down before the procedure starts, and the capture runs in the midst
    // of it, when the keys before it are used up. The lambda holds references to locals, which is
    // sound because the procedure is called below, while they still live.
    term.Type(c.keys)
        .Then([&] {
          out.screen = ScreenText();
          out.bells = term.beeps() - bells_before;
        })
        .Type(c.keys_after);
    EXPECT_NO_THROW(c.procedure());
    // Keys left over mean that the procedure ended sooner than the script expected, perhaps before
    // the capture, in which case out.screen is empty.
    EXPECT_EQ(term.remaining(), 0u);
    // Every window opened on the way, including those around a refusal, must have been closed
    // again.
    EXPECT_EQ(ui::WindowDepth(), 0);
    out.log = CloseLogAndRead();
    return out;
  }
};

TEST_F(SoundNumbers, OverflowAndOffsetCasesAcrossTheProcedures) {
  InstallTableFile();
  for (const Case& c : kCases) {
    // One test walks the whole table, so without this a failure would not tell which case it came
    // from.
    SCOPED_TRACE(c.what);
    const Outcome out = Run(c);
    // EXPECT rather than ASSERT lets the remaining texts and cases run after a miss. The search
    // starts from the top for each text, so a sentence listed twice is met by one occurrence; the
    // number of refusals is tested by the bells.
    for (const std::string& text : c.screen) {
      EXPECT_NE(out.screen.find(text), std::string::npos) << '"' << text << "\"\n" << out.screen;
    }
    for (const std::string& text : c.log) {
      EXPECT_NE(out.log.find(text), std::string::npos) << '"' << text << "\"\n" << out.log;
    }
    if (c.bells >= 0) {
      EXPECT_EQ(out.bells, c.bells);
    }
    // Just c.keys is passed, because the screen was captured before keys_after was typed.
    EXPECT_FALSE(HasNonFiniteWord(WithoutEchoedReplies(out.screen, c.keys))) << out.screen;
    // The log gets no such filter: even where "nan" or "inf" was typed and refused, neither word
    // may reach it.
    EXPECT_FALSE(HasNonFiniteWord(out.log)) << out.log;
  }
}

// The same cases with the exact figures of --exact after each block: the distributions
// get NaN and infinite figures from such data, and neither an exception nor a non-finite
// word may come of it.
TEST_F(SoundNumbers, ExactFiguresOfTheSameCasesStayFinite) {
  InstallTableFile();
  // The switch is set outside Run and holds for the whole table. The screen and log texts of the
  // cases are not compared here, but the checks inside Run still apply, so the same keys must
  // carry each procedure to its end with the exact figures on.
  workspace::set_exact_figures_wanted(true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Outcome out = Run(c);
    EXPECT_FALSE(HasNonFiniteWord(out.log)) << out.log;
  }
  // Put back by hand, as the setting would otherwise outlast this test and change the logs of
  // later ones in the same process.
  workspace::set_exact_figures_wanted(false);
}

// ---- The offset fits against exact arithmetic (make_expected.py, beside the fixture).

struct Expected {
  std::string name;
  // Stays at no weighting unless the case has a "weighting" line.
  stats::Weighting weighting = stats::Weighting::kNone;
  // An empty sd means that the case has no standard deviations; the test then passes a null
  // pointer to fit_line.
  Values x, y, sd;
  double a = 0, b = 0, sda = 0, sdb = 0, r = 0, t = 0;
};

// Reads what is left of the line after its key. A lone "-" stands for an empty list and adds
// nothing.
Values ReadValues(std::istringstream& words) {
  Values values;
  for (std::string word; words >> word;) {
    if (word != "-") values.push_back(std::strtod(word.c_str(), nullptr));
  }
  return values;
}

// Turns the fixture into records: a "case" line opens one, and the lines after it, each a key and
// its values, fill the newest until the next "case".
std::vector<Expected> ReadExpected() {
  std::ifstream in(std::string(VARNEX_SOURCE_DIR) +
                   "/tests/fixtures/offset_regression/expected.txt");
  // ASSERT cannot be used in a function that returns a value. A missing file therefore gives an
  // empty list, and the caller's check for four cases stops the test.
  EXPECT_TRUE(in) << "fixture missing";
  std::vector<Expected> cases;
  for (std::string line; std::getline(in, line);) {
    // The test for an empty line must come first, as it guards the look at the first character.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "case") {
      cases.emplace_back();
      // Skips "case" and the blank after it, so a name may itself hold blanks. The word has to
      // start in the first column for the count of 5 to be right.
      cases.back().name = line.substr(5);
      continue;
    }
    // Anything before the first "case" is skipped, since back() on an empty vector is undefined.
    // "end" carries no data: the next "case" is what closes a record.
    if (cases.empty() || key == "end") continue;
    Expected& e = cases.back();
    double value = 0;
    if (key == "x") {
      e.x = ReadValues(words);
    } else if (key == "y") {
      e.y = ReadValues(words);
    } else if (key == "sd") {
      e.sd = ReadValues(words);
    } else if (key == "weighting") {
      int w = 1;
      words >> w;
      // The number in the file is the enumerator's own value, so renumbering stats::Weighting
      // would call for a new fixture.
      e.weighting = static_cast<stats::Weighting>(w);
    } else {
      std::string text;
      words >> text;
      value = std::strtod(text.c_str(), nullptr);
      // A key that is none of these six is passed over without a word.
      if (key == "a") e.a = value;
      if (key == "b") e.b = value;
      if (key == "sda") e.sda = value;
      if (key == "sdb") e.sdb = value;
      if (key == "r") e.r = value;
      if (key == "t") e.t = value;
    }
  }
  return cases;
}

TEST(OffsetRegression, AgreesWithExactArithmeticUnderEveryWeighting) {
  const std::vector<Expected> cases = ReadExpected();
  // Without this check an empty or shortened fixture would let the loop below pass with little or
  // nothing compared.
  ASSERT_EQ(cases.size(), 4u);
  // Indexed by the weighting's value, so that value must lie in 0 to 3.
  bool weightings[4] = {};
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.name);
    // Fatal, because fit_line gets a single count, taken from x, for both arrays.
    ASSERT_EQ(e.x.size(), e.y.size());
    weightings[static_cast<int>(e.weighting)] = true;
    stats::RegressionFit fit;
    fit.weighting = e.weighting;
    stats::fit_line(fit, e.x.data(), e.y.data(), e.sd.empty() ? nullptr : e.sd.data(),
                    static_cast<int>(e.x.size()));
    // Fatal as well: the figures compared below mean nothing when the fit calls them undefined.
    ASSERT_TRUE(fit.line_defined() && fit.sd_defined() && fit.r_defined());
    // The centred sums lose nothing to the offset: every result to about 15 digits (the
    // plain sums got no digit right, or nothing at all, for these data).
    EXPECT_NEAR(fit.a, e.a, 1e-13 * std::fabs(e.a));
    // The tolerance is relative, and fabs keeps it positive for a negative figure. A slope of
    // 1.8208 may be off by about 1.8e-13, an intercept of -1.8208e+09 by about 1.8e-4.
    EXPECT_NEAR(fit.b, e.b, 1e-13 * std::fabs(e.b));
    EXPECT_NEAR(fit.sda, e.sda, 1e-13 * e.sda);
    EXPECT_NEAR(fit.sdb, e.sdb, 1e-13 * e.sdb);
    // An absolute tolerance will do here, since r lies between -1 and 1.
    EXPECT_NEAR(fit.r, e.r, 1e-14);
    // The tolerance is formed without fabs, so the fixture's t must be positive.
    EXPECT_NEAR(fit.t, e.t, 1e-6 * e.t);  // single precision
  }
  // Four cases alone would not prove that each of the three weightings was tried; this does.
  EXPECT_TRUE(weightings[1] && weightings[2] && weightings[3]);
}

// ---- Reply parsing: a number beyond the range of its type is no number.

TEST(NumberReplies, BinQuestionsRefuseNumbersBeyondTheirRange) {
  EXPECT_EQ(stats::take_bin_count("12"), 12);
  EXPECT_EQ(stats::take_bin_count("  -3x"), -3);  // as "%d" reads it
  EXPECT_EQ(stats::take_bin_count("21"), 21);     // the caller refuses more than 20
  // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a believable bin count, so it must
  // be refused and not wrapped. A lone "+" has no digits and is no number either.
  for (const char* line : {"", "abc", "+", "99999999999999999999", "4294967297",
                           "-99999999999999999999"}) {
    EXPECT_FALSE(stats::take_bin_count(line)) << line;
  }
  EXPECT_EQ(stats::take_limit("2.5"), 2.5f);
  // Close to the edge but inside it: the largest single-precision number is about 3.4028e38.
  EXPECT_EQ(stats::take_limit(" -3.4e38"), -3.4e38f);
  for (const char* line : {"", "x", "1e39", "-1e39", "inf", "-INF", "nan", "infinity"}) {
    EXPECT_FALSE(stats::take_limit(line)) << line;
  }
}

// A range item or an individual value or constant that is not finite in single precision
// refuses the line (naming the range item) and changes nothing kept.
TEST(NumberReplies, PredictionRefusesANumberThatIsNotFinite) {
  // bad_item counts the parts of the line from 1: beg, end, inc, the operator, cst. A bad constant
  // is therefore item 5, and 0 means that none was refused.
  struct RangeCase {
    const char* line;
    stats::RangeCheck check;
    int bad_item;
  } ranges[] = {
      {"nan,1,0.1", stats::RangeCheck::kNotANumber, 1},
      {"0,inf,1", stats::RangeCheck::kOutOfRange, 2},
      {"0,1e39,1", stats::RangeCheck::kOutOfRange, 2},
      {"0,1,-1e39", stats::RangeCheck::kOutOfRange, 3},
      {"0,5,1,*1e39", stats::RangeCheck::kOutOfRange, 5},
      {"0,5,1,/nan", stats::RangeCheck::kNotANumber, 5},
      {"3e38,3.4e38,1e37", stats::RangeCheck::kAccepted, 0},
  };
  for (const RangeCase& c : ranges) {
    // The values kept beforehand differ from those in the lines, so an overwritten one shows. In
    // "0,inf,1" the leading 0 is a good number, yet beg must still be 7 after the refusal.
    stats::RangeReply reply{7, 8, 1, '*', 3};
    EXPECT_EQ(stats::take_range_line(c.line, reply), c.check) << c.line;
    EXPECT_EQ(reply.bad_item, c.bad_item) << c.line;
    if (c.check != stats::RangeCheck::kAccepted) {
      EXPECT_EQ(reply.beg, 7.0f) << c.line;
      EXPECT_EQ(reply.cst, 3.0f) << c.line;
    }
  }
  // Item 2 must be named END and item 5 CST, and the words end with the bell.
  EXPECT_EQ(stats::range_refusal_words(stats::RangeCheck::kOutOfRange, 2),
            " END is out of range \n\a");
  EXPECT_EQ(stats::range_refusal_words(stats::RangeCheck::kNotANumber, 5),
            " CST is not a number \n\a");

  struct EntryCase {
    const char* line;
    stats::EntryOutcome outcome;
  } entries[] = {
      {"inf", stats::EntryOutcome::kOutOfRange},   {"1e39", stats::EntryOutcome::kOutOfRange},
      {"-1e39", stats::EntryOutcome::kOutOfRange}, {"-inf,*2", stats::EntryOutcome::kOutOfRange},
      {"nan", stats::EntryOutcome::kNotANumber},   {"5,*nan", stats::EntryOutcome::kNotANumber},
      {"5,*1e39", stats::EntryOutcome::kOutOfRange},
  };
  for (const EntryCase& c : entries) {
    // Both are set afresh for each line. In "5,*nan" the 5 can be read, but with a bad constant
    // beside it the value must stay 7.
    float value = 7.0f;
    stats::Adjustment adj{'*', 2.0f};
    EXPECT_EQ(stats::take_individual_line(c.line, value, adj), c.outcome) << c.line;
    EXPECT_EQ(value, 7.0f) << c.line;
    EXPECT_EQ(adj.cst, 2.0f) << c.line;
  }
}

// ---- A value too wide for its field.

TEST(NumberField, PartFormatWhenItFitsElseTheShortestG) {
  EXPECT_EQ(ui::FitNumber("%14.3f", 1.5, 14, 14), "         1.500");
  // Exactly 14 characters, the longest result that still keeps the given format.
  EXPECT_EQ(ui::FitNumber("%14.3f", 9999999999.999, 14, 14), "9999999999.999");
  // In the given format this takes 49 digits and 4 more characters, 53 in all, so the short form
  // is used and padded on the left to 14.
  EXPECT_EQ(ui::FitNumber("%14.3f", 1e48, 14, 14), "         1e+48");
  EXPECT_EQ(ui::FitNumber("%14.3f", -1.2345678e300, 14, 14), " -1.23457e+300");
  // "-1.23457e+300" has 13 characters; in a field of 12 one digit is given up and the last is
  // rounded, 1.23457 to 1.2346.
  EXPECT_EQ(ui::FitNumber("%14.3f", -1.2345678e300, 12, 12), "-1.2346e+300");
  // "%f" would need 28 characters here, 2 more than the 26 allowed. With no fourth argument the
  // result is not padded.
  EXPECT_EQ(ui::FitNumber("%f", 2.0000000400817547e20, 26), "2e+20");
  EXPECT_EQ(ui::FitNumber("%f", 1234.5, 26), "1234.500000");
}

// Adds nothing to the editor fixture; it gives the test below a suite name of its own.
class WideValueInTheEditor : public editortest::EditorTest {};

TEST_F(WideValueInTheEditor, KeepsToItsCell) {
  // One value to a row. The script moves down one row and types 1e48 over the 2, so the second row
  // shows a typed value and the rest show stored ones.
  AddSet("E", {1, 2, 3, -1e9, 123456789.5, -1.2345678e10, 3.4e38f, 98765432109.0});
  std::vector<std::string> cells;
  term.Key(ui::kKeyDown)
      .Type("1e48\r")
      .Then([&] {
        // Two columns for each of eight rows, so the cell at (row, col) lands in cells[2 * row +
        // col]: the set's own values have the even indices, the column beside them the odd ones.
        for (int row = 0; row < 8; ++row) {
          for (int col = 0; col < 2; ++col) cells.push_back(Cell(row, col));
        }
      })
      .Type("Q")
      .Type("Y");
  OpenLog();
  Edit(editor::EditMode::kOld);
  // Fatal, since the lines below index the vector, and it would be empty had the capture not run.
  ASSERT_EQ(cells.size(), 16u);
  EXPECT_EQ(cells[0], "         1.000");
  EXPECT_EQ(cells[2], "         1e+48");  // was 53 characters over four cells
  EXPECT_EQ(cells[3], "         0.000");  // the neighbour keeps its value
  // "-1000000000.000" is 15 characters: the value's digits without the decimals, or as
  // many of them as the cell holds.
  EXPECT_EQ(cells[6], "   -1000000000");
  // 13 characters, one fewer than the cell holds.
  EXPECT_EQ(cells[8], " 123456789.500");  // fits: the cell's own format
  EXPECT_EQ(cells[10], "  -12345678000");  // was -1.23457e+10
  EXPECT_EQ(cells[12], "3.39999995e+38");  // the single-precision 3.4e38, nine digits
  // With its decimals this would be 15 characters, one too many; the 11 digits alone fit.
  EXPECT_EQ(cells[14], "   98765432109");
}

}  // namespace
