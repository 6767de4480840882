#include "ui/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "ui/cp437.h"
#include "ui/curses_key_sequences.h"
#include "ui/curses_mouse_reports.h"

namespace ui {
namespace {

// Signals whose default action ends the process and that come from outside (the keyboard,
// kill, a timer): they are noticed at the next read, which they interrupt, and end the
// program cleanly there. SIGPIPE is among them: the printer ignores it while it prints.
constexpr int kShutdownSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                    SIGUSR2, SIGPIPE, SIGALRM,   SIGVTALRM, SIGPROF,
                                    SIGXCPU, SIGPOLL, SIGPWR,    SIGSTKFLT};
// Signals of a fault in the program itself: the program cannot go on, so the handler puts
// the terminal back at once and the signal then takes its default action.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

volatile std::sig_atomic_t g_pending_signal = 0;
volatile std::sig_atomic_t g_suspend_asked = 0;  // SIGTSTP (Ctrl-Z)
volatile std::sig_atomic_t g_continued = 0;      // SIGCONT
int g_wake_pipe[2] = {-1, -1};  // the handlers write here so that a waiting poll wakes
CursesTerminal* g_open_terminal = nullptr;

// What the fatal-signal handler needs, made ready while the terminal is taken over, since
// a handler may only write bytes and set the terminal modes: the bytes that put the
// terminal's screen back, and the modes it had before.
char g_restore_bytes[512];
std::size_t g_restore_length = 0;
termios g_shell_modes{};
volatile std::sig_atomic_t g_terminal_taken = 0;

void Wake() {
  if (g_wake_pipe[1] >= 0) {
    ssize_t ignored = write(g_wake_pipe[1], "s", 1);
    (void)ignored;
  }
}

// Set while the program writes to the terminal, where a write blocks as long as the
// terminal takes nothing (its reader stopped, its output suspended).
volatile std::sig_atomic_t g_writing = 0;

struct WritingToTerminal {
  WritingToTerminal() : outer_(g_writing) { g_writing = 1; }
  ~WritingToTerminal() { g_writing = outer_; }
  WritingToTerminal(const WritingToTerminal&) = delete;
  WritingToTerminal& operator=(const WritingToTerminal&) = delete;

 private:
  std::sig_atomic_t outer_;
};

volatile std::sig_atomic_t g_shutting_down = 0;  // the program is ending on a signal

// The first signal is the one the program ends by. One that comes during a write gives
// the write a second to finish. A write still blocked then, or one of the restore at the
// end, has the terminal's output started again (suspended, as by Ctrl-S elsewhere or
// tcflow) and what it holds unsent dropped (its reader has stopped; the frame is of no
// use now), once a second, until the program reaches its end.
void OnShutdownSignal(int signal_number) {
  int saved_errno = errno;
  if (g_pending_signal == 0) {
    g_pending_signal = signal_number;
    if (g_writing) alarm(1);
  } else if (signal_number == SIGALRM && (g_writing || g_shutting_down)) {
    tcflow(STDOUT_FILENO, TCOON);
    tcflush(STDOUT_FILENO, TCOFLUSH);
    alarm(1);
  }
  Wake();
  errno = saved_errno;
}

void OnSuspendSignal(int signal_number) {
  int saved_errno = errno;
  if (signal_number == SIGTSTP) g_suspend_asked = 1;
  if (signal_number == SIGCONT) g_continued = 1;
  Wake();
  errno = saved_errno;
}

// Installed with SA_RESETHAND and SA_NODEFER, so the raise ends the process at once.
void OnFatalSignal(int signal_number) {
  if (g_terminal_taken) {
    for (std::size_t done = 0; done < g_restore_length;) {
      ssize_t n = write(STDOUT_FILENO, g_restore_bytes + done, g_restore_length - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_modes);
    g_terminal_taken = 0;
  }
  raise(signal_number);
}

// One call a signal: ours is set, and the old action put back when it was "ignore".
void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {}, old_action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (sigaction(signal_number, &action, &old_action) == 0 && old_action.sa_handler == SIG_IGN) {
    sigaction(signal_number, &old_action, nullptr);
  }
}

// No SA_RESTART: a signal must interrupt a waiting read. A signal the program was started
// with ignored (nohup, a background job) stays ignored. Installed before curses starts,
// so that curses keeps its hands off these (its own SIGTSTP handler would bring back a
// blank screen after fg, and it would switch SIGTSTP off and on around every update).
void InstallSignalHandlers() {
  for (int signal_number : kShutdownSignals) Install(signal_number, OnShutdownSignal, 0);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    Install(signal_number, OnShutdownSignal, 0);
  }
  for (int signal_number : kFatalSignals) {
    Install(signal_number, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  }
  Install(SIGTSTP, OnSuspendSignal, 0);
  Install(SIGCONT, OnSuspendSignal, 0);
  // A file that would grow past the size limit fails its write instead, which the
  // writers report (the earlier file is kept) without ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

// Ctrl-S and Ctrl-Q would stop and restart the terminal's output, and output stopped in
// the middle of a frame blocks the program there; like other full-screen programs it
// takes them as plain keys instead. The modes curses restores on a redraw keep this.
void TurnOffOutputFlowControl() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

void RestoreAtExit() {
  if (g_open_terminal) g_open_terminal->Restore();
}

bool HasCapability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}

// A string capability without padding, or "" when the terminal has none.
std::string Capability(const char* name) {
  return HasCapability(name) ? StripPadding(tigetstr(name)) : std::string();
}

// A parameterised capability filled in, or "" when the terminal has none.
std::string Filled(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), a, b);
  return filled ? StripPadding(filled) : std::string();
}

