/*
 * Runs a real program in a tmux pane, feeds it input and turns what the pane shows into text,
 * styled cells and awaited conditions. A session makes its temporary folders, Start launches a
 * wrapper shell script in a new tmux session, and after that keys and captures travel through
 * separate tmux client commands, run by fork and exec with their outputs piped back. The wrapper
 * reports through small files in the control folder: the pid, the exit code, the terminal modes
 * and the error output. Waits poll captures or those files until a deadline, and Step chains input
 * with such waits and stops at the first that fails.
 */
#include "tmux_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Every tmux server and folder of these tests carries a tag, so that the check at the end
// of the suite (tools/check-leftovers.sh) can tell them from others'.
// The run's tag (VARNEX_RUN_TAG, which make test and make soak set), so that one run's
// check leaves another run alone, of the same build too.
std::string TagPrefix() {
  // An empty variable counts as unset: both give varnex-e2e-solo-, while a tag of ab12 gives
  // varnex-e2e-ab12-.
  const char* run = std::getenv("VARNEX_RUN_TAG");
  return std::string("varnex-e2e-") + (run && *run ? run : "solo") + "-";
}
const std::string kTagPrefix = TagPrefix();

// Single quotes keep everything literal for sh except a single quote, which has to close the
// string, appear escaped and open it again: it's becomes 'it'\''s'. The result can be quoted
// again, as Start does for a command inside sh -c.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

std::string MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / (kTagPrefix + "XXXXXX")).string();
  // mkdtemp replaces the XXXXXX in place, so the string must be writable and afterwards holds the
  // real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary directory";
    return {};
  }
  return pattern;
}

// Reads both pipes to their end without letting either fill up.
void DrainPipes(int out_fd, int err_fd, std::string* out, std::string* err) {
  // Reading one pipe to its end first could deadlock: the child would block on the other once it
  // was full, and so never close the first.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {out, err};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with nothing left can report POLLHUP without POLLIN, so that counts as ready
      // too; the read then returns 0 and ends this pipe.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe drops out while the other goes on.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

// Runs argv with the given extra environment and standard input; captures the outputs.
ProcessResult Run(const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& env,
                  const std::string& stdin_path) {
  ProcessResult result;
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  pid_t pid = fork();
  if (pid == 0) {
    FILE* in = std::freopen(stdin_path.c_str(), "r", stdin);
    if (in == nullptr) _exit(126);
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    close(out_pipe[0]);
    close(err_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    // Tests started from inside a tmux pane inherit TMUX, which would tie the child to that outer
    // session. The extra variables are set afterwards and replace inherited ones.
    unsetenv("TMUX");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit ends the forked copy without running the test
    // process's exit handlers or flushing its buffered output a second time.
    _exit(127);
  }
  // The parent must give up its own write ends, or DrainPipes would never see the end of either
  // pipe.
  close(out_pipe[1]);
  close(err_pipe[1]);
  // Draining comes before waitpid, since a child with much output would block on a full pipe and
  // never exit.
  DrainPipes(out_pipe[0], err_pipe[0], &result.out, &result.err);
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal is mapped as a shell does it: SIGTERM, 15, gives 143. Otherwise the code
  // stays at its initial -1.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
  return result;
}

// No value means the file could not be opened; an existing empty file gives an empty string.
// Callers waiting on control files need the difference, because a shell redirection creates the
// file before anything is written to it.
std::optional<std::string> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The characters of a UTF-8 line, one string each.
std::vector<std::string> Characters(const std::string& line) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < line.size();) {
    // The first byte gives the length: C3 starts a two-byte character, E2 a three-byte one. A
    // stray continuation byte counts as one character, and substr clips a sequence cut off at the
    // end of the line.
    std::size_t n = 1;
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    chars.push_back(line.substr(i, n));
    i += n;
  }
  return chars;
}

