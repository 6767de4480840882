// A session recorded with --record and replayed with --batch writes the same results log,
// byte for byte, and the same --results rows: a table of sessions, each keys into the
// scripted terminal, run with and without --exact.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/batch.h"
#include "app/recorder.h"
#include "app/startup.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/program_state.h"
#include "ui/kit.h"
#include "ui/printer.h"
#include "workspace/long_options.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::ScriptedTerminal;

// Two sets typed in the editor: DOSE 1..5 and RESPONSE 2,4,5,4,5.
void two_sets(ScriptedTerminal& t) {
  t.Type("I").Type("DOSE\r").Type("1\r2\r3\r4\r5\r").Type("X");
  t.Type("I").Type("RESPONSE\r").Type("2\r4\r5\r4\r5\r").Type("X");
}

// Four sets: two_sets, then SD (five standard deviations) and BIG (ten values).
void four_sets(ScriptedTerminal& t) {
  two_sets(t);
  t.Type("I").Type("SD\r").Type("0.5\r1\r1.5\r1\r2\r").Type("X");
  t.Type("I").Type("BIG\r").Type("3\r8\r1\r9\r12\r4\r7.5\r6\r2\r10\r").Type("X");
}

struct Session {
  const char* what;
  const char* commands;  // the first word of each line recorded
  std::function<void(ScriptedTerminal&)> keys;  // from the main menu back to it
  std::vector<std::string> logs = {"VARNEX2.OUT"};  // the results logs it writes
  std::vector<std::string> args = {};
  bool saved_file = false;  // SAVED.VDS (DOSE and RESPONSE) in the folder
};

const Session kSessions[] = {
    {"the editor: two new sets, one edited, one abandoned, one without name or values",
     "input input edit input",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("E").Type("B").Key(ui::kKeyDown).Type("7.25\r").Key(ui::kKeyIns).Type("X");
       t.Type("I").Type("GONE\r").Type("9\r").Type("Q").Type("y");
       t.Type("I").Type("\r").Type("X");
     }},
    {"a transformation in the editor (divide, single-precision constant)", "input input edit edit",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("E").Type("A").Type("T").Type("D").Type("3\r").Type("X");
       t.Type("E").Type("B").Type("T").Type("L").Type("X");
     }},
    {"summary statistics, Esc at the chooser records nothing", "input input summary",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("S").Type("B").Type(" ");
       t.Type("S").Key(ui::kKeyEsc);
     }},
    {"the t-test", "input input t-test", [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("T").Type(" ");
     }},
    {"the frequency distribution, 21 bins refused first", "input input frequency",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("F").Type("A").Type("21\r").Type("2\r").Type("0\r3.3\r10\r").Type(" ");
     }},
    {"regression without weighting, Y from X one by one, the export", "input input regression predict export",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("L").Type("A").Type("B").Type("A");
       t.Type("Y").Type("1").Type("5\r").Type("5,*2\r").Type("7,x\r").Type("3\r").Type("\r");
       t.Type("Y").Type("dose.txt\r");
     },
     {"VARNEX2.OUT", "dose.txt"}},
    {"regression with instrumental weighting, X from Y over a range (one refused)",
     "input input input input regression predict",
     [](ScriptedTerminal& t) {
       four_sets(t);
       t.Type("L").Type("A").Type("B").Type("B").Type("D").Type(" ").Type("C");
       t.Type("Y").Type("4").Type("0,10,20\r").Type("1,5,0.5,/2\r");
       t.Type("N");
     }},
    {"regression with statistical weighting, Y from X over a range, no export",
     "input input regression predict regression",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("L").Type("B").Type("A").Type("C");
       t.Type("Y").Type("2").Type("0,1,0.1\r");
       t.Type("N");
       t.Type("L").Type("A").Type("B").Type("A").Type("N").Type("N");
     }},
    {"the analysis of variance, all sets and three chosen", "input input input input anova anova",
     [](ScriptedTerminal& t) {
       four_sets(t);
       t.Type("A").Key(ui::kKeyRight).Key(ui::kKeyRight).Key(ui::kKeyEnter).Type(" ");
       t.Type("A").Key(ui::kKeyRight).Key(ui::kKeyEnter).Type("A").Type("D").Type("A").Type(" ");
     }},
    {"the Mann-Whitney U-test, a larger set of 5 values refused first", "input input input input mann-whitney",
     [](ScriptedTerminal& t) {
       four_sets(t);
       t.Type("M").Type("D").Type("A").Type(" ");
       t.Type("M").Type("A").Type("D").Type(" ");
     }},
    {"the file utilities: write, read (picked), copy, delete, print", "input input write read copy delete print-log edit",
     [](ScriptedTerminal& t) {
       two_sets(t);
       t.Type("U").Type("W").Type("doses\r");
       t.Type("U").Type("R").Key(ui::kKeyEnter);
       t.Type("U").Type("C").Key(ui::kKeyEsc).Type("doses\r").Key(ui::kKeyEsc).Type("backup\r");
       t.Type("U").Type("D").Key(ui::kKeyEsc).Type("backup\r").Type("Y");
       t.Type("U").Type("D").Key(ui::kKeyEsc).Type("doses\r").Type("N");
       t.Type("U").Type("P");
       t.Type("U").Type("R").Key(ui::kKeyEsc).Type("missing\r").Type(" ");
       t.Type("E").Type("A").Type("X");
     }},
    {"a new results log, and a start with /I and /O", "summary new-log t-test",
     [](ScriptedTerminal& t) {
       t.Type("S").Type("A").Type(" ");
       t.Type("U").Type("S").Type("second.out\r");
       t.Type("T").Type(" ");
     },
     {"first.out", "second.out"},
     {"/Isaved", "/Ofirst.out"},
     true},
};