// rep writes a character and repeats it; what follows the character is what repeats the
// one just written. None when the capability has another form.
std::function<std::string(int)> RepeatTail(const std::string& rep) {
  if (rep.empty() || Filled(rep, 'x', 2).rfind('x', 0) != 0) return nullptr;
  return [rep](int n) { return Filled(rep, 'x', n + 1).substr(1); };
}

chtype LineSymbolChar(LineSymbol symbol) {
  switch (symbol) {
    case LineSymbol::kHLine: return ACS_HLINE;
    case LineSymbol::kVLine: return ACS_VLINE;
    case LineSymbol::kULCorner: return ACS_ULCORNER;
    case LineSymbol::kURCorner: return ACS_URCORNER;
    case LineSymbol::kLLCorner: return ACS_LLCORNER;
    case LineSymbol::kLRCorner: return ACS_LRCORNER;
    case LineSymbol::kLTee: return ACS_LTEE;
    case LineSymbol::kRTee: return ACS_RTEE;
    case LineSymbol::kTTee: return ACS_TTEE;
    case LineSymbol::kBTee: return ACS_BTEE;
    case LineSymbol::kPlus: return ACS_PLUS;
    case LineSymbol::kBlock: return ACS_BLOCK;
    case LineSymbol::kBoard: return ACS_BOARD;
    case LineSymbol::kCkBoard: return ACS_CKBOARD;
    case LineSymbol::kBullet: return ACS_BULLET;
    case LineSymbol::kDiamond: return ACS_DIAMOND;
    case LineSymbol::kDegree: return ACS_DEGREE;
    case LineSymbol::kPlMinus: return ACS_PLMINUS;
    case LineSymbol::kLessEqual: return ACS_LEQUAL;
    case LineSymbol::kGreaterEqual: return ACS_GEQUAL;
    case LineSymbol::kPi: return ACS_PI;
    case LineSymbol::kSterling: return ACS_STERLING;
    case LineSymbol::kUArrow: return ACS_UARROW;
    case LineSymbol::kDArrow: return ACS_DARROW;
    case LineSymbol::kLArrow: return ACS_LARROW;
    case LineSymbol::kRArrow: return ACS_RARROW;
    case LineSymbol::kNone: break;
  }
  return ' ';
}

// xterm's any-motion mode: curses asks for presses and releases only.
constexpr const char* kAnyMotionOn = "\033[?1003h";
constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED |
                                 BUTTON2_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                                 REPORT_MOUSE_POSITION;

// The line-drawing fallback of a CP437 byte for terminals without UTF-8.
Glyph NarrowCursesGlyph(std::uint8_t ch) {
  NarrowGlyph glyph = Cp437ToNarrow(ch);
  if (glyph.symbol == LineSymbol::kNone) return {std::string(1, glyph.ascii), false};
  // curses knows the terminal's character for each symbol, or an ASCII stand-in.
  chtype symbol = LineSymbolChar(glyph.symbol);
  return {std::string(1, static_cast<char>(symbol & A_CHARTEXT)),
          (symbol & A_ALTCHARSET) != 0};
}

