// The results file (--results) and the long options that turn the new outputs on.
#include "workspace/results_csv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/support/file_faults.h"
#include "tests/support/kit_fixture.h"
#include "workspace/long_options.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// These tests follow a results row from the command line to the disk. The long options are taken
// out of an argument vector, single rows are formatted without a file, and a fixture then opens
// real files and compares their bytes. The run id, the data file name and the open file are shared
// state of the workspace module, so a test sets them before it writes the row that should carry
// them. A failed open is expected to show at the call, a failed write at the close.
TEST(LongOptionsTest, AreTakenOutBeforeTheLetterRule) {
  struct Case {
    Args args;
    Args rest;
    bool exact;
    std::string results, report, error;
  };
  const Case cases[] = {
      {{"/Isample", "--exact", "-Oout.txt"}, {"/Isample", "-Oout.txt"}, true, "", "", ""},
      // The file after --results is not judged by the letter rule: "file.csv" would read
      // a data file (its second character is an i).
      {{"--results", "file.csv", "/Oout"}, {"/Oout"}, false, "file.csv", "", ""},
      {{"--results=r.csv", "--exact"}, {}, true, "r.csv", "", ""},
      {{"--results"}, {}, false, "", "", "--results needs a file name"},
      {{"--results="}, {}, false, "", "", "--results needs a file name"},
      {{"--exactly", "-x"}, {"--exactly", "-x"}, false, "", "", ""},  // unknown: left for the rule
      {{"--report", "-ireport.html", "/Oout"}, {"/Oout"}, false, "", "-ireport.html", ""},
      {{"--report=page.html", "--results", "r.csv"}, {}, false, "r.csv", "page.html", ""},
      {{"/Ix", "--report"}, {"/Ix"}, false, "", "", "--report needs a file name"},
      {{"--report="}, {}, false, "", "", "--report needs a file name"},
      {{"--reports", "x"}, {"--reports", "x"}, false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // take_long_options removes what it recognises from the vector it is given, so each round
    // works on a copy and the const table stays whole.
    Args args = c.args;
    const workspace::LongOptions o = workspace::take_long_options(args);
    EXPECT_EQ(args, c.rest);
    EXPECT_EQ(o.exact, c.exact);
    EXPECT_EQ(o.results_file, c.results);
    EXPECT_EQ(o.report_file, c.report);
    EXPECT_EQ(o.error, c.error);
  }
  Args args = {"--results", "file.csv"};
  workspace::take_long_options(args);
  EXPECT_EQ(app::parse_command_line(args).input_file, "");
}

TEST(ResultsCsvTest, FieldsAreQuotedWhereCsvNeedsItAndDfAreNumbers) {
  const workspace::RowContext none;
  // Seven commas follow the 7 because df, df2, p, level, run, data file and set names keep their
  // places when empty. The comma inside the interval is what makes the third field need quotes.
  workspace::ResultRow row{"frequency", "A", "count in [0, 3)", 7.0};
  EXPECT_EQ(workspace::format_result_row(row, none), "frequency,A,\"count in [0, 3)\",7,,,,,,,");
  // 0.1 + 0.2 is 0.30000000000000004 as a double and must come out as 0.3, while all 15 digits of
  // 17.7764735161785 must survive. The missing df2 leaves two commas in a row.
  row = {"t-test", "A B", "say \"t\"", 0.1 + 0.2, 17.7764735161785, std::nullopt, 1e-17, 0.05};
  EXPECT_EQ(workspace::format_result_row(row, {"r1", "SLEEP.VDS", "extra; \"b\", c"}),
            "t-test,A B,\"say \"\"t\"\"\",0.3,17.7764735161785,,1e-17,0.05,r1,SLEEP.VDS,"
            "\"extra; \"\"b\"\", c\"");
  row = {"anova", "A B C", "F", std::nullopt, 2, 27};
  EXPECT_EQ(workspace::format_result_row(row, none), "anova,A B C,F,,2,27,,,,,");
}

class ResultsCsvFileTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    workspace::set_results_run_id_for_testing("run-1");
  }
  void TearDown() override {
    workspace::reset_results_csv();
    KitTest::TearDown();
  }
};

