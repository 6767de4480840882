// What only the real terminal shows: options without a screen, no terminal, signals,
// resizing, keys that arrive as raw sequences, the mouse, monochrome and colour.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace {

using e2e::CellStyle;
using e2e::TmuxSession;

constexpr const char* kBannerPrompt = "Press any key to continue:";
constexpr const char* kCountLine = "Number of data sets currently active = 0";
constexpr const char* kSizeNotice = "VARNEX needs a terminal of at least";
constexpr int kItemCol = 24;  // the menu items' first column on the screen
constexpr int kFirstItemRow = 8;
constexpr int kExitItemRow = 18;

void StartAtMenu(TmuxSession& s) {
  s.Start();
  ASSERT_TRUE(s.Expect(kBannerPrompt).Press("a").Expect(kCountLine));
}

// The main menu's bar is cyan on black (0x03); the other items black on cyan (0x30).
bool BarOn(TmuxSession& s, int row) {
  CellStyle style = s.StyleAt(row, kItemCol);
  return style.fg == 6 && style.bg == 0;
}

// A step's condition: the bar on the row.
std::function<bool()> BarAt(TmuxSession& s, int row) {
  return [&s, row] { return BarOn(s, row); };
}
std::string BarText(int row) { return "the bar on row " + std::to_string(row); }