MouseButtonMasks CursesMouseMasks() {
  return {{BUTTON1_PRESSED, BUTTON2_PRESSED, BUTTON3_PRESSED},
          {BUTTON1_RELEASED, BUTTON2_RELEASED, BUTTON3_RELEASED},
          REPORT_MOUSE_POSITION};
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string* error) {
  if (g_open_terminal) {
    *error = "the terminal is already in use";
    return nullptr;
  }
  std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

bool CursesTerminal::Start(std::string* error) {
  // The user's locale decides whether the terminal takes UTF-8: the character type is
  // the one category used. The others stay "C" (numbers above all, since results and
  // data files are written with printf and read with scanf).
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    *error = "TERM is not set, so the terminal type is unknown";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &g_shell_modes) != 0) g_shell_modes = termios{};
  if (pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
  InstallSignalHandlers();
  // newterm rather than initscr: initscr ends the program itself when the type is unknown.
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    *error = std::string("unknown terminal type \"") + type + "\"";
    return false;
  }
  if (!HasCapability("cup") || !HasCapability("clear")) {
    endwin();
    *error = std::string("terminal type \"") + type +
             "\" cannot clear the screen or place the cursor";
    return false;
  }
  open_ = true;
  g_open_terminal = this;
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(RestoreAtExit);
    at_exit_registered = true;
  }

  alternate_screen_ = HasCapability("smcup");
  cbreak();  // Ctrl-C still raises SIGINT, which ends the program cleanly
  noecho();
  nonl();    // Enter arrives as CR
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // waiting is done in poll, which a signal interrupts
  leaveok(stdscr, TRUE);  // curses never moves the cursor: the renderer places it
  set_escdelay(25);
  TurnOffOutputFlowControl();
  DefineCommonKeySequences();
  DefineMouseReportKeys();

  mouseinterval(0);  // presses and releases as they come, no waiting to make clicks
  mouse_masks_ = CursesMouseMasks();
  // Asking for the events is what tells whether there is a mouse; where there is one it
  // stays on from here (the banner asks for it), so the terminal is told only once.
  mousemask(kMouseEvents, nullptr);
  has_mouse_ = has_mouse();
  xterm_mouse_ = has_mouse_ && Capability("kmous").rfind("\033[", 0) == 0;

  // curses clears the terminal once; from then on stdscr is never written, so curses
  // sends nothing more of its own (a read refreshes stdscr only when it was changed).
  refresh();
  MakeRenderer();
  if (has_mouse_) {
    if (xterm_mouse_) Write(kAnyMotionOn);
    mouse_on_ = true;
  }

  PrepareFatalRestore();
  return true;
}

void CursesTerminal::PrepareFatalRestore() {
  std::string bytes = renderer_->Plain();
  // Every mouse mode a terminal of xterm's kind may have been asked for.
  if (has_mouse_) bytes += "\033[?1003l\033[?1002l\033[?1000l\033[?1006l";
  bytes += Capability("cnorm");
  bytes += Capability("rmkx");  // the keypad back to what the shell expects
  if (alternate_screen_) bytes += Capability("rmcup");
  g_restore_length = std::min(bytes.size(), sizeof g_restore_bytes);
  std::memcpy(g_restore_bytes, bytes.data(), g_restore_length);
  g_terminal_taken = 1;
}