TEST_F(ResultsCsvFileTest, RowsAreAppendedWithTheirRunDataFileAndSetNames) {
  const std::string name = (dir / "r.csv").string();
  std::string error;
  // The literal is split because a hex escape takes every hex digit after it, and the e would join
  // \xE1.
  AddSet("Gr\x94\xE1" "e", {1});  // CP437 for "Größe"
  AddSet("b", {2});
  // The second pass finds a file that already has the header, so it must append its rows without
  // another one.
  for (const char* run : {"run-1", "run-2"}) {
    workspace::set_results_run_id_for_testing(run);
    ASSERT_TRUE(workspace::open_results_csv(name, &error)) << error;
    EXPECT_EQ(workspace::results_run_id(), run);
    workspace::write_result_row({"summary", "A", "mean", 1.5});
    // Each row is in the file at once, before the file is closed.
    EXPECT_NE(testsupport::ReadFileBytes(dir / "r.csv").find(run), std::string::npos);
    // The name applies to rows written from here on: the row above keeps an empty data file
    // column, and clearing the name after the close gives the second run the same start.
    workspace::set_results_data_file("DATA.VDS");
    workspace::write_result_row({"t-test", "B A", "t", 2.0, 18.0});
    EXPECT_TRUE(workspace::close_results_csv());
    workspace::set_results_data_file("");
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "r.csv"),
            "procedure,sets,statistic,value,df,df2,p,level,run,data file,set names\n"
            "summary,A,mean,1.5,,,,,run-1,,Gr\xC3\xB6\xC3\x9F" "e\n"
            "t-test,B A,t,2,18,,,,run-1,DATA.VDS,b; Gr\xC3\xB6\xC3\x9F" "e\n"
            "summary,A,mean,1.5,,,,,run-2,,Gr\xC3\xB6\xC3\x9F" "e\n"
            "t-test,B A,t,2,18,,,,run-2,DATA.VDS,b; Gr\xC3\xB6\xC3\x9F" "e\n");
  EXPECT_FALSE(workspace::results_csv_open());
}

TEST_F(ResultsCsvFileTest, TheRealRunIdIsTheTimeAndTheProcess) {
  workspace::set_results_run_id_for_testing("");
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv((dir / "r.csv").string(), &error)) << error;
  const std::string& id = workspace::results_run_id();
  // The time takes 20 characters and the hyphen one more, so a process number of 4242 would make
  // an id of 25.
  EXPECT_EQ(id.size(), 21 + std::to_string(getpid()).size()) << id;  // 2026-12-25T12:00:00Z-
  EXPECT_EQ(id.substr(id.find('Z')), "Z-" + std::to_string(getpid())) << id;
}

TEST_F(ResultsCsvFileTest, FilesThatCannotBeOpenedOrAppendedToSayWhyAtOnce) {
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  testsupport::WriteFileBytes(dir / "old.csv", "procedure,sets,statistic,value,df,p,level\n");
  testsupport::WriteFileBytes(dir / "ro.csv", "");
  // The superuser may open a file whatever its mode bits say, so for that user the refusal
  // expected below has to come from looking at the mode.
  fs::permissions(dir / "ro.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    std::string file, error;
  };
  const Case cases[] = {
      {"no such folder/r.csv", "No such file or directory"},
      {"fifo", "it is a FIFO (a named pipe)"},  // with no reader: would block for ever
      {"folder", "it is a folder"},
      {"old.csv", "it begins with another header row, so its columns are not those of this "
                  "version; name a new file"},
      {"ro.csv", "Permission denied: read-only (0444)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(workspace::open_results_csv((dir / c.file).string(), &error));
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(workspace::results_csv_open());
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "old.csv"), "procedure,sets,statistic,value,df,p,level\n");
  // With no file open a row is dropped without an error, and closing counts as success.
  workspace::write_result_row({"summary", "A", "N", 3.0});
  EXPECT_TRUE(workspace::close_results_csv());
  std::string error;
  EXPECT_TRUE(workspace::open_results_csv("/dev/null", &error)) << error;  // a device is taken
}

TEST_F(ResultsCsvFileTest, AWriteThatFailsDuringTheRunIsReportedAtClose) {
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv((dir / "r.csv").string(), &error)) << error;
  {
    // The header with its newline already fills 70 bytes, so a first row of at least 31 bytes
    // cannot fit under 80. The limit ends with this block, and the checks after it show that the
    // failure is remembered until the close.
    testsupport::FileSizeLimit full(80);
    for (int i = 0; i < 5; ++i) workspace::write_result_row({"summary", "A", "mean", 1.5});
  }
  EXPECT_TRUE(workspace::results_csv_failed());
  EXPECT_EQ(workspace::results_csv_error(), "File too large");
  EXPECT_FALSE(workspace::close_results_csv());
}

}  // namespace
