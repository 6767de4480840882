// End-to-end test harness: the real varnex binary on a real terminal, a tmux pane.
//
// Contract:
// - Each TmuxSession is one case: its own temporary root holding a private tmux server
//   (own TMUX_TMPDIR and socket name), the program's working directory (dir(), with
//   varnex2.dat and VARNEX2.HLP copied in when the build made them) and the wrapper's
//   control files. The destructor always kills the server and removes the root.
// - Put fixture files in dir() with WriteFile before Start. Start runs
//   `env LANG=<lang> ESCDELAY=25 TERM=<term> varnex <args>` in a pane of the given size
//   (80x25 by default), then records the exit code and the terminal modes afterwards;
//   the pane stays open so that the final screen can still be read.
// - Input: Key takes tmux key names ("Down", "Enter", "Escape", "F1", "BSpace", "C-c",
//   "x"); Type sends literal text; Click and MouseMove write xterm's X10 mouse report.
// - Screen: Lines/Row capture the pane as UTF-8 text (25 rows; a row is padded with
//   blanks to the pane's width); ColourRow includes the SGR codes, and StyleAt decodes
//   them for one cell. Rows and columns are 0-based; columns count characters.
// - Waiting: the WaitFor calls poll the pane every 10 ms until the condition holds or the
//   timeout (ms) runs out, and return whether it held. Capture while the program runs:
//   on exit its screen is restored away. Waits are for states, never for a time: the
//   default limit is generous, and VARNEX_E2E_TIMEOUT_SCALE scales every limit.
// - Steps: Press, TypeText and the Expect calls begin a Step, a chain of keys and awaited
//   states; a state that does not come fails the test at the step's line with the screen
//   attached.
// - Failures of tmux itself (it cannot start, say) fail the current test with a message.
#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

namespace e2e {

// Long enough for a loaded machine of two cores; a wait that succeeds ends at once.
constexpr int kDefaultTimeoutMs = 30000;

// A wait's limit scaled by VARNEX_E2E_TIMEOUT_SCALE (a positive number, 1 when unset),
// so that a slow or loaded machine can be given more time without editing the tests.
int ScaledTimeout(int timeout_ms);

// A cell's colours and attributes as the terminal shows them. Colours are the
// terminal's numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, 8-15 their bright forms); -1 is the terminal's default colour.
struct CellStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const CellStyle&) const = default;
};

// One cell of the pane: its character (UTF-8) and style.
struct ShownCell {
  std::string text;
  CellStyle style;
};

struct SessionOptions {
  int cols = 80;
  int rows = 25;
  std::string term = "tmux-256color";  // TERM as the program sees it
  std::string lang = "C.UTF-8";
  bool copy_data_files = true;
  bool capture_stderr = false;  // the program's standard error to a file (ProgramErrors)
};

class TmuxSession;

// One step of a test: keys, then the states that must follow. The first state that does
// not come within the limit fails the test at the line that began the step, with the
// screen; the rest of the chain is skipped. False after a failure (for ASSERT_TRUE).
class Step {
 public:
  Step(TmuxSession& session, std::source_location where) : s_(session), where_(where) {}
  Step& Press(const std::string& tmux_key_name);
  Step& Type(const std::string& text);
  Step& Expect(const std::string& text);  // anywhere on the screen
  Step& ExpectAt(int row, int col, const std::string& text);
  Step& ExpectGone(const std::string& text);
  Step& ExpectThat(const std::string& what, const std::function<bool()>& condition);
  Step& ExpectExit(int code);
  // A check of the screen as it is now, without a wait: for what must not be there.
  Step& ExpectNow(const std::string& what, const std::function<bool()>& condition);
  explicit operator bool() const { return ok_; }

 private:
  Step& Require(const std::string& what, bool held);

  TmuxSession& s_;
  std::source_location where_;
  bool ok_ = true;
};

