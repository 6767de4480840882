// The results log: header, data-set listings, printing and starting another log.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/file_utilities.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace {

// The log is checked as bytes: OpenLog starts VARNEX2.OUT with its header, the calls under test
// write to it, and CloseLogAndRead returns what the file then holds. The file name and the open
// log are shared state of the workspace module, so several tests write once more after printing or
// after a refused new log to see where the text lands. Keys are queued with term.Type before the
// call that waits for them, and messages are read back from the screen.
class ResultsLogTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ui::OpenWindow({2, 8, 20, 51, ui::kBorderDouble, 0x0F, 0x2F});
  }
};

TEST_F(ResultsLogTest, HeaderHasTheDateWithoutLeadingZeros) {
  workspace::set_log_date_for_testing(1, 1, 1990);
  ASSERT_TRUE(workspace::open_results_log());
  EXPECT_EQ(CloseLogAndRead(), "VARNEX2 output file   1/1/1990\n\n\r");
}

TEST_F(ResultsLogTest, OpeningEmptiesAnEarlierFile) {
  testsupport::WriteFileBytes(dir / "VARNEX2.OUT", "old results\n");
  OpenLog();
  EXPECT_EQ(CloseLogAndRead(), kLogHeader);
}

TEST_F(ResultsLogTest, DataSetListingsByCount) {
  struct Case {
    int n;
    std::string body;
  };
  const std::string five = "         1.000          2.000          3.000          4.000          5.000 \n\r";
  const std::string next5 = "         6.000          7.000          8.000          9.000         10.000 \n\r";
  // A full line of five ends with its own \n\r, and the closing \n\n\r follows in every case. With
  // 7 values the second line is not full, so only the closing bytes end it; with 10 the second
  // line has its own ending as well.
  const Case cases[] = {
      {0, "\n\n\r"},
      {5, five + "\n\n\r"},
      {7, five + "         6.000          7.000 \n\n\r"},
      {10, five + next5 + "\n\n\r"},
  };
  for (const Case& c : cases) {
    // Without the reset the next set would not be set A, and log_data_set(0) would list the
    // earlier one again.
    workspace::reset_workspace();
    std::vector<double> values;
    for (int i = 1; i <= c.n; ++i) values.push_back(i);
    AddSet("Weights of mice", values);
    OpenLog();
    workspace::log_data_set(0);
    char heading[80];
    std::snprintf(heading, sizeof heading, "\n\nData set A: Weights of mice           N=%3d\n\r", c.n);
    EXPECT_EQ(CloseLogAndRead(), kLogHeader + std::string(heading) + c.body) << c.n;
  }
}

TEST_F(ResultsLogTest, PrintSendsTheLogWithCrLfAndFormFeedThenAppends) {
  ui::SetPrinterCommand("cat > printed.txt");
  OpenLog();
  workspace::log_printf("line\n");
  term.Type("P");
  workspace::file_utilities();
  ASSERT_TRUE(workspace::results_log_open());
  workspace::log_printf("after\n");
  EXPECT_EQ(CloseLogAndRead(), std::string(kLogHeader) + "line\nafter\n");
  // Every \n gains a \r before it and a lone \r stays, so the header's \n\n\r becomes \r\n\r\n\r.
  // The text "after" is missing because it was logged when the job had already gone out.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "printed.txt"),
            "VARNEX2 output file   1/2/2026\r\n\r\n\rline\r\n\f");
}

// A spooler that stops reading (lp without a printer set up, say) fails the job; the
// program goes on and the log is kept.
TEST_F(ResultsLogTest, PrintToASpoolerThatStopsReadingSaysSoAndKeepsTheLog) {
  ui::SetPrinterCommand("head -c 10 > /dev/null");
  OpenLog();
  // The text must be larger than the pipe can buffer (64 KiB by default on Linux); a short one
  // could be written whole before head quits, and no write would fail. The broken pipe must not
  // end the program either.
  const std::string big(300000, 'x');
  workspace::log_printf("%s", big.c_str());
  term.Type(" ");
  EXPECT_FALSE(workspace::print_results_log());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_NE(ScreenText().find("The print spooler reported a failure."), std::string::npos);
  EXPECT_EQ(CloseLogAndRead(), std::string(kLogHeader) + big);
}

TEST_F(ResultsLogTest, PrintWithoutASpoolerSaysSoAndKeepsTheLog) {
  ui::SetPrinterCommand("");
  setenv("PATH", "/nonexistent", 1);
  OpenLog();
  term.Type(" ");
  EXPECT_FALSE(workspace::print_results_log());
  // PATH is put back before the checks, because other tests in this process run cat and head
  // through it.
  setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_NE(ScreenText().find("No print spooler (lp or lpr) found."), std::string::npos);
  workspace::log_printf("more\n");
  EXPECT_EQ(CloseLogAndRead(), std::string(kLogHeader) + "more\n");
}

TEST_F(ResultsLogTest, StartNewLogUsesTheNameAsTypedWithItsOwnHeader) {
  OpenLog();
  workspace::log_printf("first\n");
  EXPECT_TRUE(workspace::start_results_log("second.txt"));
  EXPECT_EQ(workspace::results_file_name(), "second.txt");
  workspace::log_printf("two\n");
  EXPECT_EQ(CloseLogAndRead(), "VARNEX output file   1/2/2026\n\n\rtwo\n");
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "VARNEX2.OUT"), std::string(kLogHeader) + "first\n");
}

