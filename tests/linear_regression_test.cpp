// Linear regression: the arithmetic of the fit, and the whole procedure on the scripted
// terminal (dialogue, results log block, screen block, undefined results).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/linear_regression_dialogue.h"
#include "stats/linear_regression_math.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/regression_fixture.h"
#include "ui/kit.h"
#include "workspace/data_path.h"
#include "workspace/results_csv.h"
#include "workspace/workspace.h"

namespace {

using stats::RegressionFit;
using stats::Undefined;
using stats::Weighting;

// Checks linear regression at two levels. The RegressionMath tests pass vectors straight to the
// fit and compare sums, coefficients and the reasons why a value is undefined. The
// RegressionProcedure tests store data sets in the workspace, queue the keystrokes of the
// dialogue, run it and compare window rows and log text. Sets are lettered in the order they are
// added, so a script such as ABA depends on that order. RunUntilWait stops at a wait the script
// cannot answer; a second run starts from the first question, after InitVideo has reset the
// screen.
const std::vector<double> kDose = {1, 2, 3, 4, 5};
const std::vector<double> kResponse = {2, 4, 5, 4, 5};

// The pair count comes from x, so y, and sd when given, must hold at least as many values. An
// empty sd is passed as a null pointer, which suits the weightings that do not use deviations.
RegressionFit Fit(Weighting weighting, const std::vector<double>& x, const std::vector<double>& y,
                  const std::vector<double>& sd = {}, stats::RegressionSums* sums = nullptr) {
  RegressionFit fit;
  fit.weighting = weighting;
  stats::fit_line(fit, x.data(), y.data(), sd.empty() ? nullptr : sd.data(),
                  static_cast<int>(x.size()), sums);
  return fit;
}

// Comparing printed text checks the digits a user would see and ignores differences in the last
// bits. The result must fit in 63 characters.
std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

TEST(RegressionMath, WorkedExampleWithoutWeighting) {
  stats::RegressionSums s;
  RegressionFit fit = Fit(Weighting::kNone, kDose, kResponse, {}, &s);
  EXPECT_EQ(s.s, 5);
  EXPECT_EQ(s.sx, 15);
  EXPECT_EQ(s.sy, 20);
  EXPECT_EQ(s.sxx, 55);
  EXPECT_EQ(s.sxy, 66);
  EXPECT_EQ(s.syy, 86);
  ASSERT_TRUE(fit.line_defined() && fit.sd_defined() && fit.r_defined());
  // From the sums, the denominator is 5*55 - 15*15 = 50. The slope is (5*66 - 15*20)/50 = 0.6 and
  // the intercept (20 - 0.6*15)/5 = 2.2.
  EXPECT_DOUBLE_EQ(fit.a, 2.2);
  EXPECT_DOUBLE_EQ(fit.b, 0.6);
  EXPECT_EQ(fit.df, 3);
  EXPECT_EQ(Printed("%-10.4g", fit.sda), "0.9381    ");
  EXPECT_EQ(Printed("%-10.4g", fit.sdb), "0.2828    ");
  // The residuals -0.8, 0.6, 1, -0.6 and -0.2 have squares adding up to 2.4; divided by 3 degrees
  // of freedom that is the 0.8 used here.
  EXPECT_NEAR(fit.sda, std::sqrt(0.8 * 55 / 50), 1e-14);
  EXPECT_EQ(Printed("%g", fit.r), "0.774597");
  // r squared is 30*30/(50*30) = 0.6. It equals the slope in this example because the X,Y and Y,Y
  // terms both come to 30.
  EXPECT_EQ(Printed("%g", fit.r * fit.r), "0.6");
  EXPECT_EQ(Printed("%g", fit.t), "2.12132");
  // t is kept as a float, so the expected value needs the same narrowing before an exact
  // comparison.
  EXPECT_EQ(fit.t, static_cast<float>(fit.r * std::sqrt(3.0) / std::sqrt(1 - fit.r * fit.r)));
  EXPECT_TRUE(stats::needs_t_lookup(fit));
}

TEST(RegressionMath, WorkedExampleWithStatisticalWeighting) {
  // The weights are 1/Y: 0.5, 0.25, 0.2, 0.25 and 0.2, with sum 1.4. The weighted denominator is
  // 1.4*12.3 - 3.6*3.6 = 4.26, which gives b = 3/4.26 and a = 7.5/4.26.
  RegressionFit fit = Fit(Weighting::kStatistical, kDose, kResponse);
  EXPECT_EQ(Printed("%.5g", fit.a), "1.7606");
  EXPECT_EQ(Printed("%.5g", fit.b), "0.70423");
  // With weights the deviations come from the weights alone, not from the residuals: SDa is
  // sqrt(12.3/4.26) and SDb is sqrt(1.4/4.26).
  EXPECT_EQ(Printed("%.4g", fit.sda), "1.699");
  EXPECT_EQ(Printed("%.4g", fit.sdb), "0.5733");
  EXPECT_EQ(Printed("%g", fit.r), "0.839181");
  EXPECT_EQ(Printed("%g", fit.t), "2.67261");
}

// Statistical weight is 1/|Y|, with 1 for Y = 0 to avoid dividing by zero. Instrumental weight is
// 1/SD squared, so the sign of the SD drops out: -0.5 gives 4.
TEST(RegressionMath, PairWeights) {
  struct Case {
    Weighting weighting;
    double y, sd, weight;
  } cases[] = {
      {Weighting::kNone, 7.0, 0.0, 1.0},          {Weighting::kStatistical, 0.0, 0.0, 1.0},
      {Weighting::kStatistical, -4.0, 0.0, 0.25}, {Weighting::kStatistical, 5.0, 0.0, 0.2},
      {Weighting::kInstrumental, 9.0, 2.0, 0.25}, {Weighting::kInstrumental, 9.0, -0.5, 4.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stats::pair_weight(c.weighting, c.y, c.sd), c.weight)
        << static_cast<int>(c.weighting) << " y=" << c.y << " sd=" << c.sd;
  }
}

// NIST's Norris data (observed, lower difficulty) against the certified results.
TEST(RegressionMath, NorrisCertifiedValues) {
  std::ifstream in(std::string(VARNEX_REFERENCE_DIR) + "/nist/Norris.dat");
  ASSERT_TRUE(in) << "reference file missing";
  std::string line;
  // The first 60 lines are the file's text header; the numbers start after them.
  for (int i = 0; i < 60 && std::getline(in, line); ++i) {
  }
  std::vector<double> x, y;
  double yi, xi;
  // The file gives Y before X in each row, so the reading order must not be swapped.
  while (in >> yi >> xi) {
    y.push_back(yi);
    x.push_back(xi);
  }
  // Stops the test when the header skip or the parsing went wrong, before the certified values are
  // compared with a fit of other data.
  ASSERT_EQ(x.size(), 36u);
  RegressionFit fit = Fit(Weighting::kNone, x, y);
  EXPECT_NEAR(fit.a, -0.262323073774029, 1e-9);
  EXPECT_NEAR(fit.b, 1.00211681802045, 1e-12);
  EXPECT_NEAR(fit.sda, 0.232818234301152, 1e-9);
  EXPECT_NEAR(fit.sdb, 0.429796848199937E-03, 1e-12);
  EXPECT_NEAR(fit.r * fit.r, 0.999993745883712, 1e-12);
}

TEST(RegressionMath, WhatCannotBeComputedIsMarked) {
  struct Case {
    const char* name;
    Weighting weighting;
    std::vector<double> x, y, sd;
    // The three reasons are separate because one part can fail alone: a flat Y loses just r, and
    // two unweighted pairs lose just the deviations, as their df is 0.
    Undefined line, sd_reason, r;
    // 99999 stands for the infinite t of r = 1. t is 0 when r is undefined, and also when r is
    // rounded just below 1 with df 0, since sqrt(df) is then 0.
    float t;
  } cases[] = {
      {"no pairs", Weighting::kNone, {}, {}, {}, Undefined::kTooFewPairs,
       Undefined::kTooFewPairs, Undefined::kTooFewPairs, 0.0f},
      {"one pair", Weighting::kNone, {3}, {4}, {}, Undefined::kTooFewPairs,
       Undefined::kTooFewPairs, Undefined::kTooFewPairs, 0.0f},
      {"all X equal", Weighting::kNone, {2, 2, 2}, {1, 5, 3}, {}, Undefined::kXNoSpread,
       Undefined::kXNoSpread, Undefined::kXNoSpread, 0.0f},
      {"all X equal (0.1, not exact)", Weighting::kStatistical, {0.1, 0.1, 0.1}, {1, 5, 3}, {},
       Undefined::kXNoSpread, Undefined::kXNoSpread, Undefined::kXNoSpread, 0.0f},
      {"an SD of 0", Weighting::kInstrumental, kDose, kResponse, {1, 1, 0, 1, 1},
       Undefined::kZeroSd, Undefined::kZeroSd, Undefined::kZeroSd, 0.0f},
      {"Y without spread", Weighting::kNone, kDose, {3, 3, 3, 3, 3}, {}, Undefined::kDefined,
       Undefined::kDefined, Undefined::kYNoSpread, 0.0f},
      {"two pairs, no weighting", Weighting::kNone, {1, 2}, {2, 4}, {}, Undefined::kDefined,
       Undefined::kDfBelowOne, Undefined::kDefined, 99999.0f},
      // Two pairs lie on a line, |r| = 1; the centred sums of these round it just below.
      {"two pairs, r rounded below 1", Weighting::kNone, {-4.0, -9.4}, {2.7, 0.7}, {},
       Undefined::kDefined, Undefined::kDfBelowOne, Undefined::kDefined, 0.0f},
      {"two pairs, statistical", Weighting::kStatistical, {1, 2}, {2, 4}, {},
       Undefined::kDefined, Undefined::kDefined, Undefined::kDefined, 99999.0f},
      // An exact line whose residual sum rounding leaves at about -1.4e-14: no scatter.
      {"negative residual sum", Weighting::kNone, {-1.9, 3.3, -2.7}, {-3.05, 4.75, -4.25}, {},
       Undefined::kDefined, Undefined::kDefined, Undefined::kDefined, 99999.0f},
      {"same set as X and Y", Weighting::kNone, kDose, kDose, {}, Undefined::kDefined,
       Undefined::kDefined, Undefined::kDefined, 99999.0f},
      {"overflowing sums", Weighting::kNone, {1e200, 2e200, 3e200}, {1, 2, 4}, {},
       Undefined::kOverflow, Undefined::kOverflow, Undefined::kOverflow, 0.0f},
  };
  for (const Case& c : cases) {
    RegressionFit fit = Fit(c.weighting, c.x, c.y, c.sd);
    EXPECT_EQ(fit.line_undefined, c.line) << c.name;
    EXPECT_EQ(fit.sd_undefined, c.sd_reason) << c.name;
    EXPECT_EQ(fit.r_undefined, c.r) << c.name;
    EXPECT_EQ(fit.t, c.t) << c.name;
    // df is the pair count minus 2 even when nothing could be fitted, so no pairs give -2.
    EXPECT_EQ(fit.df, static_cast<int>(c.x.size()) - 2) << c.name;
    // Undefined values must still be finite. In the overflow case 1e200 squared exceeds the range
    // of a double, and no infinity or NaN may stay in the fit.
    for (double v : {fit.a, fit.b, fit.sda, fit.sdb, fit.r}) {
      EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
    // A defined r is not enough for the table: two pairs have df 0 and must not be looked up, even
    // with t at 99999.
    EXPECT_EQ(stats::needs_t_lookup(fit), fit.r_defined() && fit.df >= 1) << c.name;
  }
}

// A flat Y leaves a perfect horizontal line. These zeros are real results, unlike r, whose formula
// would divide by the spread of Y.
TEST(RegressionMath, FlatYGivesZeroSlopeAndZeroDeviations) {
  RegressionFit fit = Fit(Weighting::kNone, kDose, {3, 3, 3, 3, 3});
  EXPECT_EQ(fit.a, 3.0);
  EXPECT_EQ(fit.b, 0.0);
  EXPECT_EQ(fit.sda, 0.0);
  EXPECT_EQ(fit.sdb, 0.0);
}

// ---------------------------------------------------------------------------------------
// The procedure.

class RegressionProcedure : public testsupport::RegressionTest {};

// The log pads set names to 24 columns. A longer name would make the unsigned subtraction wrap, so
// names passed here must be at most 24 characters.
std::string Pad24(const std::string& name) { return name + std::string(24 - name.size(), ' '); }

// Builds the head of the log block for X = set A named DOSE and Y = set B named RESPONSE; the
// caller supplies the text from the pair count onward. Tests with other names or letters search
// the log for single lines instead.
std::string ExpectedBlock(const std::string& pairs_to_weighting) {
  return "\n\nResults of linear regression and correlation.\n"
         "------------------------------------------------\n\n"
         "CORRELATION ANALYSIS\n\n"
         "Independent variable (X)=SET A - " + Pad24("DOSE") + "\n"
         "Dependent   variable (Y)=SET B - " + Pad24("RESPONSE") + "\n" + pairs_to_weighting;
}

TEST_F(RegressionProcedure, WorkedExampleLogBlockAndScreenBlock) {
  InstallTableFile();
  OpenLog();
  AddSet("DOSE", kDose);
  AddSet("RESPONSE", kResponse);
  term.Type("ABA");  // X = A, Y = B, no weighting; the prediction question waits
  RunUntilWait();

  EXPECT_EQ(WindowRow(0), "");
  EXPECT_EQ(WindowRow(1), " CORRELATION ANALYSIS");
  EXPECT_EQ(WindowRow(2), " Independent variable (X)=SET A - DOSE");
  EXPECT_EQ(WindowRow(3), " Dependent   variable (Y)=SET B - RESPONSE");
  EXPECT_EQ(WindowRow(4), "");
  EXPECT_EQ(WindowRow(5), " Number of X,Y pairs = 5");
  EXPECT_EQ(WindowRow(6), " Correlation  Coefficient  (r)  = 0.774597");
  // The screen shows the square as one special character, while the log below spells it r^2.
  EXPECT_EQ(WindowRow(7), "                           (r\xfd) = 0.6");
  EXPECT_EQ(WindowRow(8), "");
  EXPECT_EQ(WindowRow(9), " t-ratio = 2.12132    Degrees of Freedom (df) = 3");
  EXPECT_EQ(WindowRow(10), " Not significant.");
  EXPECT_EQ(WindowRow(11), " LINEAR REGRESSION ANALYSIS: (y=a + bx)");
  EXPECT_EQ(WindowRow(12), " Y-intercept (a) = 2.2             SDa = 0.9381");
  EXPECT_EQ(WindowRow(13), " Slope       (b) = 0.6             SDb = 0.2828");
  EXPECT_EQ(WindowRow(14), "");
  EXPECT_EQ(WindowRow(15), " Weighting = none");
  EXPECT_EQ(WindowRow(16), "");
  EXPECT_EQ(WindowRow(17).substr(0, 42), "  Use regression predict values of X or Y?");
  // The window's interior starts at screen row 3, column 7, hence the offsets. The answers share
  // the row with the question, which is why the line above compares just its first 42 characters.
  EXPECT_EQ(RowPart(3 + 17, 7 + 50, 3), "N Y");
  EXPECT_EQ(Attr(3 + 17, 7 + 50), 0x70u);  // the bar starts on N
  EXPECT_EQ(RowPart(2, 6 + 20, 28), "[ VARNEX Linear Regression ]");

  // The run is still waiting at the prediction question, so this also shows that the block is
  // logged before that question is answered. The blanks after the deviations are field padding and
  // belong to the expected text.
  EXPECT_EQ(LogBody(), ExpectedBlock("\nNumber of X,Y pairs = 5"
                                     "\n\nCorrelation  Coefficient  (r)  = 0.774597 "
                                     "\n                         (r^2) = 0.6 \n\n"
                                     "t-ratio = 2.12132    Degrees of Freedom (df) = 3    Not significant.\n\n"
                                     "LINEAR REGRESSION ANALYSIS: (y=a + bx)\n\n"
                                     "Y-intercept (a) = 2.2             SDa = 0.9381    \n"
                                     "Slope       (b) = 0.6             SDb = 0.2828    \n"
                                     "\nWeighting = none\n\n\n"));
}

// Where no level is reached the results file's level column says 0, as the t-test's does.
TEST_F(RegressionProcedure, NotSignificantIsLevelZeroInTheResultsFile) {
  InstallTableFile();
  OpenLog();
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv((dir / "results.csv").string(), &error)) << error;
  AddSet("DOSE", kDose);
  AddSet("RESPONSE", kResponse);
  // The two N answers decline the prediction and the export, which lets the procedure run to its
  // end.
  term.Type("ABANN");
  RunToEnd();
  // The file is closed before it is read back, so that no buffered row can be missing.
  ASSERT_TRUE(workspace::close_results_csv());
  const std::string rows = testsupport::ReadFileBytes(dir / "results.csv");
  // The leading newline ties the match to the start of a row. After t and df come two empty fields
  // and then the level, 0.
  EXPECT_NE(rows.find("\nregression,A B,t of r,2.12132,3,,,0,"), std::string::npos) << rows;
}

TEST_F(RegressionProcedure, StatisticalWeightingLogBlock) {
  InstallTableFile();
  OpenLog();
  AddSet("DOSE", kDose);
  AddSet("RESPONSE", kResponse);
  // C picks statistical weighting. The expected numbers are those of the weighted example in the
  // arithmetic tests.
  term.Type("ABCNN");
  RunToEnd();
  EXPECT_EQ(LogBody(), ExpectedBlock("\nNumber of X,Y pairs = 5"
                                     "\n\nCorrelation  Coefficient  (r)  = 0.839181 "
                                     "\n                         (r^2) = 0.704225 \n\n"
                                     "t-ratio = 2.67261    Degrees of Freedom (df) = 3    Not significant.\n\n"
                                     "LINEAR REGRESSION ANALYSIS: (y=a + bx)\n\n"
                                     "Y-intercept (a) = 1.7606          SDa = 1.699     \n"
                                     "Slope       (b) = 0.70423         SDb = 0.5733    \n"
                                     "\nWeighting = statistical\n\n\n"));
}

// The first case has r = 40/sqrt(50*34) = 0.970143, so t = r*sqrt(3)/sqrt(1 - r*r) = 6.9282.
TEST_F(RegressionProcedure, SignificanceLevelFromTheTable) {
  struct Case {
    std::vector<double> y;
    const char* t_line;
  } cases[] = {
      {{1, 1, 2, 3, 4}, "t-ratio = 6.9282    Degrees of Freedom (df) = 3    p < 0.010"},
      // The same values as X and Y: r = 1, so t is 99999 and reaches every level.
      {kDose, "t-ratio = 99999    Degrees of Freedom (df) = 3    p < 0.001"},
  };
  InstallTableFile();
  for (const Case& c : cases) {
    // Emptying the workspace makes the next two sets A and B again; otherwise the script would
    // choose the sets of the previous case.
    workspace::reset_workspace();
    OpenLog();
    AddSet("DOSE", kDose);
    AddSet("RESPONSE", c.y);
    term.Type("ABANN");
    RunToEnd();
    EXPECT_NE(LogBody().find(c.t_line), std::string::npos) << c.t_line;
  }
}

TEST_F(RegressionProcedure, SameSetAsXAndY) {
  InstallTableFile();
  OpenLog();
  AddSet("DOSE", kDose);
  // This set is never chosen. It is there because the procedure turns away a workspace with fewer
  // than two sets.
  AddSet("OTHER", kResponse);
  term.Type("AAANN");
  RunToEnd();
  std::string log = LogBody();
  EXPECT_NE(log.find("Dependent   variable (Y)=SET A - DOSE"), std::string::npos);
  EXPECT_NE(log.find("(r)  = 1 \n"), std::string::npos);
  EXPECT_NE(log.find("t-ratio = 99999    Degrees of Freedom (df) = 3    p < 0.001"),
            std::string::npos);
}

TEST_F(RegressionProcedure, FewerThanTwoSets) {
  OpenLog();
  AddSet("DOSE", kDose);
  RunUntilWait();
  EXPECT_EQ(WindowRow(2), " You do not have 2 data sets!");
  EXPECT_EQ(WindowRow(4), " Press any key to continue:");
  EXPECT_EQ(term.beeps(), 1);

  term.Key(ui::kKeyEnter);
  // The first run was left at its key wait. The second repeats the message on a fresh screen,
  // takes the queued Enter and ends without writing to the log.
  ui::InitVideo();
  RunToEnd();
  EXPECT_EQ(LogBody(), "");
}

TEST_F(RegressionProcedure, EscapeLeavesWithoutTrace) {
  // Each script answers the questions before the one named and then sends Esc. The SD-set chooser
  // appears only after B, instrumental weighting.
  struct Case {
    const char* where;
    std::string keys;
  } cases[] = {
      {"X chooser", "\x1b"},
      {"Y chooser", "A\x1b"},
      {"weighting menu", "AB\x1b"},
      {"SD-set chooser", "ABB\x1b"},
  };
  for (const Case& c : cases) {
    workspace::reset_workspace();
    ui::InitVideo();
    OpenLog();
    AddSet("DOSE", kDose);
    AddSet("RESPONSE", kResponse);
    term.Type(c.keys);
    RunToEnd();
    EXPECT_EQ(LogBody(), "") << c.where;
    EXPECT_EQ(Row(3), std::string(80, ' ')) << c.where;  // the window is gone
  }
}

TEST_F(RegressionProcedure, UnequalCountsUseTheSmallerN) {
  InstallTableFile();
  OpenLog();
  // The three X values without a partner lie far from the rest, so a fit that paired X and Y
  // wrongly would give another intercept.
  std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 80, 90, 100};
  std::vector<double> y = {2, 4, 5, 4, 5, 7, 8};
  AddSet("TEN", x);
  AddSet("SEVEN", y);
  term.Type("AB");
  RunUntilWait();  // at the key wait after the notice
  EXPECT_EQ(WindowRow(7), " Number of X's & Y's not equal.....");
  EXPECT_EQ(WindowRow(8), " Using X,Y pairs for N of smaller set only!");
  EXPECT_EQ(WindowRow(9), " Press any key to continue:");

