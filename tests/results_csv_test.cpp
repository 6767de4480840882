// The results file (--results) and the long options that turn the new outputs on.
#include "workspace/results_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/support/kit_fixture.h"
#include "workspace/long_options.h"

namespace {

using Args = std::vector<std::string>;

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

TEST(ResultsCsvTest, FieldsAreQuotedWhereCsvNeedsIt) {
  workspace::ResultRow row{"frequency", "A",          "count in [0, 3)", 7.0,
                           "",          std::nullopt, std::nullopt};
  EXPECT_EQ(workspace::format_result_row(row), "frequency,A,\"count in [0, 3)\",7,,,");
  row = {"t-test", "A B", "say \"t\"", 0.1 + 0.2, "17.7764735161785", 1e-17, 0.05};
  EXPECT_EQ(workspace::format_result_row(row),
            "t-test,A B,\"say \"\"t\"\"\",0.3,17.7764735161785,1e-17,0.05");
  row = {"anova", "A B C", "F", std::nullopt, "2 and 27", std::nullopt, std::nullopt};
  EXPECT_EQ(workspace::format_result_row(row), "anova,A B C,F,,2 and 27,,");
}

class ResultsCsvFileTest : public testsupport::KitTest {
 protected:
  void TearDown() override {
    workspace::close_results_csv();
    KitTest::TearDown();
  }
};

TEST_F(ResultsCsvFileTest, RowsAreAppendedAndTheHeaderWrittenOnce) {
  const std::string name = (dir / "r.csv").string();
  std::string error;
  for (double value : {1.5, 2.5}) {
    ASSERT_TRUE(workspace::open_results_csv(name, &error)) << error;
    workspace::write_result_row({"summary", "A", "mean", value, "", std::nullopt, std::nullopt});
    // Each row is in the file at once, before the file is closed.
    EXPECT_NE(testsupport::ReadFileBytes(dir / "r.csv").find(std::to_string(value).substr(0, 3)),
              std::string::npos);
    EXPECT_TRUE(workspace::close_results_csv());
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "r.csv"),
            "procedure,sets,statistic,value,df,p,level\n"
            "summary,A,mean,1.5,,,\n"
            "summary,A,mean,2.5,,,\n");
  EXPECT_FALSE(workspace::results_csv_open());
}

TEST_F(ResultsCsvFileTest, AFileThatCannotBeOpenedSaysWhy) {
  std::string error;
  EXPECT_FALSE(workspace::open_results_csv((dir / "no such folder" / "r.csv").string(), &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(workspace::results_csv_open());
  workspace::write_result_row({"summary", "A", "N", 3.0, "", std::nullopt, std::nullopt});
  EXPECT_TRUE(workspace::close_results_csv());
}

}  // namespace