// Applies the parameters of one SGR sequence ("1;7", "38;5;196", "") to a style.
void ApplySgr(const std::string& params, CellStyle* style) {
  std::vector<int> codes;
  std::istringstream in(params);
  for (std::string part; std::getline(in, part, ';');) {
    // An empty parameter means 0, so ";1" is a reset followed by bold. A wholly empty string
    // yields no parts at all and gets its single 0 below.
    codes.push_back(part.empty() ? 0 : std::stoi(part));
  }
  if (codes.empty()) codes.push_back(0);
  // Codes apply from left to right on top of the style left by earlier sequences, so "0;1" ends as
  // bold alone. The bright ranges map to 8-15: 91 becomes 91 - 90 + 8 = 9.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    if (c == 0) *style = CellStyle{};
    else if (c == 1) style->bold = true;
    else if (c == 22) style->bold = false;
    else if (c == 7) style->reverse = true;
    else if (c == 27) style->reverse = false;
    else if (c == 4) style->underline = true;
    else if (c == 24) style->underline = false;
    else if (c >= 30 && c <= 37) style->fg = c - 30;
    else if (c == 39) style->fg = -1;
    else if (c >= 90 && c <= 97) style->fg = c - 90 + 8;
    else if (c >= 40 && c <= 47) style->bg = c - 40;
    else if (c == 49) style->bg = -1;
    else if (c >= 100 && c <= 107) style->bg = c - 100 + 8;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? style->fg : style->bg) = codes[i + 2];
      // Passes over the 5 and the palette number, which would otherwise be read as codes: the last
      // 1 of 38;5;1 would switch bold on.
      i += 2;
    }
  }
}