TEST_F(ResultsLogTest, StartNewLogTakesNamesLongerThanAnOldPathBuffer) {
  OpenLog();
  // 200 characters stay under the 255 that Linux file systems commonly allow, so the system
  // accepts the name and only the program could cut it short.
  std::string name(200, 'n');
  EXPECT_TRUE(workspace::start_results_log(name));
  EXPECT_EQ(workspace::results_file_name(), name);
  EXPECT_EQ(CloseLogAndRead(), "VARNEX output file   1/2/2026\n\n\r");
}

TEST_F(ResultsLogTest, StartNewLogWithAnEmptyReplyKeepsTheCurrentLog) {
  OpenLog();
  term.Type("S\r");
  workspace::file_utilities();
  EXPECT_EQ(workspace::results_file_name(), "VARNEX2.OUT");
  workspace::log_printf("kept\n");
  EXPECT_EQ(CloseLogAndRead(), std::string(kLogHeader) + "kept\n");
}

TEST_F(ResultsLogTest, StartNewLogThatCannotBeCreatedGoesOnInTheOldFile) {
  OpenLog();
  term.Type(" ");
  EXPECT_FALSE(workspace::start_results_log("no/such/dir/x.out"));
  EXPECT_EQ(workspace::results_file_name(), "VARNEX2.OUT");
  workspace::log_printf("still here\n");
  // The old file goes on without being emptied and without a second header, so the new text
  // follows directly on the first one.
  EXPECT_EQ(CloseLogAndRead(), std::string(kLogHeader) + "still here\n");
}

// A new log over the results file of --results, or over a FIFO, is refused at once, with
// the reason, and the results go on into the earlier log.
TEST_F(ResultsLogTest, StartNewLogOverTheResultsFileOrAFifoIsRefused) {
  OpenLog();
  std::string error;
  ASSERT_TRUE(workspace::open_results_csv("r.csv", &error)) << error;
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  std::string screen;
  // The callback copies the screen when the call comes to wait for a key, while the message is
  // still shown, and the space then lets the call go on. The second refusal below queues its own
  // pair.
  term.Then([&] { screen = ScreenText(); }).Type(" ");
  EXPECT_FALSE(workspace::start_results_log("./r.csv"));
  EXPECT_NE(screen.find(" Cannot open file ./r.csv!"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" it is the --results file r.csv."), std::string::npos) << screen;
  term.Then([&] { screen = ScreenText(); }).Type(" ");
  EXPECT_FALSE(workspace::start_results_log("fifo"));  // a blocking open would wait here
  EXPECT_NE(screen.find(" it is a FIFO (a named pipe)."), std::string::npos) << screen;
  EXPECT_EQ(workspace::results_file_name(), "VARNEX2.OUT");
  workspace::log_printf("still here\n");
  EXPECT_EQ(CloseLogAndRead(), std::string(kLogHeader) + "still here\n");
  EXPECT_TRUE(workspace::close_results_csv());
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "r.csv"), std::string(workspace::kResultsCsvHeader) + "\n");
}

// Every write is in the file at once: a process killed now would lose nothing shown.
TEST_F(ResultsLogTest, EveryWriteIsInTheFileBeforeTheLogIsClosed) {
  OpenLog();
  AddSet("seven", {1, 2, 3, 4, 5, 6, 7});
  workspace::log_data_set(0);
  std::string listing = "\n\nData set A: seven                     N=  7\n\r"
                        "         1.000          2.000          3.000          4.000          5.000 \n\r"
                        "         6.000          7.000 \n\n\r";
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "VARNEX2.OUT"), std::string(kLogHeader) + listing);
  workspace::log_printf("t = %f", 1.5);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "VARNEX2.OUT"),
            std::string(kLogHeader) + listing + "t = 1.500000");
}

TEST_F(ResultsLogTest, CloseReportsWriteErrors) {
  // /dev/full can be opened, but each write to it fails with no space left. Opening the log is
  // still expected to succeed, and the loss shows in the result of the close.
  workspace::set_results_file_name("/dev/full");
  workspace::set_log_date_for_testing(1, 2, 2026);
  ASSERT_TRUE(workspace::open_results_log());
  workspace::log_printf("%s", std::string(10000, 'x').c_str());
  EXPECT_FALSE(workspace::close_results_log());

  // Lost output stays reported when a new log cannot be made and the old one goes on.
  ASSERT_TRUE(workspace::open_results_log());
  workspace::log_printf("lost\n");
  term.Type(" ");
  // The failed start must not clear the error when it returns to the old log, or the close below
  // would report success.
  EXPECT_FALSE(workspace::start_results_log("no/such/dir/x.out"));
  EXPECT_EQ(workspace::results_file_name(), "/dev/full");
  EXPECT_FALSE(workspace::close_results_log());
}

TEST_F(ResultsLogTest, WithoutALogNothingIsWrittenAndCloseSaysSo) {
  workspace::log_printf("nowhere\n");
  // Unlike close_results_csv, which returns true with nothing open, this close returns false.
  EXPECT_FALSE(workspace::close_results_log());
}

}  // namespace
