// --batch in one process: the whole script checked before anything runs, a refusal that
// stops the run at its line with the screen's words, and the transformations of a script
// giving what the editor's T gives.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/batch.h"
#include "app/startup.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/program_state.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class BatchTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
  }
  // Runs script as run.vnx with the letter arguments; the messages go to messages.
  int Run(const std::string& script, const std::vector<std::string>& args = {},
          const std::string& results = "") {
    testsupport::ResetProgramState();
    workspace::set_log_date_for_testing(3, 14, 2026);
    WriteFileBytes(dir / "run.vnx", script);
    ::testing::internal::CaptureStderr();
    const int status = app::run_batch("run.vnx", args, results);
    messages = ::testing::internal::GetCapturedStderr();
    workspace::close_results_csv();
    return status;
  }
  std::string Log(const char* name = "VARNEX2.OUT") const { return ReadFileBytes(dir / name); }

  std::string messages;
};

constexpr const char* kTwoSets =
    "input A name=DOSE values=1,2,3,4,5\n"
    "input B name=RESPONSE values=2,4,5,4,5\n";

TEST_F(BatchTest, AScriptWithAMistakeRunsNothingAndWritesNoFile) {
  WriteFileBytes(dir / "VARNEX2.OUT", "an earlier log\n");
  EXPECT_EQ(Run(std::string(kTwoSets) + "summary A\nsummary 7\nwrite file=doses\n", {},
                "results.csv"),
            app::kExitScriptRejected);
  EXPECT_EQ(messages,
            "run.vnx:4:9: '7' is not a set: expected the set, a letter A to Z\n"
            "    summary 7\n"
            "            ^\n"
            "varnex: run.vnx has 1 mistake; nothing was run\n");
  EXPECT_EQ(Log(), "an earlier log\n");
  EXPECT_FALSE(fs::exists(dir / "results.csv"));
  EXPECT_FALSE(fs::exists(dir / "DOSES.VDS"));
}

TEST_F(BatchTest, AMissingScriptIsTold) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::run_batch("nowhere.vnx", {}, ""), app::kExitScriptRejected);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "varnex: cannot read the script nowhere.vnx: No such file or directory\n");
  fs::create_directory(dir / "folder");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::run_batch("folder", {}, ""), app::kExitScriptRejected);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "varnex: cannot read the script folder: Is a directory\n");
  EXPECT_FALSE(fs::exists(dir / "VARNEX2.OUT"));
}