void CursesTerminal::MakeRenderer() {
  TerminalCapabilities caps;
  std::string cup = Capability("cup");
  caps.move = [cup](int row, int col) { return Filled(cup, row, col); };
  std::string setaf = Capability("setaf"), setab = Capability("setab");
  caps.foreground = [setaf](int colour) { return Filled(setaf, colour); };
  caps.background = [setab](int colour) { return Filled(setab, colour); };
  caps.reset = Capability("sgr0");
  caps.bold = Capability("bold");
  caps.reverse = Capability("rev");
  caps.underline = Capability("smul");
  caps.line_set_on = Capability("smacs");
  caps.line_set_off = Capability("rmacs");
  caps.clear = Capability("clear");
  caps.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  std::string cuf = Capability("cuf"), ech = Capability("ech");
  if (!cuf.empty()) caps.forward = [cuf](int n) { return Filled(cuf, n); };
  if (!ech.empty()) caps.erase = [ech](int n) { return Filled(ech, n); };
  caps.erase_takes_background = tigetflag("bce") > 0;
  caps.margin_wraps = tigetflag("am") > 0;
  caps.repeat = RepeatTail(Capability("rep"));
  // Inside tmux (whatever the terminal type says) only ASCII characters are repeated.
  caps.repeat_wide = std::getenv("TMUX") == nullptr;
  int colours = tigetnum("colors");
  colour_mode_ = ChooseColourMode(!setaf.empty() && !setab.empty(), colours);
  GlyphFunction glyph = unicode_ ? GlyphFunction(Utf8Glyph) : GlyphFunction(NarrowCursesGlyph);
  renderer_ = std::make_unique<ScreenRenderer>(std::move(caps), colour_mode_, std::move(glyph));
  renderer_->SetTerminalSize(LINES, COLS);
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::Restore() {
  if (!open_) return;
  g_terminal_taken = 0;
  EnableMouse(false);
  Write(renderer_->Plain());
  open_ = false;
  curs_set(1);
  endwin();
  std::fflush(stdout);
  if (g_open_terminal == this) g_open_terminal = nullptr;
}

// Sends bytes straight to the terminal, after whatever curses still holds.
void CursesTerminal::Write(const std::string& bytes) {
  WritingToTerminal writing;
  doupdate();  // with stdscr untouched this only flushes curses' own output
  std::fflush(stdout);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A signal that interrupted a blocked write ends the program now, not after it.
    if (g_pending_signal && !g_shutting_down) ShutDownOnSignal(g_pending_signal);
    ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;  // the terminal is gone; the next read notices
    }
  }
}

void CursesTerminal::SetCursorVisible(bool visible) {
  int v = visible ? 1 : 0;
  if (v == cursor_shown_) return;
  WritingToTerminal writing;
  curs_set(v);
  doupdate();
  cursor_shown_ = v;
}

bool CursesTerminal::TooSmall() const { return LINES < kScreenRows || COLS < kScreenCols; }

void CursesTerminal::Render(const Screen& screen) {
  if (!open_) return;
  if (&screen != &screen_) screen_ = screen;
  if (TooSmall()) {
    ShowSizeNotice();
    return;
  }
  if (!screen_.cursor_visible) SetCursorVisible(false);  // before drawing: no flicker
  Write(renderer_->Update(screen_));
  if (screen_.cursor_visible) SetCursorVisible(true);
}

void CursesTerminal::ShowSizeNotice() {
  renderer_->Invalidate();
  SetCursorVisible(false);
  char size[80];
  std::snprintf(size, sizeof size, "This one has %d columns and %d rows.", COLS, LINES);
  const char* lines[] = {"VARNEX needs a terminal of at least", "80 columns and 25 rows.", size,
                         "Please make it larger."};
  int count = static_cast<int>(sizeof lines / sizeof lines[0]);
  int top = LINES > count ? (LINES - count) / 2 : 0;
  std::string out = renderer_->Plain() + Capability("clear");
  for (int i = 0; i < count && top + i < LINES; ++i) {
    int length = static_cast<int>(std::strlen(lines[i]));
    int left = COLS > length ? (COLS - length) / 2 : 0;
    out += Filled(Capability("cup"), top + i, left);
    out.append(lines[i], static_cast<std::size_t>(std::min(length, COLS - left)));
  }
  Write(out);
}

