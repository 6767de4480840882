// The real program in a terminal: banner, a key, the main menu, Exit, and the results log.
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

constexpr const char* kBannerPrompt = "Press any key to continue:";
constexpr const char* kCountLine = "Number of data sets currently active = 0";

// Banner, a key, the menu, X and the exit code, as one step at the caller's line.
e2e::Step RunToExit(TmuxSession& s, const std::vector<std::string>& args, int code,
                    std::source_location where = std::source_location::current()) {
  s.Start(args);
  e2e::Step step(s, where);
  step.Expect(kBannerPrompt).Press("a").Expect(kCountLine).Press("x").ExpectExit(code);
  return step;
}

std::string Blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(StartupExitE2E, BannerMenuExitAndLogHeader) {
  TmuxSession s;
  s.Start();
  ASSERT_TRUE(s.Expect(kBannerPrompt));
  // The banner window's double frame and the block letters arrive as Unicode glyphs.
  EXPECT_TRUE(s.ExpectAt(1, 2, "╔══"));
  EXPECT_TRUE(s.ExpectAt(22, 78, "╝"));  // below the prompt: maybe not drawn yet
  for (auto [row, glyphs] : {std::pair{3, "██"}, std::pair{9, "░░"}}) {
    EXPECT_TRUE(s.ExpectThat(std::string(glyphs) + " on row " + std::to_string(row),
                             [&] { return s.Row(row).find(glyphs) != std::string::npos; }));
  }

  ASSERT_TRUE(s.Press("a").Expect(kCountLine));
  EXPECT_TRUE(s.ExpectAt(8, 24, "I = Input a data set.").ExpectAt(18, 24, "X = Exit."));

  ASSERT_TRUE(s.Press("x").ExpectExit(0));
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
  ASSERT_TRUE(RunToExit(s, {}, 0));
  std::vector<std::string> lines = s.Lines();
  ASSERT_TRUE(s.ExpectNow("25 rows", [&] { return lines.size() == 25u; }));
  const std::string message = "Output saved in file VARNEX2.OUT";
  for (int row = 0; row < 25; ++row) {
    std::string expected = row == 11 ? Blank(24) + message + Blank(80 - 24 - 32) : Blank(80);
    EXPECT_TRUE(s.ExpectNow("row " + std::to_string(row) + " to be \"" + expected + "\"",
                            [&] { return lines[row] == expected; }));
  }
}

TEST(StartupExitE2E, OArgumentSendsTheResultsToThatFileAsTyped) {
  TmuxSession s;
  ASSERT_TRUE(RunToExit(s, {"-oMy.Results"}, 0));
  EXPECT_EQ(s.ReadFile("My.Results"), e2e::TodaysLogHeader());
  EXPECT_FALSE(s.ReadFile("VARNEX2.OUT").has_value());
  EXPECT_EQ(s.Row(0), "Output saved in file My.Results" + Blank(80 - 31));
}

// A results log whose writes fail (a full device) is told at exit, and the exit status
// says so to a script.
TEST(StartupExitE2E, ALogThatCouldNotBeSavedGivesStatusFour) {
  TmuxSession s;
  ASSERT_TRUE(RunToExit(s, {"/O/dev/full"}, 4));
  const std::string message = "Output NOT saved: file /dev/full could not be written";
  EXPECT_EQ(s.Row(0), message + Blank(80 - static_cast<int>(message.size())));
}

}  // namespace
