// The real program with --exact and --results: the t-test's screen is as without them,
// the log gains the exact lines after the block, and the results file holds its rows.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

constexpr const char* kSleep =
    "2\n"
    "sleep group 1           \n10\n0.7\n-1.6\n-0.2\n-1.2\n-0.1\n3.4\n3.7\n0.8\n0.0\n2.0\n"
    "sleep group 2           \n10\n1.9\n0.8\n1.1\n0.1\n-0.1\n4.4\n5.5\n1.6\n4.6\n3.4\n";

TEST(ExactResultsE2E, TTestWithExactFiguresAndAResultsFile) {
  TmuxSession s;
  s.WriteFile("SLEEP.VDS", kSleep);
  // "file.csv" would read a data file by the letter rule; after --results it does not.
  s.Start({"-Isleep", "--exact", "--results", "file.csv"});
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("a").Expect("Number of data sets currently active = 2"));
  ASSERT_TRUE(s.Press("t").Expect("t=1.86081     df=18     Not significant."));
  EXPECT_TRUE(s.ExpectNow("no exact figures on the screen",
                          [&] { return s.Dump().find("Exact") == std::string::npos; }));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX t-test ]"));
  ASSERT_TRUE(s.Press("x").ExpectExit(0));

  const std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  EXPECT_NE(log.find("\tt=1.86081     df=18     Not significant.\n\r\n\n\r"
                     "Exact figures, double precision (--exact):\n"
                     "  pooled t, first set less second              = -1.860813   df = 18"
                     "   p = 0.07918671\n"),
            std::string::npos)
      << log;
  const std::string csv = s.ReadFile("file.csv").value_or("");
  EXPECT_EQ(csv.rfind("procedure,sets,statistic,value,df,df2,p,level,run,data file,set names\n"
                      "t-test,A,mean,0.75,,,,,",
                      0),
            0u)
      << csv;
  // Every row names the data file read and the names of its sets.
  EXPECT_NE(csv.find("\nt-test,A B,t,1.860813,18,,,0,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",SLEEP.VDS,sleep group 1; sleep group 2\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nt-test,A B,Welch t (exact p),-1.86081346748685,17.7764735161785,,"
                     "0.0793941401873582,,"),
            std::string::npos)
      << csv;
}

TEST(ExactResultsE2E, AResultsFileThatCannotBeOpenedStopsBeforeTheScreen) {
  TmuxSession s;
  s.Start({"--results", "no/such/folder/r.csv"});
  EXPECT_TRUE(s.ExpectExit(2));
}

}  // namespace

namespace {

TEST(ExactResultsE2E, HelpNamesTheOptionsAndAMissingFileIsAUsageError) {
  const e2e::ProcessResult help = e2e::RunWithoutTerminal({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* words :
       {"[--exact] [--results FILE]",
        "procedure,sets,statistic,value,df,df2,p,level,run,data file,set names", "varnex-data"}) {
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
  }
  const e2e::ProcessResult missing = e2e::RunWithoutTerminal({"--results"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.err, "varnex: --results needs a file name (see varnex --help)\n");
}

}  // namespace
