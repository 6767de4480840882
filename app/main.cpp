// Program entry: the options that need no screen, then the session on the real terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/report_session.h"
#include "app/startup.h"
#include "app/version.h"
#include "ui/curses_terminal.h"
#include "ui/terminal.h"
#include "workspace/long_options.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"

namespace {

constexpr int kExitNoTerminal = 2;
constexpr int kExitUsage = 2;  // a long option misused
constexpr int kExitFatal = 3;

void print_usage() {
  std::printf(
      "Usage: varnex [/Iname] [/Oname]\n"
      "              [--exact] [--results FILE] [--report FILE]\n"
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
      "Long options, beyond the letter rule (the screens stay as they are):\n"
      "  --exact    after each result block of the results log, add exact figures in\n"
      "             double precision (p values, confidence intervals, Welch's t, the\n"
      "             exact Mann-Whitney p given the ties, ...), for instance:\n"
      "    Cohen's d, difference / pooled SD            = -0.8321811\n"
      "    U, exact two-tailed p given the ties         = 124   p = 0.001838651\n"
      "  --results FILE\n"
      "             add every figure of the results log (with --exact, the exact ones\n"
      "             too) to FILE as CSV rows, each written at once; a new file begins\n"
      "             with the header row:\n"
      "    procedure,sets,statistic,value,df,df2,p,level,run,data file,set names\n"
      "    t-test,A B,t,1.860813,18,,,0,2026-12-25T09:30:00Z-4242,SLEEP.VDS,1; 2\n"
      "    anova,A B C,F,4.846088,2,27,,0.05,2026-12-25T09:30:00Z-4242,PLANT.VDS,...\n"
      "             run is one id for the whole session, data file the file read last\n"
      "  --report FILE\n"
      "             keep FILE as a report page (HTML, opens in any browser, prints on\n"
      "             A4 or Letter): each result as a table of its figures (the exact ones\n"
      "             too), a sentence in APA style and a chart, rewritten after each result\n"
      "             so that a reload shows the latest\n"
      "\n"
      "Files:\n"
      "  VARNEX2.OUT  the results log (or the /O name), emptied at each start\n"
      "  *.VDS        data files, read and written from the Utilities menu\n"
      "  varnex2.dat  the critical-value table (read only)\n"
      "  VARNEX2.HLP  the help text shown by F1 (read only)\n"
      "varnex2.dat and VARNEX2.HLP are looked for in the current directory, then in\n"
      "%s.\n"
      "\n"
      "Data from R, Python or a spreadsheet (CSV, TSV): import it into a data file with\n"
      "the companion program varnex-data (varnex-data --help, man varnex-data):\n"
      "  varnex-data import airquality.csv --pairs   then   varnex -Iairquality\n"
      "\n"
      "Exit status:\n"
      "  0      after Exit\n"
      "  1      the help system cannot be set up (a missing VARNEX2.HLP is not that:\n"
      "         F1 then says where it was looked for)\n"
      "  2      no usable terminal, a --results file that cannot be opened (a folder, a\n"
      "         FIFO, a read-only file), a --report file that cannot be written, or two\n"
      "         of the /I, /O, --results and --report files that are one file\n"
      "  3      a fatal error, or this text cannot be written\n"
      "  4      after Exit, when the results log or the --results file could not be\n"
      "         saved\n"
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
  const workspace::LongOptions options = workspace::take_long_options(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "varnex: %s (see varnex --help)\n", options.error.c_str());
    return kExitUsage;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "varnex: standard input and output must be a terminal\n");
    return kExitNoTerminal;
  }
  if (std::optional<std::string> clash =
          app::command_line_clash(app::parse_command_line(args), options.results_file,
                                  options.report_file)) {
    std::fprintf(stderr, "varnex: %s; nothing was written (see varnex --help)\n", clash->c_str());
    return kExitUsage;
  }
  workspace::set_exact_figures_wanted(options.exact);
  std::string error;
  if (!options.results_file.empty() && !workspace::open_results_csv(options.results_file, &error)) {
    std::fprintf(stderr, "varnex: cannot open the results file %s: %s\n",
                 options.results_file.c_str(), error.c_str());
    return kExitUsage;
  }
  if (!options.report_file.empty() && !app::start_report(options.report_file, &error)) {
    std::fprintf(stderr, "varnex: cannot write the report page %s: %s\n",
                 options.report_file.c_str(), error.c_str());
    workspace::close_results_csv();
    return kExitUsage;
  }
  int code = run_on_terminal(args);
  const std::string report_failure = app::finish_report();
  if (!report_failure.empty()) {
    std::fprintf(stderr, "varnex: the report page %s could not be written completely: %s\n",
                 options.report_file.c_str(), report_failure.c_str());
  }
  if (!workspace::close_results_csv()) {
    std::fprintf(stderr, "varnex: the results file %s could not be written completely: %s\n",
                 options.results_file.c_str(), workspace::results_csv_error().c_str());
    if (code == 0) code = app::kExitLogNotSaved;  // as for a results log not saved
  }
  return code;
}