  ui::InitVideo();
  // The same two choices are repeated, Enter answers the notice about unequal counts, and the
  // weighting menu follows.
  term.Type("AB").Key(ui::kKeyEnter).Type("ANN");
  RunToEnd();
  RegressionFit first7 = Fit(Weighting::kNone, {1, 2, 3, 4, 5, 6, 7}, y);
  char a_line[80];
  // The line is built from a direct fit of the first seven pairs in the log's own format, padding
  // included.
  std::snprintf(a_line, sizeof a_line, "Y-intercept (a) = %-12.5g", first7.a);
  std::string log = LogBody();
  EXPECT_NE(log.find("\nNumber of X,Y pairs = 7"), std::string::npos);
  EXPECT_NE(log.find(a_line), std::string::npos) << log;
}

TEST_F(RegressionProcedure, SdSetMustMatchN) {
  InstallTableFile();
  OpenLog();
  AddSet("X", {1, 2, 3, 4, 5, 6, 7, 8});
  AddSet("Y", {2, 4, 5, 4, 5, 7, 8, 9});
  AddSet("SD SHORT", {1, 1, 1, 1, 1, 1, 1});
  AddSet("SD", {1, 2, 1, 2, 1, 2, 1, 2});
  // Set C has 7 deviations for 8 pairs, so it is refused and the chooser opens again, where the
  // script runs out.
  term.Type("ABBC");  // instrumental weighting, then the 7-value set
  RunUntilWait();     // at the chooser, asked again
  EXPECT_EQ(term.beeps(), 2);
  bool shown = false;
  // The notice may stand in any interior row, so rows 3 to 21 are searched.
  for (int r = 3; r < 22; ++r) shown |= RowPart(r, 7, 29) == " Number of Y's and Std. Dev's";
  EXPECT_TRUE(shown) << ScreenText();
  EXPECT_NE(ScreenText().find("[ Available Data Sets ]"), std::string::npos);

  ui::InitVideo();
  // C is refused again, D is then accepted, and the last two keys decline the closing questions.
  term.Type("ABBCDNN");
  RunToEnd();
  std::vector<double> sd = {1, 2, 1, 2, 1, 2, 1, 2};
  RegressionFit expected = Fit(Weighting::kInstrumental, {1, 2, 3, 4, 5, 6, 7, 8},
                               {2, 4, 5, 4, 5, 7, 8, 9}, sd);
  char b_line[80];
  std::snprintf(b_line, sizeof b_line, "Slope       (b) = %-12.5g    SDb = %-10.4g\n", expected.b,
                expected.sdb);
  std::string log = LogBody();
  EXPECT_NE(log.find(b_line), std::string::npos) << log;
  EXPECT_NE(log.find("\nWeighting = instrumental\n\n\n"), std::string::npos);
  // The first and last occurrence coincide, so the refused set did not cause a second block.
  EXPECT_EQ(log.find("Results of linear"), log.rfind("Results of linear"));  // one block
}

