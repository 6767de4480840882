// Scripts with the real program: a session typed on a real terminal with --record, then
// its script run with --batch where there is no terminal at all (no tty, no TERM, an
// empty environment), giving the same results log; and the exit statuses of a script with
// a mistake (read from standard input) and of a refused command.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

// The script in s's folder, run by an empty environment with no terminal.
e2e::ProcessResult RunBatch(const TmuxSession& s, const std::string& script,
                            const std::string& stdin_path = "/dev/null") {
  return e2e::RunProgram({"env", "-i", "/bin/sh", "-c",
                          "cd '" + s.dir() + "' && exec '" VARNEX_BIN "' --batch " + script},
                         stdin_path);
}

TEST(ScriptsE2E, ASessionRecordedAtTheTerminalReplaysWithoutOne) {
  TmuxSession s;
  s.Start({"--record", "session.vnx", "--exact"});
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("a").Expect("Number of data sets currently active = 0"));
  for (const char* set : {"DOSE", "RESPONSE"}) {
    ASSERT_TRUE(s.Press("i").Expect("Enter a name/title"));
    s.Type(set);
    ASSERT_TRUE(s.Press("Enter").Expect("Auto on"));
    const std::string values = set[0] == 'D' ? "12345" : "24545";
    for (std::size_t i = 0; i < values.size(); ++i) {
      s.Type(std::string(1, values[i]));
      // The editor drops keys typed ahead of its next entry line: each value is awaited.
      ASSERT_TRUE(s.Press("Enter").Expect("N=  " + std::to_string(i + 1)));
    }
    ASSERT_TRUE(s.Press("x").Expect("Number of data sets currently active"));
  }
  ASSERT_TRUE(s.Press("t").Expect("t=1.11803     df=8     Not significant."));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("[ VARNEX t-test ]"));
  ASSERT_TRUE(s.Press("l").Expect("INDEPENDENT"));
  ASSERT_TRUE(s.Press("a").Expect("DEPENDENT"));
  ASSERT_TRUE(s.Press("b").Expect("method of weighting"));
  ASSERT_TRUE(s.Press("c").Expect("Use regression predict values"));
  // The script has the fit already, before the questions after it are answered.
  ASSERT_TRUE(s.ExpectThat("the fit recorded at once", [&] {
    return s.ReadFile("session.vnx").value_or("").find(
               "regression x=A y=B weighting=statistical\n") != std::string::npos;
  }));
  ASSERT_TRUE(s.Press("n").Expect("Save data in ASCII format"));
  ASSERT_TRUE(s.Press("n").ExpectGone("[ VARNEX Linear Regression ]"));
  ASSERT_TRUE(s.Press("s").Press("Escape").ExpectGone("Available Data Sets"));
  ASSERT_TRUE(s.Press("x").ExpectExit(0));

  const std::string typed = s.ReadFile("VARNEX2.OUT").value_or("");
  const std::string script = s.ReadFile("session.vnx").value_or("");
  EXPECT_EQ(script.rfind("# recorded by VARNEX 2.0; to run it again: varnex --exact --batch "
                         "session.vnx\n",
                         0),
            0u)
      << script;
  EXPECT_NE(script.find("input A name=DOSE values=1,2,3,4,5\ninput B name=RESPONSE "
                        "values=2,4,5,4,5\nt-test A B\nregression x=A y=B weighting=statistical\n"),
            std::string::npos)
      << script;
  EXPECT_EQ(script.find("summary"), std::string::npos) << script;  // Esc-ed: not recorded

  const e2e::ProcessResult batch = RunBatch(s, "session.vnx --exact");
  EXPECT_EQ(batch.exit_code, 0) << batch.err;
  EXPECT_EQ(batch.err, "");
  EXPECT_EQ(batch.out, "");
  EXPECT_EQ(s.ReadFile("VARNEX2.OUT").value_or(""), typed);
  EXPECT_NE(typed.find("Exact figures"), std::string::npos) << typed;
}

TEST(ScriptsE2E, MistakesFromStandardInputAndARefusalHaveTheirStatuses) {
  TmuxSession s;
  s.WriteFile("bad.vnx", "input A values=1,2,3\nsummary A\ntransform A add=1e39\n");
  const e2e::ProcessResult bad = RunBatch(s, "-", s.dir() + "/bad.vnx");
  EXPECT_EQ(bad.exit_code, 5);
  EXPECT_EQ(bad.err,
            "<stdin>:3:17: '1e39' is beyond single precision, in which it is read (the largest "
            "is 3.4028235e38); add= takes the constant C, a number read in single precision\n"
            "    transform A add=1e39\n"
            "                    ^\n"
            "varnex: <stdin> has 1 mistake; nothing was run\n");
  EXPECT_FALSE(s.ReadFile("VARNEX2.OUT"));

  // A script that is the results log would be emptied before it is read: refused.
  const e2e::ProcessResult clash = RunBatch(s, "bad.vnx /Obad.vnx");
  EXPECT_EQ(clash.exit_code, 2);
  EXPECT_EQ(clash.err, "varnex: the --batch script bad.vnx and the results log bad.vnx are the "
                       "same file; nothing was written (see varnex --help)\n");

  s.WriteFile("refused.vnx", "input A values=1,2,3\nsummary A\nt-test A B\nsummary A\n");
  const e2e::ProcessResult refused = RunBatch(s, "refused.vnx");
  EXPECT_EQ(refused.exit_code, 6);
  EXPECT_EQ(refused.err, "refused.vnx:3: You do not have 2 data sets!\n");
  const std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  EXPECT_EQ(log.rfind(e2e::TodaysLogHeader(), 0), 0u) << log;
  EXPECT_EQ(log.find("Data set A - "), log.rfind("Data set A - ")) << log;  // one summary
}

}  // namespace