// A refusal while running stops at its line with the words the screen shows; the log
// keeps the blocks before it, and nothing after it runs.
TEST_F(BatchTest, ARefusalStopsAtItsLineAndTheLogKeepsWhatCameBefore) {
  struct Case {
    std::string script;
    std::string says;
  };
  const Case cases[] = {
      {"input A values=1,2\nsummary A\nt-test A B\nsummary A\n",
       "run.vnx:3: You do not have 2 data sets!\n"},
      {std::string(kTwoSets) + "summary A\nsummary C\nsummary B\n", "run.vnx:4: Set C is not active.\n"},
      {std::string(kTwoSets) + "summary A\nread file=nope\nsummary B\n",
       "run.vnx:4: Cannot open file NOPE.VDS! No such file or directory.\n"},
      {std::string(kTwoSets) + "summary A\ninput D\nsummary B\n",
       "run.vnx:4: Set D cannot be input: the next new set is C.\n"},
      {std::string(kTwoSets) + "summary A\ntransform A add=-2\ntransform A log\nsummary B\n",
       "run.vnx:5: Value 1 of the set is -1. A negative value has no logarithm. Nothing was "
       "changed.\n"},
      {std::string(kTwoSets) + "summary A\nnew-log file=no/such/dir/x.out\nsummary B\n",
       "run.vnx:4: Cannot open file no/such/dir/x.out! No such file or directory.\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), app::kExitCommandRefused) << c.script;
    EXPECT_EQ(messages, c.says);
    const std::string log = Log();
    EXPECT_NE(log.find("Data set A - "), std::string::npos) << c.script;  // summary A ran
    EXPECT_EQ(log.find("Data set B - "), std::string::npos) << c.script;  // summary B did not
  }
}

// A notice on the way (the table file missing) is told at its line, and the run goes on.
TEST_F(BatchTest, ANoticeIsToldAtItsLineAndTheRunGoesOn) {
  fs::remove(dir / "varnex2.dat");
  EXPECT_EQ(Run(std::string(kTwoSets) + "t-test A B\nsummary A\n"), 0);
  EXPECT_EQ(messages.rfind("run.vnx:3: Cannot open file varnex2.dat! Tried ", 0), 0u) << messages;
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
  EXPECT_NE(Log().find("Results of t-test."), std::string::npos);
  EXPECT_NE(Log().find("Data set A - "), std::string::npos);
}

TEST_F(BatchTest, TheLettersOfTheCommandLineCountAsAtAnInteractiveStart) {
  WriteFileBytes(dir / "SAVED.VDS", "1\nSAVED                   \n2\n1.5\n2\n");
  EXPECT_EQ(Run("summary A\n", {"-isaved.txt", "/Oresults.log"}), 0) << messages;
  const std::string log = Log("results.log");
  EXPECT_EQ(log.rfind("VARNEX2 output file   3/14/2026\n\n\r\n\nData set A: SAVED", 0), 0u) << log;
  EXPECT_NE(log.find("Mean = 1.750000"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "VARNEX2.OUT"));

  // A file that cannot be read is told, and the run goes on without it.
  EXPECT_EQ(Run("input A values=4,5\nsummary A\n", {"/Imissing"}), 0);
  EXPECT_EQ(messages, "varnex: /IMISSING.VDS: Cannot open file MISSING.VDS! No such file or directory.\n");
}

// A transformation in a script is the editor's: E, the set, T, the operation, the
// constant in single precision, X.
TEST_F(BatchTest, TransformationsAreTheEditorsWithItsSinglePrecisionConstant) {
  struct Case {
    const char* keys;  // after E and A (the chooser), at the editor
    const char* line;
  };
  const Case cases[] = {
      {"TA0.1\r", "transform A add=0.1"},      {"TS2\r", "transform A subtract=2"},
      {"TM1.7\r", "transform A multiply=1.7"}, {"TD3\r", "transform A divide=3"},
      {"TP0.5\r", "transform A power=0.5"},    {"TL", "transform A log"},
      {"TE", "transform A exp"},
  };
  for (const Case& c : cases) {
    testsupport::ResetProgramState();
    workspace::set_log_date_for_testing(3, 14, 2026);
    term.Type(" ").Type("IDOSE\r1\r2.5\r3\r4\r5\rX").Type("IB\r1\rX");
    term.Type("EA").Type(c.keys).Type("X").Type("X");
    ASSERT_EQ(app::run_session({}), 0);
    const std::string typed = Log();
    EXPECT_EQ(Run(std::string("input A name=DOSE values=1,2.5,3,4,5\ninput B name=B values=1\n") +
                  c.line + "\n"),
              0)
        << messages;
    EXPECT_EQ(Log(), typed) << c.line;
  }
}

// --report with --batch: the page once the script has passed its check, a section for
// each result of the script; none at all for a script with a mistake.
class BatchReportTest : public BatchTest {};

TEST_F(BatchReportTest, TheScriptsResultsGoToThePage) {
  const std::string script = std::string(kTwoSets) +
                             "summary A\nt-test A B\nregression x=A y=B weighting=none\n"
                             "predict y-given-x 6 7\n";
  testsupport::ResetProgramState();
  WriteFileBytes(dir / "run.vnx", script);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::run_batch("run.vnx", {}, "", "page.html"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const std::string page = ReadFileBytes(dir / "page.html");
  std::size_t sections = 0;
  for (std::size_t at = 0; (at = page.find("<section class=\"result\"", at)) != std::string::npos;
       ++at)
    ++sections;
  EXPECT_EQ(sections, 4u);
  EXPECT_NE(page.find("1. Summary statistics: A (DOSE)"), std::string::npos);
  EXPECT_NE(page.find("4. Prediction of Y from X: A (DOSE) and B (RESPONSE)"), std::string::npos);

  testsupport::ResetProgramState();
  WriteFileBytes(dir / "bad.vnx", "summary 7\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::run_batch("bad.vnx", {}, "", "bad.html"), app::kExitScriptRejected);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(dir / "bad.html"));
}

}  // namespace