class TmuxSession {
 public:
  explicit TmuxSession(SessionOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The program's working directory, and files in it.
  const std::string& dir() const { return work_dir_; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::optional<std::string> ReadFile(const std::string& name) const;

  // Starts the program with these arguments (after its name).
  void Start(const std::vector<std::string>& args = {});

  void Key(const std::string& tmux_key_name);
  void Type(const std::string& text);
  // Steps (see Step).
  Step Press(const std::string& tmux_key_name,
             std::source_location where = std::source_location::current());
  Step TypeText(const std::string& text,
                std::source_location where = std::source_location::current());
  Step Expect(const std::string& text,
              std::source_location where = std::source_location::current());
  Step ExpectAt(int row, int col, const std::string& text,
                std::source_location where = std::source_location::current());
  Step ExpectGone(const std::string& text,
                  std::source_location where = std::source_location::current());
  Step ExpectThat(const std::string& what, const std::function<bool()>& condition,
                  std::source_location where = std::source_location::current());
  Step ExpectNow(const std::string& what, const std::function<bool()>& condition,
                 std::source_location where = std::source_location::current());
  Step ExpectExit(int code, std::source_location where = std::source_location::current());
  void Click(int row, int col, int button = 1);  // press and release; 1 left, 3 right
  void MouseMove(int row, int col);
  void Resize(int cols, int rows);
  // Sends a signal to the program itself (not to the wrapper shell).
  void Signal(int signal_number);

  std::vector<std::string> Lines();
  std::string Row(int row);
  std::string ColourRow(int row);
  // The style of one cell, from the SGR codes of the whole pane's capture.
  CellStyle StyleAt(int row, int col);
  // Every cell the pane has written, row by row (a row ends at its last written cell).
  std::vector<std::vector<ShownCell>> Cells();
  // The text of n characters of a row from column col.
  std::string Text(int row, int col, int n);
  // The whole pane as text, for failure messages.
  std::string Dump();

  bool WaitForText(const std::string& text, int timeout_ms = kDefaultTimeoutMs);
  bool WaitForTextAt(int row, int col, const std::string& text,
                     int timeout_ms = kDefaultTimeoutMs);
  bool WaitForGone(const std::string& text, int timeout_ms = kDefaultTimeoutMs);
  bool WaitFor(const std::function<bool()>& condition, int timeout_ms = kDefaultTimeoutMs);
  // The program's exit code once it has ended; none when it is still running at timeout.
  std::optional<int> WaitForExit(int timeout_ms = kDefaultTimeoutMs);

  // After exit: whether the terminal modes (stty) are as they were before the start.
  bool TerminalModesRestored() const;
  // What the program wrote on standard error, when SessionOptions::capture_stderr.
  std::string ProgramErrors() const;
  // A tmux format for the pane, such as "#{alternate_on}" or "#{cursor_flag}".
  std::string PaneFormat(const std::string& format);
  // The session's tmux server has gone away (ended from outside): said once as a
  // failure, after which nothing is sent and every capture is empty.
  bool ServerGone() const { return server_gone_; }

 private:
  std::string Tmux(const std::vector<std::string>& args, bool check = true);
  std::string ControlFile(const std::string& name) const { return control_dir_ + "/" + name; }
  void EndProgram();

  SessionOptions options_;
  int cols_;  // the pane's width now
  std::string root_, tmux_dir_, work_dir_, control_dir_, socket_;
  bool started_ = false;
  bool server_gone_ = false;
};

// Running the binary without tmux.
struct ProcessResult {
  int exit_code = -1;  // 128 + n when ended by signal n
  std::string out, err;
};
// Runs varnex with the arguments, standard input from stdin_path and both output
// streams captured through pipes (so neither is a terminal).
ProcessResult RunWithoutTerminal(const std::vector<std::string>& args,
                                 const std::string& stdin_path = "/dev/null");

// Runs any program (argv[0], found on PATH when it has no slash) the same way.
ProcessResult RunProgram(const std::vector<std::string>& argv,
                         const std::string& stdin_path = "/dev/null");

// The results-log header for today's date ("VARNEX2 output file   M/D/YYYY\n\n\r").
std::string TodaysLogHeader();

}  // namespace e2e
