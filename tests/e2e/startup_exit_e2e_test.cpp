// The real program in a terminal: banner, a key, the main menu, Exit, and the results log.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

constexpr const char* kBannerPrompt = "Press any key to continue:";
constexpr const char* kCountLine = "Number of data sets currently active = 0";

// Banner, a key, the menu, X: returns the exit code (-1 when the program did not end).
int RunToExit(TmuxSession& s, const std::vector<std::string>& args) {
  s.Start(args);
  EXPECT_TRUE(s.WaitForText(kBannerPrompt)) << s.Dump();
  s.Key("a");
  EXPECT_TRUE(s.WaitForText(kCountLine)) << s.Dump();
  s.Key("x");
  return s.WaitForExit().value_or(-1);
}

std::string Blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(StartupExitE2E, BannerMenuExitAndLogHeader) {
  TmuxSession s;
  s.Start();
  ASSERT_TRUE(s.WaitForText(kBannerPrompt)) << s.Dump();
  // The banner window's double frame and the block letters arrive as Unicode glyphs.
  EXPECT_EQ(s.Text(1, 2, 3), "╔══") << s.Dump();
  EXPECT_EQ(s.Text(22, 78, 1), "╝") << s.Dump();
  EXPECT_NE(s.Row(3).find("██"), std::string::npos) << s.Dump();
  EXPECT_NE(s.Row(9).find("░░"), std::string::npos) << s.Dump();

  s.Key("a");
  ASSERT_TRUE(s.WaitForText(kCountLine)) << s.Dump();
  EXPECT_EQ(s.Text(8, 24, 21), "I = Input a data set.") << s.Dump();
  EXPECT_EQ(s.Text(18, 24, 9), "X = Exit.") << s.Dump();

  s.Key("x");
  ASSERT_EQ(s.WaitForExit(), 0) << s.Dump();
  // The menu went with the alternate screen; the program says where the output is.
  EXPECT_EQ(s.Row(0), "Output saved in file VARNEX2.OUT" + Blank(80 - 32));
  EXPECT_EQ(s.ReadFile("VARNEX2.OUT"), e2e::TodaysLogHeader());
  EXPECT_TRUE(s.TerminalModesRestored());
}

// A terminal without an alternate screen keeps the last frame: the cleared screen with
// the message at row 12, column 25 (1-based), and nothing else.
TEST(StartupExitE2E, ExitMessageStaysAtRowTwelveColumnTwentyFive) {
  e2e::SessionOptions options;
  options.term = "linux";
  TmuxSession s(options);
  ASSERT_EQ(RunToExit(s, {}), 0) << s.Dump();
  std::vector<std::string> lines = s.Lines();
  ASSERT_EQ(lines.size(), 25u) << s.Dump();
  const std::string message = "Output saved in file VARNEX2.OUT";
  for (int row = 0; row < 25; ++row) {
    std::string expected = row == 11 ? Blank(24) + message + Blank(80 - 24 - 32) : Blank(80);
    EXPECT_EQ(lines[row], expected) << "row " << row << "\n" << s.Dump();
  }
}

TEST(StartupExitE2E, OArgumentSendsTheResultsToThatFileAsTyped) {
  TmuxSession s;
  ASSERT_EQ(RunToExit(s, {"-oMy.Results"}), 0) << s.Dump();
  EXPECT_EQ(s.ReadFile("My.Results"), e2e::TodaysLogHeader());
  EXPECT_FALSE(s.ReadFile("VARNEX2.OUT").has_value());
  EXPECT_EQ(s.Row(0), "Output saved in file My.Results" + Blank(80 - 31));
}

// A results log whose writes fail (a full device) is told at exit, and the exit status
// says so to a script.
TEST(StartupExitE2E, ALogThatCouldNotBeSavedGivesStatusFour) {
  TmuxSession s;
  ASSERT_EQ(RunToExit(s, {"/O/dev/full"}), 4) << s.Dump();
  const std::string message = "Output NOT saved: file /dev/full could not be written";
  EXPECT_EQ(s.Row(0), message + Blank(80 - static_cast<int>(message.size())));
}

}  // namespace
