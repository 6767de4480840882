// The real program in a terminal: a data file read at start with -I, then the frequency
// distribution (F), the analysis of variance (A) and the Mann-Whitney U-test (M), each
// checked on the screen and in the results log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

std::string Name(const std::string& name) { return name + std::string(24 - name.size(), ' '); }

// A data file of three sets: A = 1..5; B and C, nine values each, with U = 17 between them.
std::string DataFile() {
  std::string text = "3\n";
  auto add = [&text](const std::string& name, const std::vector<double>& values) {
    text += Name(name) + "\n" + std::to_string(values.size()) + "\n";
    for (double v : values) {
      char line[32];
      std::snprintf(line, sizeof line, "%f\n", v);
      text += line;
    }
  };
  add("Five values", {1, 2, 3, 4, 5});
  add("Nine low", {5, 15, 95, 95, 95, 95, 95, 95, 95});
  add("Nine high", {10, 20, 30, 40, 50, 60, 70, 80, 90});
  return text;
}

TEST(FreqAnovaMannWhitneyE2E, ThreeProceduresOnADataFileFromTheCommandLine) {
  TmuxSession s;
  s.WriteFile("FAM.VDS", DataFile());
  s.Start({"-Ifam"});
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("a").Expect("Number of data sets currently active = 3"));

  // F on set A with limits 0, 3, 10: bars of 26 and 40 double lines.
  ASSERT_TRUE(s.Press("f").Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("a").Expect("Number of bins (max 20)?"));
  EXPECT_TRUE(s.Expect("Data range from 1 to 5"));
  e2e::Step bins = s.TypeText("2").Press("Enter");
  for (const char* limit : {"0", "3", "10"}) bins.Type(limit).Press("Enter");
  ASSERT_TRUE(bins.Expect("Number of values above range= 0"));
  std::string bar26, bar40;
  for (int i = 0; i < 26; ++i) bar26 += "═";
  for (int i = 0; i < 40; ++i) bar40 += "═";
  EXPECT_TRUE(s.ExpectAt(7, 3, "        3.000      2    " + bar26 + " "));
  EXPECT_TRUE(s.ExpectAt(8, 3, "       10.000      3    " + bar40 + " "));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Number of values above range"));

  // A on all three sets: the "3" of the group menu takes them in letter order.
  ASSERT_TRUE(s.Press("a").Expect("How many groups of data to enter?"));
  ASSERT_TRUE(s.Press("3").Expect("p < 0.010"));
  EXPECT_TRUE(s.Expect(" Sets used:  A  B  C "));
  EXPECT_TRUE(s.Expect(" TOTAL        22      3.448e+04"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("p < 0.010"));

  // M with B first and C second: U = 17, the .05 cell for 9 and 9.
  ASSERT_TRUE(s.Press("m").Expect("Enter SMALLER set  ==>"));
  ASSERT_TRUE(s.Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("b").Expect("Enter LARGER set   ==>"));
  ASSERT_TRUE(s.Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("c").Expect("significance: at p < 0.050   (two-tailed test)"));
  EXPECT_TRUE(s.Expect("U = 17.000      U' = 64.000"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Results of U-test."));

  ASSERT_TRUE(s.Press("x").ExpectExit(0));
  std::optional<std::string> log = s.ReadFile("VARNEX2.OUT");
  ASSERT_TRUE(log.has_value());
  const std::string blocks[] = {
      "\nFrequency Distribution: Data set A - " + Name("Five values") + "\n\n\r"
      "   Bin Limit   Count\n\r"
      "       3.000      2\t" + std::string(26, '*') + "\n\r"
      "      10.000      3\t" + std::string(40, '*') + "\n\r"
      "\nNumber of values below range= 0\n\r"
      "Number of values above range= 0\n\r",
      "\n\n\nVARNEX ANOVA (F-test)\n----------------------\n\r"
      "Sets used:\n  A - " + Name("Five values") + "\n  B - " + Name("Nine low") +
          "\n  C - " + Name("Nine high") + "\n"
      "\n\nSOURCE       d.f.        SS             MS                F\n" +
          std::string(61, '-') + "\n"
          "TREATMENTS   2       1.718e+04          8591            9.932"
          "\nERROR        20       1.73e+04         864.9"
          "\n" + std::string(61, '-') + "\n\r"
          "TOTAL        22      3.448e+04\n"
          "\np < 0.010\n\n",
      "\n\nResults of U-test.\n  B - " + Name("Nine low") + "\n  C - " + Name("Nine high") +
          "\n"
          "================================================\n"
          "Set        N       Mean rank        Median\n"
          "------------------------------------------------\n"
          "B          9        12.1              95.000\n"
          "C          9         6.9              50.000\n"
          "------------------------------------------------\n"
          "               U = 17.000      U' =    64.000\n"
          "  critical value = 17 \n"
          "     significance: at p < 0.050   (two-tailed test)\n\n",
  };
  std::size_t at = 0;
  for (const std::string& block : blocks) {
    std::size_t found = log->find(block, at);
    EXPECT_NE(found, std::string::npos) << block << "\n---- log:\n" << *log;
    if (found != std::string::npos) at = found + block.size();
  }
  EXPECT_EQ(at, log->size()) << "nothing after the U-test block";
}

}  // namespace