// The first word of each command line of a script.
std::string CommandsOf(const std::string& script) {
  std::string words;
  std::size_t start = 0;
  while (start < script.size()) {
    const std::size_t end = script.find('\n', start);
    const std::string line = script.substr(start, end - start);
    if (!line.empty() && line[0] != '#') {
      if (!words.empty()) words += ' ';
      words += line.substr(0, line.find(' '));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return words;
}

class ScriptFidelityTest : public testsupport::KitTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
    // One run id for both runs, whose results files are compared byte for byte: the
    // clock's would differ when the runs straddle a second.
    workspace::set_results_run_id_for_testing("fidelity-run");
  }
  void TearDown() override {
    workspace::set_results_run_id_for_testing("");
    app::stop_recording();
    workspace::set_exact_figures_wanted(false);
    workspace::close_results_csv();
    KitTest::TearDown();
  }

  // The program's state as at a start, with the options of the run.
  void Start() {
    testsupport::ResetProgramState();
    workspace::set_results_run_id_for_testing("fidelity-run");  // the reset clears it
    ui::SetPrinterCommand("cat > printed.txt");
    workspace::set_log_date_for_testing(3, 14, 2026);
    workspace::set_exact_figures_wanted(GetParam());
  }

  // Renames each log (and the results file) with a suffix, so the next run starts afresh.
  void Keep(const Session& s, const std::string& suffix) {
    for (const std::string& log : s.logs) fs::rename(dir / log, dir / (log + suffix));
  }
};

TEST_P(ScriptFidelityTest, ARecordedSessionReplaysToTheSameLogAndRows) {
  for (const Session& s : kSessions) {
    SCOPED_TRACE(s.what);
    // The session at the keyboard, recorded.
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".VDS") fs::remove(entry.path());
    }
    if (s.saved_file) {
      testsupport::WriteFileBytes(dir / "SAVED.VDS",
                                  "2\nDOSE                    \n5\n1\n2\n3\n4\n5\n"
                                  "RESPONSE                \n5\n2\n4\n5\n4\n5\n");
    }
    Start();
    std::string error;
    ASSERT_TRUE(workspace::open_results_csv((dir / "typed.csv").string(), &error)) << error;
    ASSERT_TRUE(app::start_recording((dir / "session.vnx").string(), error)) << error;
    term.Type(" ");
    s.keys(term);
    term.Type("X");
    ASSERT_EQ(app::run_session(s.args), 0);
    ASSERT_EQ(term.remaining(), 0u);
    ASSERT_TRUE(app::stop_recording());
    ASSERT_TRUE(workspace::close_results_csv());
    Keep(s, ".typed");
    const std::string script = ReadFileBytes(dir / "session.vnx");
    EXPECT_EQ(CommandsOf(script), s.commands) << script;

    // The script in batch.
    Start();
    EXPECT_EQ(app::run_batch((dir / "session.vnx").string(), s.args, (dir / "batch.csv").string()),
              0)
        << script;
    ASSERT_TRUE(workspace::close_results_csv());
    Keep(s, ".batch");
    for (const std::string& log : s.logs) {
      const std::string typed = ReadFileBytes(dir / (log + ".typed"));
      if (log == s.logs.front()) {
        EXPECT_NE(typed.find("output file   3/14/2026"), std::string::npos);
      }
      EXPECT_EQ(ReadFileBytes(dir / (log + ".batch")), typed) << log << "\n" << script;
    }
    EXPECT_EQ(ReadFileBytes(dir / "batch.csv"), ReadFileBytes(dir / "typed.csv")) << script;
    fs::remove(dir / "typed.csv");
    fs::remove(dir / "batch.csv");
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndExact, ScriptFidelityTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "exact" : "plain"; });

}  // namespace