// The condition is tried before the deadline is checked, so it runs at least once even with a
// limit of 0. A slow condition is not interrupted and can carry the wait past its limit. The
// steady clock keeps changes of the system time out of it.
template <typename Condition>
bool Poll(int timeout_ms, Condition condition) {
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(ScaledTimeout(timeout_ms));
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

// The scale is read once, at the first call. Text that is not a number makes atof return 0, which
// falls back to 1 as negative values do; a scale of 2.5 turns 30000 into 75000.
int ScaledTimeout(int timeout_ms) {
  static const double scale = [] {
    const char* text = std::getenv("VARNEX_E2E_TIMEOUT_SCALE");
    double value = text ? std::atof(text) : 1.0;
    return value > 0 ? value : 1.0;
  }();
  return static_cast<int>(timeout_ms * scale);
}

TmuxSession::TmuxSession(SessionOptions options)
    : options_(std::move(options)), cols_(options_.cols) {
  root_ = MakeTempDir();
  tmux_dir_ = root_ + "/tmux";
  work_dir_ = root_ + "/work";
  control_dir_ = root_ + "/control";
  for (const std::string& d : {tmux_dir_, work_dir_, control_dir_}) fs::create_directory(d);
  static int counter = 0;
  // The process id separates test processes running side by side, the counter the sessions within
  // one process.
  socket_ = kTagPrefix + std::to_string(getpid()) + "-" + std::to_string(++counter);
  if (options_.copy_data_files) {
    for (const char* name : {"varnex2.dat", "VARNEX2.HLP"}) {
      fs::path from = fs::path(VARNEX_BUILD_DIR) / name;
      // A data file that the build folder lacks is skipped without a failure.
      if (fs::exists(from)) fs::copy_file(from, fs::path(work_dir_) / name);
    }
  }
}

TmuxSession::~TmuxSession() {
  if (started_) {
    EndProgram();
    // Unchecked, because a server that has already gone is no failure at this point.
    Tmux({"kill-server"}, false);
  }
  // With an error code remove_all reports file system errors there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// A program whose terminal disappears under it can be left running for ever (a
// sanitizer build's leak check at exit has been seen to hang then), so it is ended
// while its terminal still exists: SIGTERM, a wait for the wrapper to record the exit,
// and SIGKILL as the last resort.
void TmuxSession::EndProgram() {
  std::optional<std::string> pid_text = Slurp(ControlFile("pid"));
  if (!pid_text || pid_text->empty()) return;
  // stol stops at the newline that echo wrote. The shell execs env and env execs the program, so
  // the pid noted by the shell is still the program's own.
  pid_t pid = static_cast<pid_t>(std::stol(*pid_text));
  // Signal 0 delivers nothing and only asks whether the process exists.
  auto exited = [&] { return fs::exists(ControlFile("exit")) || kill(pid, 0) != 0; };
  // Checked before any signal is sent, since the pid of an ended process may be given to another
  // one.
  if (exited()) return;
  kill(pid, SIGTERM);
  if (Poll(kDefaultTimeoutMs, exited)) return;
  kill(pid, SIGKILL);
  Poll(kDefaultTimeoutMs, exited);
}

// Replaces an existing file of that name; binary mode writes the bytes unchanged.
void TmuxSession::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(fs::path(work_dir_) / name, std::ios::binary);
  out << bytes;
}

std::optional<std::string> TmuxSession::ReadFile(const std::string& name) const {
  return Slurp((fs::path(work_dir_) / name).string());
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args, bool check) {
  if (server_gone_) return {};
  // The private socket name picks this session's server, and /dev/null as configuration keeps the
  // user's own tmux settings from changing the results.
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  // tmux takes its default shell from SHELL, so fixing it makes pane commands run the same for
  // every user.
  ProcessResult r = Run(argv, {{"TMUX_TMPDIR", tmux_dir_}, {"SHELL", "/bin/sh"}}, "/dev/null");
  if (r.exit_code == 0 || !check) return r.out;
  // Once the session has started, these messages mean that the server is lost. The flag makes
  // later calls return at once; without it a wait would add the same failure at each poll.
  if (started_ && (r.err.find("no server running") != std::string::npos ||
                   r.err.find("error connecting") != std::string::npos)) {
    server_gone_ = true;
    ADD_FAILURE() << "the tmux server of this session is gone (ended from outside?): " << r.err;
    return {};
  }
  ADD_FAILURE() << "tmux " << args.front() << " failed (" << r.exit_code << "): " << r.err;
  return r.out;
}

void TmuxSession::Start(const std::vector<std::string>& args) {
  // The wrapper records the terminal modes before and after, and the exit code; the
  // program runs in a child shell that first notes its pid and then becomes varnex.
  std::string command = "exec env LANG=" + ShellQuote(options_.lang) +
                        " ESCDELAY=25 TERM=" + ShellQuote(options_.term) + " " +
                        ShellQuote(VARNEX_BIN);
  // Each argument is quoted by itself, so blanks and shell characters reach the program unchanged.
  for (const std::string& a : args) command += " " + ShellQuote(a);
  if (options_.capture_stderr) command += " 2>" + ShellQuote(ControlFile("stderr"));
  // Ctrl-C reaches the wrapper too (one process group): it must outlive the program to
  // record its exit code. A caught signal is reset to default for the program.
  std::string script = "trap : INT\n"
                       "stty -g > " + ShellQuote(ControlFile("stty-before")) + "\n" +
                       "sh -c " + ShellQuote("echo $$ > " + ShellQuote(ControlFile("pid")) +
                                             "; " + command) + "\n" +
                       "echo $? > " + ShellQuote(ControlFile("exit.tmp")) + "\n" +
                       "stty -g > " + ShellQuote(ControlFile("stty-after")) + "\n" +
                       "mv " + ShellQuote(ControlFile("exit.tmp")) + " " +
                       ShellQuote(ControlFile("exit")) + "\n" +
                       "exec sleep 3600\n";
  // The temporary stream closes at the end of this statement, so the script is complete before
  // tmux runs it. In the script, the exit code goes to exit.tmp and is renamed only after
  // stty-after is written: whoever sees the exit file finds a whole number in it and the final
  // modes beside it. The closing sleep keeps the pane open for captures.
  std::ofstream(ControlFile("run.sh")) << script;
  // This first command also starts the server. The session is named t, the target of the later
  // commands.
  Tmux({"new-session", "-d", "-s", "t", "-x", std::to_string(options_.cols), "-y",
        std::to_string(options_.rows), "-c", work_dir_,
        "sh " + ShellQuote(ControlFile("run.sh"))});
  // From here on the destructor has a program and a server to stop.
  started_ = true;
  // The pid file shows that the program is about to start.
  if (!Poll(kDefaultTimeoutMs, [&] { return Slurp(ControlFile("pid")).has_value(); })) {
    ADD_FAILURE() << "the program did not start";
  }
}

void TmuxSession::Key(const std::string& tmux_key_name) {
  // The -- keeps a key such as "-" from being read as an option.
  Tmux({"send-keys", "-t", "t", "--", tmux_key_name});
}

void TmuxSession::Type(const std::string& text) {
  // -l switches off the lookup of key names, so "Enter" types five letters.
  Tmux({"send-keys", "-t", "t", "-l", "--", text});
}

// xterm's X10 mouse report: ESC [ M, then 32 + button code, 33 + column, 33 + row.
static std::string MouseReport(int code, int row, int col) {
  // The column goes before the row, the reverse of the parameters. A left press at row 2, column 5
  // sends the bytes 32, 38 and 35 after ESC [ M.
  std::string s = "\033[M";
  s += static_cast<char>(32 + code);
  s += static_cast<char>(33 + col);
  s += static_cast<char>(33 + row);
  return s;
}

void TmuxSession::Click(int row, int col, int button) {
  // Buttons 1 to 3 are codes 0 to 2. The release has one code for all of them, so it does not tell
  // which button went up.
  Type(MouseReport(button - 1, row, col));
  Type(MouseReport(3, row, col));  // 3: released
}

// 32 marks motion and 3 stands for no button held, so the code byte is 32 + 35 = 67.
void TmuxSession::MouseMove(int row, int col) { Type(MouseReport(32 + 3, row, col)); }

void TmuxSession::Resize(int cols, int rows) {
  // Lines pads to this width, so it has to follow the pane. The call does not wait for the program
  // to redraw.
  cols_ = cols;
  Tmux({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void TmuxSession::Signal(int signal_number) {
  std::optional<std::string> pid = Slurp(ControlFile("pid"));
  // A failed ASSERT_TRUE returns from this function only, which keeps kill from running without a
  // pid; the calling test goes on.
  ASSERT_TRUE(pid.has_value()) << "the program was not started";
  kill(static_cast<pid_t>(std::stol(*pid)), signal_number);
}

std::vector<std::string> TmuxSession::Lines() {
  std::vector<std::string> lines;
  // -N keeps trailing blanks, which tmux would otherwise trim from each line.
  std::istringstream in(Tmux({"capture-pane", "-p", "-N", "-t", "t"}));
  for (std::string line; std::getline(in, line);) {
    // Cells never written come back empty; pad so that every row is the pane's width.
    int width = static_cast<int>(Characters(line).size());
    if (width < cols_) line.append(static_cast<std::size_t>(cols_ - width), ' ');
    lines.push_back(line);
  }
  return lines;
}

std::string TmuxSession::Row(int row) {
  std::vector<std::string> lines = Lines();
  // A row outside the capture gives an empty string. Each call captures afresh, so two calls may
  // see different screens.
  return row >= 0 && row < static_cast<int>(lines.size()) ? lines[row] : std::string();
}

// The row is not padded, and a style set on an earlier row may still hold here without its code
// being in the returned string.
std::string TmuxSession::ColourRow(int row) {
  std::istringstream in(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"}));
  std::string line;
  for (int r = 0; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return {};
}

std::vector<std::vector<ShownCell>> TmuxSession::Cells() {
  // The codes carry their state across lines, so the whole capture is decoded.
  std::string capture = Tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"});
  std::vector<std::vector<ShownCell>> rows(1);
  CellStyle style;
  for (std::size_t i = 0; i < capture.size();) {
    unsigned char ch = static_cast<unsigned char>(capture[i]);
    if (ch == '\033' && i + 1 < capture.size() && capture[i + 1] == '[') {
      // The search finds the letter that ends the sequence. For ESC [ 1;31m the parameters start
      // at i + 2 and are end - i - 2 = 4 characters long, "1;31"; sequences ending in another
      // letter are skipped without effect.
      std::size_t end = capture.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      // A sequence cut off at the end of the capture ends the decoding, and the cells found so far
      // are kept.
      if (end == std::string::npos) break;
      if (capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), &style);
      i = end + 1;
      continue;
    }
    if (ch == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    std::size_t n = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC0 ? 2 : 1;
    // Control characters (character-set shifts) take no cell.
    if (ch >= 0x20) rows.back().push_back({capture.substr(i, n), style});
    i += n;
  }
  // The newline after the last line has opened one row too many.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

CellStyle TmuxSession::StyleAt(int row, int col) {
  const std::vector<std::vector<ShownCell>> cells = Cells();
  // Rows from Cells are not padded, so a column inside the pane can still lie past the end of its
  // row; that is a failure and not a default style.
  if (row < static_cast<int>(cells.size()) && col < static_cast<int>(cells[row].size())) {
    return cells[row][col].style;
  }
  ADD_FAILURE() << "no cell at row " << row << ", column " << col;
  return {};
}

std::string TmuxSession::Text(int row, int col, int n) {
  std::vector<std::string> chars = Characters(Row(row));
  std::string text;
  // The text stops at the end of the row: 10 characters from column 75 of an 80-column row give 5.
  // The column must not be negative.
  for (int c = col; c < col + n && c < static_cast<int>(chars.size()); ++c) text += chars[c];
  return text;
}

std::string TmuxSession::Dump() {
  std::string dump;
  // The bars make blanks at the end of a row visible.
  for (const std::string& line : Lines()) dump += "|" + line + "|\n";
  return dump;
}

// Each row is searched by itself, so text that wraps onto the next row is not found.
bool TmuxSession::WaitForText(const std::string& text, int timeout_ms) {
  return Poll(timeout_ms, [&] {
    for (const std::string& line : Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

bool TmuxSession::WaitFor(const std::function<bool()>& condition, int timeout_ms) {
  // The condition may be called many times, so it must bear repeating.
  return Poll(timeout_ms, condition);
}

bool TmuxSession::WaitForTextAt(int row, int col, const std::string& text, int timeout_ms) {
  // The length is counted in characters, as Text does, and not in bytes. An empty text matches at
  // once.
  int n = static_cast<int>(Characters(text).size());
  return Poll(timeout_ms, [&] { return Text(row, col, n) == text; });
}

// Holds at once when the text has not appeared yet, so a test that wants to see it vanish must
// first wait for it to show.
bool TmuxSession::WaitForGone(const std::string& text, int timeout_ms) {
  return Poll(timeout_ms, [&] {
    for (const std::string& line : Lines()) {
      if (line.find(text) != std::string::npos) return false;
    }
    return true;
  });
}

std::optional<int> TmuxSession::WaitForExit(int timeout_ms) {
  std::optional<int> code;
  // Waits for the wrapper's record and not for the process itself, so TerminalModesRestored can be
  // asked as soon as a code is returned.
  Poll(timeout_ms, [&] {
    std::optional<std::string> text = Slurp(ControlFile("exit"));
    if (text && !text->empty()) code = std::stoi(*text);
    return code.has_value();
  });
  return code;
}

bool TmuxSession::TerminalModesRestored() const {
  std::optional<std::string> before = Slurp(ControlFile("stty-before"));
  std::optional<std::string> after = Slurp(ControlFile("stty-after"));
  // An empty first record means that stty gave nothing, and two empty records must not pass as
  // equal.
  return before && after && !before->empty() && *before == *after;
}

std::string TmuxSession::ProgramErrors() const {
  // Empty both when the program wrote nothing and when capturing was not asked for.
  return Slurp(ControlFile("stderr")).value_or("");
}

std::string TmuxSession::PaneFormat(const std::string& format) {
  std::string out = Tmux({"display-message", "-p", "-t", "t", format});
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

Step TmuxSession::Press(const std::string& tmux_key_name, std::source_location where) {
  // The default argument for where is evaluated at the call, so it names the test's own line and
  // has to be handed on. The Step keeps a reference to this session and must not outlive it.
  Step step(*this, where);
  step.Press(tmux_key_name);
  return step;
}

Step TmuxSession::TypeText(const std::string& text, std::source_location where) {
  Step step(*this, where);
  step.Type(text);
  return step;
}

// When the text does not come, the returned Step has already failed and the calls chained to it do
// nothing.
Step TmuxSession::Expect(const std::string& text, std::source_location where) {
  Step step(*this, where);
  step.Expect(text);
  return step;
}

Step TmuxSession::ExpectAt(int row, int col, const std::string& text,
                          std::source_location where) {
  Step step(*this, where);
  step.ExpectAt(row, col, text);
  return step;
}

Step TmuxSession::ExpectGone(const std::string& text, std::source_location where) {
  Step step(*this, where);
  step.ExpectGone(text);
  return step;
}

Step TmuxSession::ExpectThat(const std::string& what, const std::function<bool()>& condition,
                             std::source_location where) {
  Step step(*this, where);
  step.ExpectThat(what, condition);
  return step;
}

Step TmuxSession::ExpectNow(const std::string& what, const std::function<bool()>& condition,
                            std::source_location where) {
  Step step(*this, where);
  step.ExpectNow(what, condition);
  return step;
}

Step TmuxSession::ExpectExit(int code, std::source_location where) {
  Step step(*this, where);
  step.ExpectExit(code);
  return step;
}

Step& Step::Require(const std::string& what, bool held) {
  if (!held) {
    // Nothing sets this back to true, so one failure silences the rest of the chain. The failure
    // is not fatal: the test function continues unless it checks the Step.
    ok_ = false;
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << "expected " << what << "; the screen:\n" << s_.Dump();
  }
  return *this;
}

Step& Step::Press(const std::string& tmux_key_name) {
  // After a failure no more keys are sent, so the program does not get input meant for a screen it
  // never reached.
  if (ok_) s_.Key(tmux_key_name);
  return *this;
}

Step& Step::Type(const std::string& text) {
  if (ok_) s_.Type(text);
  return *this;
}

Step& Step::Expect(const std::string& text) {
  // The wait is an argument of Require, so it runs only while the chain holds; a failed chain does
  // not spend the full limit on each remaining state.
  return ok_ ? Require("\"" + text + "\"", s_.WaitForText(text)) : *this;
}

Step& Step::ExpectAt(int row, int col, const std::string& text) {
  if (!ok_) return *this;
  return Require("\"" + text + "\" at row " + std::to_string(row) + ", column " +
                     std::to_string(col),
                 s_.WaitForTextAt(row, col, text));
}

Step& Step::ExpectGone(const std::string& text) {
  return ok_ ? Require("\"" + text + "\" to go", s_.WaitForGone(text)) : *this;
}

Step& Step::ExpectThat(const std::string& what, const std::function<bool()>& condition) {
  return ok_ ? Require(what, s_.WaitFor(condition)) : *this;
}

Step& Step::ExpectNow(const std::string& what, const std::function<bool()>& condition) {
  // The condition is called exactly once, so an earlier awaited state should show that the screen
  // is ready.
  return ok_ ? Require(what, condition()) : *this;
}

Step& Step::ExpectExit(int code) {
  if (!ok_) return *this;
  std::optional<int> got = s_.WaitForExit();
  // An empty optional never equals a number, so a program still running at the limit fails here as
  // a wrong code does.
  return Require("exit code " + std::to_string(code) +
                     (got ? " (got " + std::to_string(*got) + ")" : " (still running)"),
                 got == code);
}

ProcessResult RunWithoutTerminal(const std::vector<std::string>& args,
                                 const std::string& stdin_path) {
  std::vector<std::string> argv = {VARNEX_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  // TERM is fixed so that the result does not depend on the terminal the tests run from; the rest
  // of the environment is inherited, apart from TMUX.
  return Run(argv, {{"TERM", "xterm-256color"}}, stdin_path);
}

ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& stdin_path) {
  return Run(argv, {}, stdin_path);
}

std::string TodaysLogHeader() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char header[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the additions; month and day get no leading
  // zero. The date is local, so a header taken before midnight differs from one taken after.
  std::snprintf(header, sizeof header, "VARNEX2 output file   %d/%d/%d\n\n\r",
                local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return header;
}

}  // namespace e2e
