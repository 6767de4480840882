// End to end: the real program in tmux reads a data file given with -I, runs item L with
// a range prediction and an export, and exits; then the results log and the export file
// are checked byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "tmux_session.h"

namespace {

// Names are padded to 24 characters, and the padding shows up again in the export and the log.
const std::string kDose = "DOSE                    ";
const std::string kResponse = "RESPONSE                ";

// The number of sets, then for each its name, its count and its values. The pairs (1,1), (2,1),
// (3,2), (4,3), (5,4) have means 3 and 2.2, Sxx = 10 and Sxy = 8, so the slope is 0.8 and the
// intercept 2.2 - 0.8 * 3 = -0.2.
std::string DataFile() {
  return "2\n" + kDose + "\n5\n1.000000\n2.000000\n3.000000\n4.000000\n5.000000\n" + kResponse +
         "\n5\n1.000000\n1.000000\n2.000000\n3.000000\n4.000000\n";
}

TEST(RegressionEndToEnd, RegressionWithRangePredictionAndExport) {
  e2e::TmuxSession s;
  s.WriteFile("REGR.VDS", DataFile());
  // The argument gives the name in lower case and without its extension; the two active sets
  // expected below show that REGR.VDS was read.
  s.Start({"-Iregr"});
  ASSERT_TRUE(s.Expect("Press any key to continue"));
  ASSERT_TRUE(s.Press("Enter").Expect("Number of data sets currently active = 2"));

  ASSERT_TRUE(s.Press("l").Expect("Available Data Sets"));
  ASSERT_TRUE(s.Press("a").Expect("DEPENDENT (Y) variable. ==>"));
  // The set list is awaited as well as the prompt, so that b is pressed only once both are on the
  // screen.
  ASSERT_TRUE(s.Expect("Available Data Sets"));
  ASSERT_TRUE(s.Press("b").Expect("Please enter method of weighting the fit"));

  // The screen block, with the superscript two of the PC character set.
  ASSERT_TRUE(s.Press("a").Expect("Use regression predict values of X or Y?"));
  // With Syy = 6.8, r = 8 / sqrt(10 * 6.8) = 0.970143, and t = r * sqrt(3 / (1 - r * r)) = 6.9282
  // with 5 - 2 = 3 degrees of freedom.
  EXPECT_TRUE(s.ExpectAt(9, 7, " Correlation  Coefficient  (r)  = 0.970143"));
  EXPECT_TRUE(s.ExpectAt(10, 7, "                           (r\u00b2) = 0.941176"));
  EXPECT_TRUE(s.ExpectAt(12, 7, " t-ratio = 6.9282    Degrees of Freedom (df) = 3    p < 0.010"));

  ASSERT_TRUE(s.Press("y").Expect("[ PREDICT X or Y ]"));
  // The optional operator and constant are left out, which the log reports as (X + 0).
  ASSERT_TRUE(s.Press("2").Expect("Enter range for X: begin,end,inc,[op][cst]"));
  ASSERT_TRUE(s.TypeText("1,5,1").Press("Enter").Expect(
      "Save data in ASCII format for Harvard Graphics?"));
  // The last of five predictions, -0.2 + 0.8 * 5 = 3.8; the log below lists all five.
  EXPECT_TRUE(s.Expect("  5)            5                 3.8"));

  ASSERT_TRUE(s.Press("y").Expect("Enter file name:"));
  // Back at the main menu.
  ASSERT_TRUE(s.TypeText("regr.txt").Press("Enter").Expect("Enter selection"));
  EXPECT_TRUE(s.ExpectGone("VARNEX Linear Regression"));

  // Both files are read only after the program has exited.
  ASSERT_TRUE(s.Press("x").ExpectExit(0));

  // The first two data rows carry a third column, the fitted Y at X = 1 and X = 5 (0.6 and 3.8);
  // the five input pairs follow. A missing file compares as "(missing)" and so fails with a
  // readable message.
  EXPECT_EQ(s.ReadFile("regr.txt").value_or("(missing)"),
            kDose + " vs. " + kResponse + "\r\n"
            "r=0.970, N=5, P<0.010\r\n"
            "\r\n"
            "1.000000\t\t1.000000\t\t0.600000\r\n"
            "5.000000\t\t4.000000\t\t3.800000\r\n"
            "1.000000\t\t1.000000\r\n"
            "2.000000\t\t1.000000\r\n"
            "3.000000\t\t2.000000\r\n"
            "4.000000\t\t3.000000\r\n"
            "5.000000\t\t4.000000\r\n");

  std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  // rfind from position 0 can match only at the start, so the header must open the log.
  EXPECT_EQ(log.rfind(e2e::TodaysLogHeader(), 0), 0u) << log;
  // One unbroken string, so extra or reordered text inside the block fails the test. The log
  // writes r^2 in plain ASCII where the screen has the superscript.
  EXPECT_NE(log.find("\n\nResults of linear regression and correlation.\n"
                     "------------------------------------------------\n\n"
                     "CORRELATION ANALYSIS\n\n"
                     "Independent variable (X)=SET A - " + kDose + "\n"
                     "Dependent   variable (Y)=SET B - " + kResponse + "\n"
                     "\nNumber of X,Y pairs = 5"
                     "\n\nCorrelation  Coefficient  (r)  = 0.970143 "
                     "\n                         (r^2) = 0.941176 \n\n"
                     "t-ratio = 6.9282    Degrees of Freedom (df) = 3    p < 0.010\n\n"
                     "LINEAR REGRESSION ANALYSIS: (y=a + bx)\n\n"
                     "Y-intercept (a) = -0.2            SDa = 0.383     \n"
                     "Slope       (b) = 0.8             SDb = 0.1155    \n"
                     "\nWeighting = none\n\n\n"
                     "\n Predicted Y Values Over a Range of X values"
                     "\n Parameters: beg: 1, end: 5, inc: 1"
                     "\n constant applied to X: (X + 0)"
                     "\n\n       Given X value     Predicted Y value\n"
                     "       -------------     -----------------"
                     "\n   1)            1                 0.6"
                     "\n   2)            2                 1.4"
                     "\n   3)            3                 2.2"
                     "\n   4)            4                   3"
                     "\n   5)            5                 3.8"
                     "\n\n"),
            std::string::npos)
      << log;
}

}  // namespace