// Both cases print r as 1, yet t differs: just below 1 the factor sqrt(0) makes it 0, while
// exactly 1 gives 99999. With df 0 neither t is looked up, and the unweighted deviations are
// undefined because they would divide by df.
TEST_F(RegressionProcedure, TwoPairs) {
  struct Case {
    std::vector<double> x, y;
    const char* r_line;
    const char* t_line;
  } cases[] = {
      // r = 0.99999999999999989 from the centred sums: printed as 1, but below 1.
      {{-4.0, -9.4}, {2.7, 0.7}, "(r)  = 1 ",
       "t-ratio = 0    Degrees of Freedom (df) = 0    Not significant.\n\n"},
      {{1, 2}, {2, 4}, "(r)  = 1 ",
       "t-ratio = 99999    Degrees of Freedom (df) = 0    Not significant.\n\n"},
  };
  for (const Case& c : cases) {
    workspace::reset_workspace();
    OpenLog();  // no table: df 0 must never reach it
    AddSet("X", c.x);
    AddSet("Y", c.y);
    term.Type("ABANN");
    RunToEnd();
    std::string log = LogBody();
    EXPECT_NE(log.find(c.r_line), std::string::npos) << log;
    EXPECT_NE(log.find(c.t_line), std::string::npos) << log;
    EXPECT_NE(log.find("    SDa = undefined (df < 1)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("    SDb = undefined (df < 1)\n"), std::string::npos) << log;
    EXPECT_EQ(term.beeps(), 0);  // no "Cannot open file"
  }
}

TEST_F(RegressionProcedure, LineThatCannotBeFittedIsSaidInWords) {
  OpenLog();
  AddSet("DOSE", {2, 2, 2, 2});
  AddSet("RESPONSE", {1, 5, 3, 4});
  term.Type("AB");
  term.Type("A");  // no weighting; no prediction question follows, only the export one
  RunUntilWait();
  EXPECT_EQ(WindowRow(6), " Correlation  Coefficient  (r)  = undefined (all X values equal)");
  EXPECT_EQ(WindowRow(7), "                           (r\xfd) = undefined (all X values equal)");
  // df is still shown, but no significance text follows, because there is no t to judge.
  EXPECT_EQ(WindowRow(9), " t-ratio = undefined    Degrees of Freedom (df) = 2");
  EXPECT_EQ(WindowRow(12), " Y-intercept (a) = undefined (all X values equal)");
  EXPECT_EQ(WindowRow(13), " Slope       (b) = undefined (all X values equal)");
  // Without a line there is nothing to predict from, so the export question takes the row where
  // the prediction question would stand.
  EXPECT_EQ(WindowRow(17).substr(0, 49), "  Save data in ASCII format for Harvard Graphics?");
  EXPECT_EQ(LogBody(), ExpectedBlock("\nNumber of X,Y pairs = 4"
                                     "\n\nCorrelation  Coefficient  (r)  = undefined (all X values equal) "
                                     "\n                         (r^2) = undefined (all X values equal) \n\n"
                                     "t-ratio = undefined    Degrees of Freedom (df) = 2\n\n"
                                     "LINEAR REGRESSION ANALYSIS: (y=a + bx)\n\n"
                                     "Y-intercept (a) = undefined (all X values equal)\n"
                                     "Slope       (b) = undefined (all X values equal)\n"
                                     "\nWeighting = none\n\n\n"));
}

// One row is checked per case, so the flat-Y data appear three times. The scripts end before the
// closing question, which keeps the result block on screen. The residual case is the exact line y
// = -0.2 + 1.5x; its slightly negative residual sum must print as a deviation of 0, not as the
// root of a negative number. Empty sets get through the dialogue and are reported as 0 pairs.
TEST_F(RegressionProcedure, UndefinedCasesOnScreen) {
  struct Case {
    const char* name;
    // The sets become A, B and C in this order; where a third is given, it holds the deviations.
    std::vector<std::vector<double>> sets;
    std::string keys;
    int row;
    const char* text;
  } cases[] = {
      {"SD of 0", {{1, 2, 3}, {2, 4, 5}, {1, 0, 1}}, "ABBC", 12,
       " Y-intercept (a) = undefined (an SD value is 0)"},
      {"Y without spread", {{1, 2, 3}, {4, 4, 4}}, "ABA", 6,
       " Correlation  Coefficient  (r)  = undefined (all Y values equal)"},
      {"Y without spread: t", {{1, 2, 3}, {4, 4, 4}}, "ABA", 9,
       " t-ratio = undefined    Degrees of Freedom (df) = 1"},
      {"Y without spread: slope", {{1, 2, 3}, {4, 4, 4}}, "ABA", 13,
       " Slope       (b) = 0               SDb = 0"},
      {"residual sum rounded below 0", {{-1.9, 3.3, -2.7}, {-3.05, 4.75, -4.25}}, "ABA", 12,
       " Y-intercept (a) = -0.2            SDa = 0"},
      {"empty sets", {{}, {}}, "ABA", 5, " Number of X,Y pairs = 0"},
      {"empty sets: slope", {{}, {}}, "ABA", 13,
       " Slope       (b) = undefined (fewer than 2 pairs)"},
  };
  for (const Case& c : cases) {
    workspace::reset_workspace();
    ui::InitVideo();
    InstallTableFile();
    for (const std::vector<double>& values : c.sets) AddSet("S", values);
    term.Type(c.keys);
    RunUntilWait();
    EXPECT_EQ(WindowRow(c.row), c.text) << c.name << "\n" << ScreenText();
  }
}

TEST_F(RegressionProcedure, MissingTableSaysTheLevelIsUnavailable) {
  const std::string name = workspace::find_data_file("varnex2.dat");
  // A table installed on the machine would be found by the look-up, and the missing-file path
  // could not be reached.
  if (std::filesystem::exists(name)) GTEST_SKIP() << "an installed table exists: " << name;
  OpenLog();
  AddSet("DOSE", kDose);
  AddSet("RESPONSE", kResponse);
  term.Type("ABA");
  RunUntilWait();  // the look-up's report waits for a key
  EXPECT_NE(ScreenText().find(" Cannot open file varnex2.dat!"), std::string::npos);
  EXPECT_EQ(term.beeps(), 1);

  ui::InitVideo();
  // Enter now answers the report about the file, and the procedure goes on: t and df are kept, and
  // just the level is replaced by words, on screen and in the log.
  term.Type("ABA").Key(ui::kKeyEnter);
  RunUntilWait();  // at the prediction question
  EXPECT_EQ(WindowRow(9), " t-ratio = 2.12132    Degrees of Freedom (df) = 3    p unavailable");
  EXPECT_NE(LogBody().find("t-ratio = 2.12132    Degrees of Freedom (df) = 3    p unavailable\n\n"),
            std::string::npos);
}

}  // namespace
