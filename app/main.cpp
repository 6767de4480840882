// Program entry: the options that need no screen, then the session on the real terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ui/curses_terminal.h"
#include "ui/terminal.h"
#include "workspace/results_log.h"
#include "app/startup.h"
#include "app/version.h"

namespace {

constexpr int kExitNoTerminal = 2;
constexpr int kExitFatal = 3;

void print_usage() {
  std::printf(
      "Usage: varnex [/Iname] [/Oname]\n"
      "       varnex --help | --version\n"
      "\n"
      "VARNEX is a menu-driven statistics program for a terminal of at least 80x25.\n"
      "\n"
      "Each argument is judged by its second character, so it may start with / or -:\n"
      "  /Iname     read the data file name at start: its last part upper-cased, cut at\n"
      "             the first dot and given .VDS (-isample.dat reads SAMPLE.VDS)\n"
      "  /Oname     write the results log to the file name, exactly as typed,\n"
      "             instead of VARNEX2.OUT\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n"
      "Other arguments are ignored; when a letter is given twice, the last one counts.\n"
      "\n"
      "Files:\n"
      "  VARNEX2.OUT  the results log (or the /O name), emptied at each start\n"
      "  *.VDS        data files, read and written from the Utilities menu\n"
      "  varnex2.dat  the critical-value table (read only)\n"
      "  VARNEX2.HLP  the help text shown by F1 (read only)\n"
      "varnex2.dat and VARNEX2.HLP are looked for in the current directory, then in\n"
      "%s.\n"
      "\n"
      "Exit status:\n"
      "  0      after Exit\n"
      "  1      the help system cannot be set up (a missing VARNEX2.HLP is not that:\n"
      "         F1 then says where it was looked for)\n"
      "  2      no usable terminal\n"
      "  3      a fatal error, or this text cannot be written\n"
      "  4      after Exit, when the results log could not be saved\n"
      "  128+n  after signal n (the terminal is restored first)\n",
      VARNEX_DATA_DIR);
}

void print_version() {
  std::printf("VARNEX version %2.1f, %s\n", app::kVersion, app::kReleaseDate);
}

// After --help or --version: 0 when the text reached standard output, else a line on
// standard error and kExitFatal (a full disk must not look like success).
int finish_standard_output(const std::string& option) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  int err = errno ? errno : EIO;
  std::fprintf(stderr, "varnex: cannot write the %s text to standard output: %s\n",
               option.c_str(), std::strerror(err));
  return kExitFatal;
}

// The session on the curses terminal; the terminal is restored before this returns.
int run_on_terminal(const std::vector<std::string>& args) {
  std::string error;
  std::unique_ptr<ui::CursesTerminal> terminal = ui::CursesTerminal::Open(&error);
  if (!terminal) {
    std::fprintf(stderr, "varnex: %s\n", error.c_str());
    return kExitNoTerminal;
  }
  terminal->SetShutdownHook([] { workspace::close_results_log(); });
  ui::SetTerminal(terminal.get());
  int code = 0;
  std::string fatal;
  try {
    code = app::run_session(args);
  } catch (const std::exception& e) {
    fatal = e.what();
    code = kExitFatal;
  } catch (...) {
    fatal = "unexpected error";
    code = kExitFatal;
  }
  if (code == kExitFatal) workspace::close_results_log();  // keep what was written
  terminal->Restore();
  ui::SetTerminal(nullptr);

  if (code == kExitFatal) {
    std::fprintf(stderr, "varnex: fatal error: %s\n", fatal.c_str());
  } else if (terminal->UsesAlternateScreen() && !app::exit_message().empty()) {
    // The last frame went with the alternate screen; say again where the output is.
    std::printf("%s\n", app::exit_message().c_str());
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "--version") {
      if (arg == "--help") {
        print_usage();
      } else {
        print_version();
      }
      return finish_standard_output(arg);
    }
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "varnex: standard input and output must be a terminal\n");
    return kExitNoTerminal;
  }
  return run_on_terminal(args);
}