// After KEY_RESIZE (curses has already taken the new size): true when the screen could
// be drawn again in full, false while the terminal is too small (the notice is shown).
bool CursesTerminal::HandleResize() {
  {
    WritingToTerminal writing;
    refresh();  // curses repaints its (blank) stdscr now rather than at the next read
  }
  renderer_->SetTerminalSize(LINES, COLS);
  if (TooSmall()) {
    ShowSizeNotice();
    return false;
  }
  Render(screen_);
  return true;
}
// One input event, when curses has one; *got_something tells whether anything was read.
std::optional<InputEvent> CursesTerminal::NextEvent(bool* got_something) {
  wint_t ch = 0;
  int rc = wget_wch(stdscr, &ch);
  *got_something = rc != ERR;
  if (rc == ERR) return std::nullopt;
  if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
    if (!HandleResize()) return std::nullopt;
    InputEvent e;
    e.type = InputEvent::Type::kResize;
    return e;
  }
  if (rc == KEY_CODE_YES && IsMouseReportKey(static_cast<int>(ch))) {
    std::optional<InputEvent> e = ReadMouseReport(static_cast<int>(ch));
    if (!e || TooSmall()) return std::nullopt;
    return e;
  }
  if (rc == KEY_CODE_YES && ch == KEY_MOUSE) {
    MEVENT me{};
    if (getmouse(&me) != OK || TooSmall()) return std::nullopt;
    return TranslateMouse(me.y, me.x, me.bstate, mouse_masks_);
  }
  if (TooSmall()) return std::nullopt;  // the user cannot see what the keys would do
  std::optional<Key> key = TranslateCursesInput(rc == KEY_CODE_YES, ch);
  if (!key) return std::nullopt;
  InputEvent e;
  e.type = InputEvent::Type::kKey;
  e.key = *key;
  return e;
}

// Sleeps until the terminal has input or a signal arrives (resize included).
void CursesTerminal::WaitForInput() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
  int count = g_wake_pipe[0] >= 0 ? 2 : 1;
  if (poll(fds, count, -1) < 0) return;  // interrupted: the caller looks again
  if (count == 2 && (fds[1].revents & POLLIN)) {
    char drain[16];
    while (read(g_wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  // The terminal is gone (hung up): nothing more can be read, so end as on SIGHUP.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    ShutDownOnSignal(SIGHUP);
  }
}

// Ctrl-Z: the terminal is given back as at exit, the process stops as by default (where
// no shell could resume it, the system ignores the stop and it goes on at once), and then
// the whole screen is drawn again.
void CursesTerminal::Suspend() {
  bool mouse_was_on = mouse_on_;
  EnableMouse(false);
  Write(renderer_->Plain());
  curs_set(1);
  endwin();
  std::fflush(stdout);
  g_terminal_taken = 0;
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  // Modes the user set while the program was stopped are the ones to leave at exit.
  def_shell_mode();
  tcgetattr(STDIN_FILENO, &g_shell_modes);
  refresh();  // curses takes the terminal again (modes, alternate screen, keypad)
  g_terminal_taken = 1;
  EnableMouse(mouse_was_on);
  RedrawAll();
}

// The terminal may show anything now (after fg, or after others wrote to it while the
// program was stopped): its modes are set again and every cell is drawn.
void CursesTerminal::RedrawAll() {
  reset_prog_mode();
  cursor_shown_ = -1;
  renderer_->Invalidate();
  Render(screen_);
}

std::optional<InputEvent> CursesTerminal::Read(bool block) {
  if (!open_) return std::nullopt;
  for (;;) {
    if (g_pending_signal) ShutDownOnSignal(g_pending_signal);
    if (g_suspend_asked) {
      g_suspend_asked = 0;
      Suspend();
      g_continued = 0;  // the screen is back already
    }
    if (g_continued) {
      g_continued = 0;
      RedrawAll();
    }
    bool got_something = false;
    std::optional<InputEvent> e = NextEvent(&got_something);
    if (e) return e;
    if (got_something) continue;  // dropped input; look for more
    if (!block) return std::nullopt;
    WaitForInput();
  }
}

void CursesTerminal::ShutDownOnSignal(int signal_number) {
  g_shutting_down = 1;
  alarm(1);  // the restore's own writes, if the terminal takes nothing
  if (shutdown_hook_) shutdown_hook_();
  Restore();
  std::exit(128 + signal_number);
}

void CursesTerminal::Beep() {
  if (!open_) return;
  WritingToTerminal writing;
  beep();  // the bell, or a flash of the screen when there is none; sent at once
}

void CursesTerminal::EnableMouse(bool on) {
  if (!open_ || !has_mouse_ || on == mouse_on_) return;
  mousemask(on ? kMouseEvents : 0, nullptr);
  // curses asks an xterm-like terminal for presses and releases only; moves need the
  // any-motion mode as well.
  if (xterm_mouse_) Write(on ? kAnyMotionOn : "\033[?1003l");
  mouse_on_ = on;
}

}  // namespace ui
