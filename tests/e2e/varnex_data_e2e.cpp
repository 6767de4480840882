// The real varnex-data: its exit codes and messages, and a CSV written by R's write.csv
// imported and then read by varnex -I, whose summary statistics and t-test land in the
// results log.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"
#include "varnex_data_run.h"

namespace {

// Runs the built importer as a child process, checks its exit codes and output streams, then hands
// a set it imported to varnex itself. The refusal checks share one rule: 2 for a command line that
// is wrong in itself, 1 for a refused file or a failed write. The last test follows the whole
// path, from CSV to data file to the interactive program in a tmux session, and reads the results
// log once that program has exited.
const std::string kSleepCsv = VARNEX_SOURCE_DIR "/tests/fixtures/csv/sleep.csv";

using e2e::VarnexData;

TEST(VarnexDataE2E, ExitCodesAndMessages) {
  e2e::ProcessResult help = VarnexData({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("import"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("export"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("check"), std::string::npos) << help.out;
  EXPECT_EQ(VarnexData({"import", "--help"}).exit_code, 0);

  e2e::ProcessResult version = VarnexData({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "varnex-data (VARNEX version 2.0)\n");

  // Usage errors: 2, with the message on standard error and nothing on standard output.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"import"}, {"convert", "x.csv"}, {"import", kSleepCsv, "--sep", "pipe"},
           {"import", kSleepCsv, "--group", "group"},
           {"import", kSleepCsv, "--columns", "extra", "--group", "group", "--value", "extra"},
           {"export", "X.VDS", "--bogus"}}) {
    // The fixture imports without trouble in the last test, so in the cases that use it the 2
    // comes from the options, not from the file.
    e2e::ProcessResult r = VarnexData(args);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.out, "");
  }

  // Refused input: 1, the file, line and column named.
  e2e::ProcessResult refused =
      VarnexData({"import", kSleepCsv, "--columns", "extra,weight", "-o", "/nonexistent/X"});
  // The output folder is one that should not exist, yet the expected message is about the column
  // alone: a missing column is reported before any trouble with the output.
  EXPECT_EQ(refused.exit_code, 1);
  // Compared whole, so a further line would fail too. The first column is listed as "" because
  // write.csv gives its row names an empty heading.
  EXPECT_EQ(refused.err, "varnex-data: " + kSleepCsv +
                             ":1: no column is named \"weight\" (the columns are \"\", "
                             "\"extra\", \"group\", \"ID\")\n"
                             "varnex-data: nothing was written\n");
  // A data file begins with its set count, so the CSV's heading line is refused at once.
  e2e::ProcessResult check = VarnexData({"check", kSleepCsv});
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.err.find(":1: the set count is not a whole number"), std::string::npos)
      << check.err;
}

// Refusals with their exact words: options that cannot go together, an unknown command,
// an output that is the input or names no file; and a write to a full standard output
// is a failure, not a silent success.
TEST(VarnexDataE2E, RefusalsAndFailedWritesToStandardOutput) {
  e2e::TmuxSession s;  // for its folder
  const std::string dir = s.dir();
  // One set: the set count, the name padded with spaces, the number of values, then the value. The
  // same bytes are compared again after the loop.
  s.WriteFile("FF.VDS", "1\nff                      \n1\n1.000000\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  // The first three are wrong whatever the files hold and give 2; the last three fail on the
  // output's name and give 1.
  const Case cases[] = {
      {{"frob", "x.csv"}, 2,
       "varnex-data: there is no command \"frob\" (the commands are import, export and check; "
       "see varnex-data --help)\n"},
      {{"import", kSleepCsv, "--group", "group", "--value", "group"}, 2,
       "varnex-data: --group and --value both name column \"group\": the groups and the "
       "values are two columns\n"},
      {{"import", kSleepCsv, "--sep", "comma", "--decimal-comma"}, 2,
       "varnex-data: --decimal-comma does not go with --sep comma: a comma cannot both "
       "separate the fields and mark the decimals\n"},
      {{"export", dir + "/FF.VDS", "-o", dir + "/FF.VDS"}, 1,
       "varnex-data: the input " + dir + "/FF.VDS and the output " + dir +
           "/FF.VDS are the same file; nothing was written\n"},
      {{"export", dir + "/FF.VDS", "-o", ""}, 1,
       "varnex-data: \"\" names no file; nothing was written\n"},
      {{"import", kSleepCsv, "-o", dir + "/."}, 1,
       "varnex-data: \"" + dir + "/.\" names no data file (its name before the first dot is "
       "empty); nothing was written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    e2e::ProcessResult r = VarnexData(c.args);
    EXPECT_EQ(r.exit_code, c.code);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // The refused export onto itself must leave its input byte for byte. A missing file reads as ""
  // and fails here as well.
  EXPECT_EQ(s.ReadFile("FF.VDS").value_or(""), "1\nff                      \n1\n1.000000\n");
  // The second element is spelled as std::string so that both have one type, which the braced list
  // in a range-for needs.
  for (const std::string& args : {"check " + dir + "/FF.VDS", std::string("--help")}) {
    SCOPED_TRACE(args);
    // The redirection needs a shell, and sh splits this text into words, so the paths in it must
    // hold no spaces or shell characters. On Linux a write to /dev/full fails with "No space left
    // on device".
    e2e::ProcessResult full =
        e2e::RunProgram({"sh", "-c", std::string(VARNEX_DATA_BIN) + " " + args + " >/dev/full"});
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_EQ(full.err, "varnex-data: cannot write to standard output: No space left on device\n");
  }
}

TEST(VarnexDataE2E, ImportedCsvReadByVarnexGivesSummaryAndTTestInTheLog) {
  e2e::TmuxSession s;
  // The output name "sleep" becomes SLEEP.VDS, and the two values of the group column become sets
  // A and B, named 1 and 2.
  e2e::ProcessResult imported = VarnexData(
      {"import", kSleepCsv, "--group", "group", "--value", "extra", "-o", s.dir() + "/sleep"});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  EXPECT_NE(imported.err.find("A  1                         N =  10  dropped 0\n"
                              "B  2                         N =  10  dropped 0\n"
                              "Wrote " + s.dir() + "/SLEEP.VDS: 2 sets.\n"),
            std::string::npos)
      << imported.err;

  s.Start({"-Isleep"});
  // Each key is sent only after the screen it belongs to has appeared, and ASSERT stops at the
  // first screen that does not come, since later keys would then reach the wrong window.
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("Enter").Expect("Number of data sets currently active = 2"));
  ASSERT_TRUE(s.Press("s").Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("a").Expect("N = 10"));
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX Summary Statistics ]"));
  // Two groups of ten give 10 + 10 - 2 = 18 degrees of freedom.
  ASSERT_TRUE(s.Press("t").Expect("df=18"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX t-test ]"));
  ASSERT_TRUE(s.Press("x").ExpectExit(0));

  // The figures of tests/fixtures/csv/sleep_expected.py; %CV agrees to its seventh digit,
  // as the summary's single precision leaves it (238.534607 against 238.534621).
  const std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  // The position is kept as the starting point of the later searches, so the figures and the
  // t-test must follow this heading in the log.
  const std::size_t summary = log.find("\n\nData set A - 1                       \n\n");
  ASSERT_NE(summary, std::string::npos) << log;
  const std::string figures =
      "\n\nData set A - 1                       \n\n"
      "\tMean = 0.750000\n\r\tS.D. = 1.789010\n\tSEM  = 0.596337\n\t%CV  = 238.5346";
  EXPECT_EQ(log.substr(summary, figures.size()), figures);
  EXPECT_NE(log.find("\tN = 10\n\n\r", summary), std::string::npos) << log;
  const std::size_t t_test = log.find("\n\nResults of t-test.\n", summary);
  ASSERT_NE(t_test, std::string::npos) << log;
  // The table shows three significant digits without trailing zeros: 1.789010 reads 1.79, and the
  // S.D. of B just 2.
  EXPECT_NE(log.find(" A           0.75           1.79          0.596       10\n\r"
                     " B           2.33              2          0.667       10\n\r"
                     "\n\tt=1.86081     df=18     Not significant.\n\r", t_test),
            std::string::npos) << log.substr(t_test);
}

}  // namespace
