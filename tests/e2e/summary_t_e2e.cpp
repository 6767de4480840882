// The real program: a data file read with -I, summary statistics and the t-test from the
// main menu, exit, and the result blocks in VARNEX2.OUT.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

// Sets A and B in the data-file format (per set: its 24-character name, N and the N
// values); a file starts with the set count.
constexpr const char* kSetsAB =
    "Weights of mice         \n8\n2.000000\n4.000000\n4.000000\n4.000000\n5.000000\n"
    "5.000000\n7.000000\n9.000000\n"
    "Controls                \n5\n5.000000\n7.000000\n9.000000\n11.000000\n13.000000\n";

constexpr const char* kSummaryOfB =
    "\n\nData set B - Controls                \n"
    "\n\tMean = 9.000000\n\r"
    "\tS.D. = 3.162278\n\tSEM  = 1.581139\n\t%CV  = 35.136417\n\tN = 5\n\n\r";

constexpr const char* kTTestOfAAndB =
    "\n\nResults of t-test.\n"
    "  Set A - Weights of mice         \n  Set B - Controls                \n\n"
    "Set          Mean             SD            SEM        N\n\r"
    "----------------------------------------------------------\n\r"
    " A              5           2.14          0.808        8\n\r"
    " B              9           3.16           1.58        5\n\r"
    "\n\tt=2.74251     df=11     p<0.020\n\r"
    "\n\n\r";

TEST(SummaryAndTTestE2E, DataFileThenSAndTThenExitLeaveBothBlocksInTheLog) {
  TmuxSession s;
  s.WriteFile("SAMPLE.VDS", std::string("2\n") + kSetsAB);
  s.Start({"-Isample"});
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("a").Expect("Number of data sets currently active = 2"));

  // S: two sets, so the chooser asks; B is chosen by its letter.
  ASSERT_TRUE(s.Press("s").Expect("[ Available Data Sets ]"));
  EXPECT_TRUE(s.Expect("Which set?"));
  ASSERT_TRUE(s.Press("b").Expect("%CV  = 35.136417"));
  EXPECT_TRUE(s.Expect("Data set B - Controls"));
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX Summary Statistics ]"));

  // T: exactly two sets, so A and B are taken without a question.
  ASSERT_TRUE(s.Press("t").Expect("t=2.74251     df=11     p<0.020"));
  EXPECT_TRUE(s.Expect("[ VARNEX t-test ]"));
  EXPECT_TRUE(s.Expect("  B              9           3.16           1.58        5"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX t-test ]"));

  ASSERT_TRUE(s.Press("x").ExpectExit(0));
  const std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  const std::string header = e2e::TodaysLogHeader();
  EXPECT_EQ(log.substr(0, header.size()), header) << log;
  // The reader listed both sets; the two result blocks follow, in the order they were run.
  const std::size_t listing_b = log.find("\n\nData set B: Controls");
  ASSERT_NE(listing_b, std::string::npos) << log;
  const std::size_t blocks = log.find("\n\nData set B - ", listing_b);
  ASSERT_NE(blocks, std::string::npos) << log;
  EXPECT_EQ(log.substr(blocks), std::string(kSummaryOfB) + kTTestOfAAndB);
}

// Killed outright (no handler runs) while a result is on the screen, the program leaves
// every block already shown in the log, since each write goes to the file at once.
TEST(SummaryAndTTestE2E, AKilledProgramLeavesEveryBlockShownInTheLog) {
  TmuxSession s;
  s.WriteFile("SAMPLE.VDS", std::string("2\n") + kSetsAB);
  s.Start({"-Isample"});
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("a").Expect("Number of data sets currently active = 2"));
  ASSERT_TRUE(s.Press("s").Expect("Which set?"));
  ASSERT_TRUE(s.Press("b").Expect("%CV  = 35.136417"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX Summary Statistics ]"));
  ASSERT_TRUE(s.Press("t").Expect("t=2.74251     df=11     p<0.020"));

  s.Signal(SIGKILL);
  ASSERT_TRUE(s.ExpectExit(128 + SIGKILL));
  const std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  EXPECT_EQ(log.rfind(e2e::TodaysLogHeader(), 0), 0u) << log;
  const std::size_t listing_b = log.find("\n\nData set B: Controls");
  ASSERT_NE(listing_b, std::string::npos) << log;
  const std::size_t blocks = log.find("\n\nData set B - ", listing_b);
  ASSERT_NE(blocks, std::string::npos) << log;
  EXPECT_EQ(log.substr(blocks), std::string(kSummaryOfB) + kTTestOfAAndB);
}

// Three sets: the t-test asks for both through the chooser, and a set of one value is
// told in words; Esc in the summary's chooser leaves nothing in the log.
TEST(SummaryAndTTestE2E, ChosenSetsAndASetOfOneValue) {
  TmuxSession s;
  s.WriteFile("THREE.VDS", std::string("3\n") + kSetsAB + "Single reading          \n1\n6.500000\n");
  s.Start({"-Ithree"});
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("a").Expect("Number of data sets currently active = 3"));

  ASSERT_TRUE(s.Press("s").Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("Escape").ExpectGone("[ VARNEX Summary Statistics ]"));

  ASSERT_TRUE(s.Press("t").Expect("First set?"));
  ASSERT_TRUE(s.Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("c").Expect("Second set?"));
  ASSERT_TRUE(s.Press("a").Expect("Set C has one value: SD and SEM need at least two."));
  EXPECT_TRUE(s.Expect("t=0.661438     df=7     Not significant."));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX t-test ]"));

  ASSERT_TRUE(s.Press("x").ExpectExit(0));
  const std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  const std::size_t listing_c = log.find("\n\nData set C: Single reading");
  ASSERT_NE(listing_c, std::string::npos) << log;
  const std::size_t block = log.find("\n\nResults of t-test.\n", listing_c);
  ASSERT_NE(block, std::string::npos) << log;
  EXPECT_EQ(log.substr(block),
            "\n\nResults of t-test.\n"
            "  Set C - Single reading          \n  Set A - Weights of mice         \n\n"
            "Set          Mean             SD            SEM        N\n\r"
            "----------------------------------------------------------\n\r"
            " C            6.5              -              -        1\n\r"
            " A              5           2.14          0.808        8\n\r"
            "Set C has one value: SD and SEM need at least two.\n\r"
            "\n\tt=0.661438     df=7     Not significant.\n\r"
            "\n\n\r");
}

}  // namespace
