// End to end: the real program in tmux reads a data file given with -I, runs item L with
// a range prediction and an export, and exits; then the results log and the export file
// are checked byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "tmux_session.h"

namespace {

const std::string kDose = "DOSE                    ";
const std::string kResponse = "RESPONSE                ";

std::string DataFile() {
  return "2\n" + kDose + "\n5\n1.000000\n2.000000\n3.000000\n4.000000\n5.000000\n" + kResponse +
         "\n5\n1.000000\n1.000000\n2.000000\n3.000000\n4.000000\n";
}

TEST(RegressionEndToEnd, RegressionWithRangePredictionAndExport) {
  e2e::TmuxSession s;
  s.WriteFile("REGR.VDS", DataFile());
  s.Start({"-Iregr"});
  ASSERT_TRUE(s.WaitForText("Press any key to continue")) << s.Dump();
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForText("Number of data sets currently active = 2")) << s.Dump();

  s.Key("l");
  ASSERT_TRUE(s.WaitForText("Available Data Sets")) << s.Dump();
  s.Key("a");
  ASSERT_TRUE(s.WaitForText("DEPENDENT (Y) variable. ==>")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("Available Data Sets")) << s.Dump();
  s.Key("b");
  ASSERT_TRUE(s.WaitForText("Please enter method of weighting the fit")) << s.Dump();
  s.Key("a");

  // The screen block, with the superscript two of the PC character set.
  ASSERT_TRUE(s.WaitForText("Use regression predict values of X or Y?")) << s.Dump();
  EXPECT_EQ(s.Text(9, 7, 42), " Correlation  Coefficient  (r)  = 0.970143") << s.Dump();
  EXPECT_EQ(s.Text(10, 7, 42), "                           (r\u00b2) = 0.941176") << s.Dump();
  EXPECT_EQ(s.Text(12, 7, 61), " t-ratio = 6.9282    Degrees of Freedom (df) = 3    p < 0.010")
      << s.Dump();

  s.Key("y");
  ASSERT_TRUE(s.WaitForText("[ PREDICT X or Y ]")) << s.Dump();
  s.Key("2");
  ASSERT_TRUE(s.WaitForText("Enter range for X: begin,end,inc,[op][cst]")) << s.Dump();
  s.Type("1,5,1");
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForText("Save data in ASCII format for Harvard Graphics?")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("  5)            5                 3.8")) << s.Dump();

  s.Key("y");
  ASSERT_TRUE(s.WaitForText("Enter file name:")) << s.Dump();
  s.Type("regr.txt");
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForText("Enter selection")) << s.Dump();  // back at the main menu
  EXPECT_TRUE(s.WaitForGone("VARNEX Linear Regression")) << s.Dump();

  s.Key("x");
  ASSERT_EQ(s.WaitForExit(), 0) << s.Dump();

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
  EXPECT_EQ(log.rfind(e2e::TodaysLogHeader(), 0), 0u) << log;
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