TEST(TerminalE2E, HelpAndVersionPrintWithoutAScreen) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {{"--help"}, "Usage: varnex [/Iname] [/Oname]\n"},
      {{"/Oout.txt", "--version"}, "VARNEX version 2.0, 08/29/89\n"},
  };
  for (const Case& c : cases) {
    e2e::ProcessResult r = e2e::RunWithoutTerminal(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.args.back();
    EXPECT_EQ(r.out.substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(r.out.find('\033'), std::string::npos) << "terminal codes in " << r.out;
    EXPECT_EQ(r.err, "");
  }
  e2e::ProcessResult help = e2e::RunWithoutTerminal({"--help"});
  for (const char* word : {"/Iname", "/Oname", "VARNEX2.OUT", "varnex2.dat", "VARNEX2.HLP",
                           "reads ../data/SAMPLE.VDS", "/I or /O with no name after it"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  // Every line fits a terminal of 80 columns without wrapping.
  std::size_t start = 0;
  for (std::size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.out.substr(start, end - start);
  }
}

// Runs varnex with standard output on /dev/full; the exit code and standard error.
std::pair<int, std::string> RunIntoAFullDevice(const std::vector<std::string>& args) {
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return {-1, "pipe failed"};
  pid_t pid = fork();
  if (pid == 0) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0) _exit(126);
    dup2(full, STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    close(err_pipe[0]);
    std::vector<char*> argv = {const_cast<char*>(VARNEX_BIN)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err_pipe[1]);
  std::string err;
  char buffer[512];
  for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, n);
  close(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
}

TEST(TerminalE2E, HelpAndVersionThatCannotBeWrittenAreReported) {
  for (const char* option : {"--help", "--version"}) {
    auto [code, err] = RunIntoAFullDevice({option});
    EXPECT_EQ(code, 3) << option;
    EXPECT_EQ(err, std::string("varnex: cannot write the ") + option +
                       " text to standard output: No space left on device\n");
  }
}

TEST(TerminalE2E, WithoutATerminalOneLineOnStderrAndCodeTwo) {
  // Only whole arguments are options: these go on to need a terminal.
  for (std::vector<std::string> args :
       {std::vector<std::string>{}, {"--helpme"}, {"x--version"}, {"-help"}}) {
    e2e::ProcessResult r = e2e::RunWithoutTerminal(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("varnex: ", 0), 0u) << r.err;
  }
}

// A signal while the program waits for a key ends it with 128 + the signal, the results
// log closed with its header, and the terminal as it was: the signals from outside end it
// cleanly, the faults (sent here with kill) restore the terminal and end it by default.
TEST(TerminalE2E, SignalsRestoreTheTerminalAndCloseTheLog) {
  struct Case {
    const char* name;
    std::function<void(TmuxSession&)> deliver;
    int code;
  };
  auto send = [](int signal_number) {
    return [signal_number](TmuxSession& s) { s.Signal(signal_number); };
  };
  const Case cases[] = {
      {"SIGTERM", send(SIGTERM), 128 + SIGTERM},
      {"SIGHUP", send(SIGHUP), 128 + SIGHUP},
      {"Ctrl-C", [](TmuxSession& s) { s.Key("C-c"); }, 128 + SIGINT},
      // Ctrl-\ raises SIGQUIT for the wrapper shell too, which would end the pane.
      {"SIGQUIT", send(SIGQUIT), 128 + SIGQUIT},
      {"SIGUSR1", send(SIGUSR1), 128 + SIGUSR1},
      {"SIGUSR2", send(SIGUSR2), 128 + SIGUSR2},
      {"SIGPIPE", send(SIGPIPE), 128 + SIGPIPE},
      {"SIGALRM", send(SIGALRM), 128 + SIGALRM},
      {"SIGSEGV", send(SIGSEGV), 128 + SIGSEGV},
      {"SIGABRT", send(SIGABRT), 128 + SIGABRT},
      {"SIGBUS", send(SIGBUS), 128 + SIGBUS},
      {"SIGFPE", send(SIGFPE), 128 + SIGFPE},
      {"SIGILL", send(SIGILL), 128 + SIGILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession s;
    StartAtMenu(s);
    c.deliver(s);
    ASSERT_TRUE(s.ExpectExit(c.code));
    EXPECT_EQ(s.ReadFile("VARNEX2.OUT"), e2e::TodaysLogHeader());
    EXPECT_TRUE(s.TerminalModesRestored());
    EXPECT_EQ(s.PaneFormat("#{alternate_on} #{cursor_flag} #{mouse_any_flag}"), "0 1 0");
    // The keypad sends what the shell expects again (arrows as ESC [ A, not ESC O A).
    EXPECT_EQ(s.PaneFormat("#{keypad_cursor_flag} #{keypad_flag}"), "0 0");
    EXPECT_TRUE(s.ExpectGone(kCountLine));
  }
}

// Opens the pane's terminal as another process sharing it would.
int OpenPaneTerminal(TmuxSession& s) {
  std::string tty = s.PaneFormat("#{pane_tty}");
  return open(tty.c_str(), O_RDWR | O_NOCTTY);
}

// Ctrl-S is a key like any other, not the terminal's "stop output": the bar still moves
// after it, and SIGTERM still ends the program at once.
TEST(TerminalE2E, CtrlSDoesNotStopTheOutput) {
  TmuxSession s;
  StartAtMenu(s);
  s.Key("C-s");
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  s.Signal(SIGTERM);
  ASSERT_TRUE(s.ExpectExit(128 + SIGTERM));
  EXPECT_EQ(s.ReadFile("VARNEX2.OUT"), e2e::TodaysLogHeader());
  EXPECT_TRUE(s.TerminalModesRestored());
}

// With the terminal's output suspended (as a stopped reader leaves it), the program's
// redraws fill the terminal's queue until a write blocks; SIGTERM still ends it, with the
// results log closed, and once the output goes on the terminal is as it was.
TEST(TerminalE2E, SigtermEndsTheProgramWhileItsOutputIsBlocked) {
  TmuxSession s;
  StartAtMenu(s);
  int fd = OpenPaneTerminal(s);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(tcflow(fd, TCOOFF), 0);
  // Each resize redraws the whole screen; many of them are more than the queue holds.
  for (int i = 0; i < 40; ++i) {
    s.Resize(80, 25 + i % 2);
  }
  s.Signal(SIGTERM);
  std::optional<int> code = s.WaitForExit();
  tcflow(fd, TCOON);
  close(fd);
  ASSERT_EQ(code, std::optional<int>(128 + SIGTERM));
  EXPECT_EQ(s.ReadFile("VARNEX2.OUT"), e2e::TodaysLogHeader());
  EXPECT_TRUE(s.TerminalModesRestored());
  EXPECT_TRUE(s.ExpectThat("the terminal back as it was", [&] {
    return s.PaneFormat("#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{keypad_flag}") ==
           "0 1 0 0";
  }));
}

// A terminal type that the terminal library does not know, or one that cannot place the
// cursor: one line on standard error and code 2, in the sanitizer build as well (the
// library's own leak on that path is suppressed there).
TEST(TerminalE2E, UnusableTerminalTypeExitsTwoWithOneLine) {
  struct Case {
    const char* term;
    const char* message;
  };
  const Case cases[] = {
      {"varnex-no-such-terminal", "varnex: unknown terminal type \"varnex-no-such-terminal\""},
      {"dumb", "varnex: terminal type \"dumb\" cannot clear the screen or place the cursor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    e2e::SessionOptions options;
    options.term = c.term;
    options.capture_stderr = true;
    TmuxSession s(options);
    s.Start();
    ASSERT_TRUE(s.ExpectExit(2));
    EXPECT_EQ(s.ProgramErrors(), std::string(c.message) + "\n");
    EXPECT_TRUE(s.TerminalModesRestored());
  }
}

// Wipes the pane behind the program's back, as another writer to the terminal would.
void WipePane(TmuxSession& s) {
  std::string tty = s.PaneFormat("#{pane_tty}");
  int fd = open(tty.c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(fd, 0) << tty;
  const char wipe[] = "\033[H\033[2J";
  ASSERT_EQ(write(fd, wipe, sizeof wipe - 1), static_cast<ssize_t>(sizeof wipe - 1));
  close(fd);
}

// Ctrl-Z gives the terminal back and the program stops; in this pane no shell could
// resume it, so the stop is ignored and it goes on at once. Either way the whole screen is
// back afterwards, and the next key is an ordinary key. The pane is wiped first, so that
// the screen coming back shows that the program has the terminal again: a key typed while
// it had given it away may be lost.
TEST(TerminalE2E, CtrlZBringsTheWholeScreenBack) {
  TmuxSession s;
  StartAtMenu(s);
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  std::vector<std::string> before = s.Lines();
  auto as_before = [&] { return s.Lines() == before; };
  ASSERT_NO_FATAL_FAILURE(WipePane(s));
  ASSERT_TRUE(s.ExpectGone(kCountLine));
  ASSERT_TRUE(s.Press("C-z").ExpectThat("the screen as before", as_before));
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 2), BarAt(s, kFirstItemRow + 2)));
  EXPECT_TRUE(s.ExpectThat("the screen as before", as_before));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
  EXPECT_TRUE(s.TerminalModesRestored());
}

// Stopped, and its screen wiped meanwhile (as a shell's output would), the program draws
// the whole screen again as soon as it is continued, without waiting for a key; the first
// key after that chooses as usual.
TEST(TerminalE2E, ContinuedAfterAStopItRedrawsAtOnce) {
  TmuxSession s;
  StartAtMenu(s);
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  std::vector<std::string> before = s.Lines();
  s.Signal(SIGSTOP);
  ASSERT_NO_FATAL_FAILURE(WipePane(s));
  ASSERT_TRUE(s.ExpectGone(kCountLine));
  s.Signal(SIGCONT);
  ASSERT_TRUE(s.Expect(kCountLine));
  EXPECT_TRUE(s.ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  EXPECT_TRUE(s.ExpectThat("the screen as before", [&] { return s.Lines() == before; }));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

TEST(TerminalE2E, TooSmallShowsANoticeAndEnlargingRedrawsEverything) {
  TmuxSession s;
  StartAtMenu(s);
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  std::vector<std::string> before = s.Lines();
  CellStyle border = s.StyleAt(1, 5);

  s.Resize(60, 20);
  ASSERT_TRUE(
      s.Expect(kSizeNotice).Expect("This one has 60 columns and 20 rows.").ExpectGone(kCountLine));
  s.Key("x");  // unseen, so dropped: it must not choose Exit

  s.Resize(80, 25);
  ASSERT_TRUE(s.ExpectThat("the menu as before", [&] { return s.Lines() == before; }));
  EXPECT_EQ(s.StyleAt(1, 5), border);
  EXPECT_TRUE(BarOn(s, kFirstItemRow + 1));
  EXPECT_FALSE(s.WaitForExit(200).has_value());

  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

TEST(TerminalE2E, StartingTooSmallWaitsForALargerTerminal) {
  e2e::SessionOptions options;
  options.cols = 79;
  options.rows = 25;
  TmuxSession s(options);
  s.Start();
  ASSERT_TRUE(s.Expect("This one has 79 columns and 25 rows."));
  s.Resize(80, 25);
  EXPECT_TRUE(s.Expect(kBannerPrompt));
}

// Under xterm-256color the terminal description names other Home and End sequences than
// tmux sends; the fallbacks must still make them Home and End. Esc alone is Esc.
TEST(TerminalE2E, HomeEndAndEscMoveTheMenuBar) {
  e2e::SessionOptions options;
  options.term = "xterm-256color";
  TmuxSession s(options);
  StartAtMenu(s);
  ASSERT_TRUE(s.ExpectThat(BarText(kFirstItemRow), BarAt(s, kFirstItemRow)));
  EXPECT_TRUE(s.Press("End").ExpectThat(BarText(kExitItemRow), BarAt(s, kExitItemRow)));
  EXPECT_TRUE(s.Press("Home").ExpectThat(BarText(kFirstItemRow), BarAt(s, kFirstItemRow)));
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 2), BarAt(s, kFirstItemRow + 2)));
  // The menu is drawn again with the bar on the first item.
  EXPECT_TRUE(s.Press("Escape").ExpectThat(BarText(kFirstItemRow), BarAt(s, kFirstItemRow)));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

// Under vt100, whose description names no PgUp, PgDn, Ins or Del, the keys still work as
// tmux sends them (ESC [ 6 ~ and the like): help turns its pages both ways, and in the
// editor Del takes the value at the cursor out and Ins makes room for one.
TEST(TerminalE2E, PageAndEditingKeysWorkUnderVt100) {
  constexpr int kHelpTextRow = 4, kHelpTextCol = 9, kRegressionRow = 11, kValueCol = 10;
  e2e::SessionOptions options;
  options.term = "vt100";
  TmuxSession s(options);
  StartAtMenu(s);
  // Without colours the bar is the one item not in reverse video.
  auto bar_at = [&s](int row) {
    return [&s, row] { return !s.StyleAt(row, kItemCol).reverse; };
  };
  ASSERT_TRUE(s.Press("Down").Press("Down").Press("Down").ExpectThat(
      BarText(kRegressionRow), bar_at(kRegressionRow)));
  ASSERT_TRUE(s.Press("F1").ExpectAt(kHelpTextRow, kHelpTextCol, "Linear regression fits the"));
  ASSERT_TRUE(s.Press("NPage").ExpectAt(kHelpTextRow, kHelpTextCol, "  r  = (S*Sxy - Sx*Sy)"));
  ASSERT_TRUE(s.Press("PPage").ExpectAt(kHelpTextRow, kHelpTextCol, "Linear regression fits the"));
  ASSERT_TRUE(s.Press("Escape").ExpectGone("Linear regression fits the"));
  ASSERT_TRUE(s.ExpectThat(BarText(kRegressionRow), bar_at(kRegressionRow)));

  ASSERT_TRUE(s.Press("Home").ExpectThat(BarText(kFirstItemRow), bar_at(kFirstItemRow)));
  ASSERT_TRUE(s.Press("Enter").Expect("Enter a name/title (optional) for this data set: "));
  ASSERT_TRUE(s.Press("Enter").Expect("N=  0"));
  for (const char* value : {"1", "2", "3"}) {
    ASSERT_TRUE(s.TypeText(value).Press("Enter").Expect(std::string("N=  ") + value));
  }
  // Auto mode left the cursor on value 4; Up to value 3, Del takes it, Up to 2, Ins.
  // The editor drops keys typed ahead of its next key: Del and Ins wait until the cursor
  // has come to the row above (its cell's style changes; taken before Up is pressed).
  auto cursor_comes = [&s](int row) {
    const CellStyle before = s.StyleAt(row, kValueCol);
    return [&s, row, before] { return s.StyleAt(row, kValueCol) != before; };
  };
  const auto on_value_3 = cursor_comes(4);
  ASSERT_TRUE(s.Press("Up").ExpectThat("the cursor on value 3", on_value_3));
  ASSERT_TRUE(s.Press("DC").Expect("N=  2"));
  EXPECT_TRUE(s.ExpectAt(3, 1, "         2.000").ExpectAt(4, 1, "         0.000"));
  const auto on_value_2 = cursor_comes(3);
  ASSERT_TRUE(s.Press("Up").ExpectThat("the cursor on value 2", on_value_2));
  ASSERT_TRUE(s.Press("IC").Expect("N=  3"));
  EXPECT_TRUE(s.ExpectAt(2, 1, "         1.000").ExpectAt(3, 1, "         0.000").ExpectAt(4, 1, "         2.000"));
  ASSERT_TRUE(s.Press("x").Expect("Number of data sets currently active = 1"));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

// In the menu the mouse works as arrows (moves) and Esc (right button). Each report is
// sent once the one before has shown its effect: a move only tells where the mouse went
// since the last report, so the first one gives no key and must have been read first.
TEST(TerminalE2E, MouseMovesTheBarAndRightButtonIsEsc) {
  TmuxSession s;
  StartAtMenu(s);
  ASSERT_TRUE(s.ExpectThat("mouse reports turned on",
                           [&] { return s.PaneFormat("#{mouse_any_flag}") == "1"; }));
  s.MouseMove(kFirstItemRow, 30);
  // Down shows that the first report has been read: input is taken in order.
  ASSERT_TRUE(s.Press("Down").ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  s.MouseMove(kFirstItemRow + 1, 30);
  ASSERT_TRUE(s.ExpectThat(BarText(kFirstItemRow + 2), BarAt(s, kFirstItemRow + 2)));
  s.MouseMove(kFirstItemRow, 30);
  ASSERT_TRUE(s.ExpectThat(BarText(kFirstItemRow + 1), BarAt(s, kFirstItemRow + 1)));
  s.Click(kFirstItemRow + 1, 30, 3);
  EXPECT_TRUE(s.ExpectThat(BarText(kFirstItemRow), BarAt(s, kFirstItemRow)));
}

// A mouse move in SGR form (ESC [ < 35 ; column ; row M, 1-based).
std::string SgrMove(int row, int col) {
  return "\033[<35;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M";
}

// Mouse reports in the form the terminal's description does not declare are still
// mouse reports: moves in X10 form under xterm-256color (which declares SGR) and in SGR
// form under tmux-256color (which declares X10) move the menu bar.
TEST(TerminalE2E, MouseReportsInEitherFormMoveTheBar) {
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    SCOPED_TRACE(term);
    e2e::SessionOptions options;
    options.term = term;
    TmuxSession s(options);
    StartAtMenu(s);
    ASSERT_TRUE(s.ExpectThat(BarText(kFirstItemRow), BarAt(s, kFirstItemRow)));
    const bool x10 = std::string(term) == "xterm-256color";
    for (int row : {kFirstItemRow, kFirstItemRow + 1, kFirstItemRow + 2}) {
      if (x10) {
        s.MouseMove(row, 30);
      } else {
        s.Type(SgrMove(row, 30));
      }
    }
    EXPECT_TRUE(s.ExpectThat(BarText(kFirstItemRow + 2), BarAt(s, kFirstItemRow + 2)));
    EXPECT_TRUE(s.ExpectNow("no '[' on row " + std::to_string(kFirstItemRow + 2), [&] {
      return s.Row(kFirstItemRow + 2).find('[') == std::string::npos;
    }));
  }
}

// At a line prompt no mouse report, in either form and under any description (vt100
// declares none), turns into typed text.
TEST(TerminalE2E, MouseReportsNeverReachALinePromptAsText) {
  constexpr int kPromptRow = 7;  // the utilities window's row 4: " Enter file name? "
  for (const char* term : {"xterm-256color", "tmux-256color", "vt100"}) {
    SCOPED_TRACE(term);
    e2e::SessionOptions options;
    options.term = term;
    TmuxSession s(options);
    StartAtMenu(s);
    ASSERT_TRUE(s.Press("u").Expect("R = Read data file"));
    // No data file here: the name is typed.
    ASSERT_TRUE(s.Press("r").Expect("Enter file name?"));
    s.MouseMove(12, 20);  // X10 move
    EXPECT_TRUE(s.TypeText("\033[M\"++")                     // X10 middle press
                    .Type("\033[M#++")                         // X10 release
                    .Type(SgrMove(12, 21))                     // SGR move
                    .Type("\033[<1;20;12M\033[<1;20;12m")      // SGR middle press and release
                    .Type("\033[<64;20;12M")                   // SGR wheel
                    .Type("abc")
                    .ExpectAt(kPromptRow, 9, " Enter file name? abc    "));
  }
}

// Without colours: light backgrounds in reverse video, bright foregrounds in bold. The
// menu (black on cyan) is reversed, its bar (cyan on black) is not; the window frame
// (white on cyan) is reversed and bold.
TEST(TerminalE2E, MonochromeTerminalUsesReverseAndBold) {
  e2e::SessionOptions options;
  options.term = "vt100";
  TmuxSession s(options);
  StartAtMenu(s);
  ASSERT_TRUE(s.ExpectThat("the menu's colours",
                           [&] { return s.StyleAt(kFirstItemRow + 1, kItemCol).reverse; }));
  CellStyle bar = s.StyleAt(kFirstItemRow, kItemCol);
  CellStyle item = s.StyleAt(kFirstItemRow + 1, kItemCol);
  CellStyle frame = s.StyleAt(kFirstItemRow, 5);
  EXPECT_FALSE(bar.reverse);
  EXPECT_FALSE(bar.bold);
  EXPECT_TRUE(item.reverse);
  EXPECT_FALSE(item.bold);
  EXPECT_TRUE(frame.reverse);
  EXPECT_TRUE(frame.bold);
  EXPECT_EQ(item.fg, -1);
  EXPECT_EQ(item.bg, -1);
}

// The utilities menu without colours: its bar (white on black, 0x0F) is not reversed, the
// items (white on green, 0x2F) are, and their quick-select letters (yellow) are
// underlined. Down moves the bar, and the look goes with it. The window's shadow shows.
TEST(TerminalE2E, MonochromeUtilitiesBarMovesVisibly) {
  e2e::SessionOptions options;
  options.term = "vt100";
  TmuxSession s(options);
  StartAtMenu(s);
  ASSERT_TRUE(s.Press("u").Expect("R = Read data file"));
  constexpr int kReadRow = 5, kWriteRow = 7, kLetterCol = 11;  // window row 2 and 4, column 2
  auto barred = [](CellStyle c) { return !c.reverse && c.bold && !c.underline; };
  auto item = [](CellStyle c) { return c.reverse && c.bold && !c.underline; };
  auto letter = [](CellStyle c) { return c.reverse && !c.bold && c.underline; };
  // A step's condition: the bar's look on the row's quick-select letter.
  auto bar_on = [&](int row) {
    return [&s, &barred, row] { return barred(s.StyleAt(row, kLetterCol)); };
  };
  ASSERT_TRUE(s.ExpectThat(BarText(kReadRow), bar_on(kReadRow))) << s.ColourRow(kReadRow);
  EXPECT_TRUE(barred(s.StyleAt(kReadRow, kLetterCol + 4)));
  EXPECT_TRUE(letter(s.StyleAt(kWriteRow, kLetterCol))) << s.ColourRow(kWriteRow);
  EXPECT_TRUE(item(s.StyleAt(kWriteRow, kLetterCol + 4))) << s.ColourRow(kWriteRow);
  EXPECT_TRUE(s.Press("Down").ExpectThat(BarText(kWriteRow), bar_on(kWriteRow)))
      << s.ColourRow(kWriteRow);
  EXPECT_TRUE(barred(s.StyleAt(kWriteRow, kLetterCol + 4)));
  EXPECT_TRUE(letter(s.StyleAt(kReadRow, kLetterCol))) << s.ColourRow(kReadRow);
  EXPECT_TRUE(item(s.StyleAt(kReadRow, kLetterCol + 4))) << s.ColourRow(kReadRow);
  // The shadow (light grey, as on the monochrome display) is in reverse video against
  // the screen behind the windows and the window's frame.
  constexpr int kFrameCol = 51;  // the window's right edge
  const CellStyle shadow = s.StyleAt(kWriteRow, kFrameCol + 1);
  EXPECT_TRUE(shadow.reverse);
  EXPECT_EQ(shadow, s.StyleAt(kWriteRow, kFrameCol + 2));
  EXPECT_FALSE(s.StyleAt(kWriteRow, kFrameCol + 4).reverse);
  EXPECT_FALSE(s.StyleAt(kWriteRow, kFrameCol).reverse);
  ASSERT_TRUE(s.Press("Escape").Expect(kCountLine));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

// In help without colours the cross-references are underlined in the reversed text,
// and the bar on one of them is not reversed.
TEST(TerminalE2E, MonochromeHelpCrossReferencesShow) {
  e2e::SessionOptions options;
  options.term = "vt100";
  TmuxSession s(options);
  StartAtMenu(s);
  ASSERT_TRUE(s.Press("Down").Press("Down").Press("Down").Press("F1").Expect("No weighting"));
  constexpr int kTextRow = 4, kTextCol = 9, kBarRow = 10, kReferenceCol = 14;
  ASSERT_EQ(s.Text(kBarRow + 1, kReferenceCol, 12), "Instrumental");
  CellStyle text = s.StyleAt(kTextRow, kTextCol);
  CellStyle bar = s.StyleAt(kBarRow, kReferenceCol);
  CellStyle reference = s.StyleAt(kBarRow + 1, kReferenceCol);
  EXPECT_TRUE(text.reverse && !text.underline);
  EXPECT_TRUE(reference.reverse && reference.underline);
  EXPECT_FALSE(bar.reverse);
  ASSERT_TRUE(s.Press("Escape").ExpectGone("No weighting"));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

// Sixteen colours: bright white (0x1F frame of the banner) is colour 15 on blue (4), the
// PC's blue; text 0x03 is cyan (6) on black.
TEST(TerminalE2E, PcColoursMapToTheTerminalsColours) {
  TmuxSession s;
  s.Start();
  ASSERT_TRUE(s.Expect(kBannerPrompt));
  EXPECT_EQ(s.StyleAt(1, 2), (CellStyle{15, 4, false, false}));
  EXPECT_EQ(s.StyleAt(3, 6), (CellStyle{6, 0, false, false}));
  // Eight colours: bright shows as bold.
  e2e::SessionOptions options;
  options.term = "screen";
  TmuxSession eight(options);
  eight.Start();
  ASSERT_TRUE(eight.Expect(kBannerPrompt));
  CellStyle frame = eight.StyleAt(1, 2);
  EXPECT_EQ(frame.fg, 7);
  EXPECT_EQ(frame.bg, 4);
  EXPECT_TRUE(frame.bold);
}

// Without a UTF-8 locale the frame is drawn with the terminal's line-drawing set.
TEST(TerminalE2E, NonUtf8LocaleDrawsLinesWithTheLineDrawingSet) {
  e2e::SessionOptions options;
  options.lang = "C";
  TmuxSession s(options);
  s.Start();
  ASSERT_TRUE(s.Expect(kBannerPrompt));
  EXPECT_TRUE(s.ExpectNow("a corner at row 1, column 2", [&] { return s.Text(1, 2, 2) != "  "; }));
  EXPECT_TRUE(s.ExpectNow("no '?' on row 1",
                          [&] { return s.Row(1).find('?') == std::string::npos; }));
}

// Under a terminal type that erases runs of blanks and repeats characters (xterm's), the
// banner and the main menu look as they do under one without (tmux's own): the same
// characters, backgrounds and, where there is a character, foregrounds.
TEST(TerminalE2E, ErasingAndRepeatingTerminalsShowTheSameScreens) {
  e2e::SessionOptions xterm;
  xterm.term = "xterm-256color";
  TmuxSession plain, erasing(xterm);
  plain.Start();
  erasing.Start();
  const auto same = [&](const std::string& when) {
    const auto want = plain.Cells(), got = erasing.Cells();
    ASSERT_EQ(got.size(), want.size()) << when;
    for (std::size_t r = 0; r < want.size(); ++r) {
      for (std::size_t c = 0; c < 80; ++c) {
        const e2e::ShownCell blank{" ", {}};
        const e2e::ShownCell& w = c < want[r].size() ? want[r][c] : blank;
        // tmux leaves out of its capture the end of a row that was cleared or erased,
        // whatever its colour: there only the blank can be compared.
        if (c >= got[r].size()) {
          ASSERT_EQ(w.text, " ") << when << " at " << r << "," << c << "\n" << erasing.Dump();
          continue;
        }
        const e2e::ShownCell& g = got[r][c];
        ASSERT_EQ(g.text, w.text) << when << " at " << r << "," << c << "\n" << erasing.Dump();
        ASSERT_EQ(g.style.bg, w.style.bg) << when << " at " << r << "," << c;
        if (w.text != " ") {
          ASSERT_EQ(g.style.fg, w.style.fg) << when << " at " << r << "," << c;
        }
      }
    }
  };
  ASSERT_TRUE(plain.Expect(kBannerPrompt));
  ASSERT_TRUE(erasing.Expect(kBannerPrompt));
  same("the banner");
  ASSERT_TRUE(plain.Press("a").Expect(kCountLine));
  ASSERT_TRUE(erasing.Press("a").Expect(kCountLine));
  same("the main menu");
  ASSERT_TRUE(plain.Press("Down").Press("Down"));
  ASSERT_TRUE(erasing.Press("Down").Press("Down").ExpectThat(
      "the bar on T", [&] { return BarOn(erasing, kFirstItemRow + 2); }));
  ASSERT_TRUE(
      plain.ExpectThat("the bar on T", [&] { return BarOn(plain, kFirstItemRow + 2); }));
  same("the bar moved");
}

}  // namespace
