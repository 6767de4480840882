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

#include "app/batch.h"
#include "app/recorder.h"
#include "app/report_session.h"
#include "app/script_help.h"
#include "app/startup.h"
#include "app/version.h"
#include "ui/curses_terminal.h"
#include "ui/terminal.h"
#include "workspace/long_options.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"
#include "workspace/same_file.h"

namespace {

// Two different failures share status 2, as the help text lists them together. 4, 5 and 6 are
// taken by the constants of app/batch.h.
constexpr int kExitNoTerminal = 2;
constexpr int kExitUsage = 2;  // a long option misused
constexpr int kExitFatal = 3;

// The whole text is one printf format. Its two %s are filled in order by the script commands' help
// and the data directory, so a percent sign added to the text must be doubled. The exit statuses
// listed here have to be kept in step with the constants.
void print_usage() {
  std::printf(
      "Usage: varnex [/Iname] [/Oname]\n"
      "              [--exact] [--results FILE] [--report FILE] [--record FILE]\n"
      "       varnex [/Iname] [/Oname] [--exact] [--results FILE] [--report FILE]\n"
      "              --batch FILE|-\n"
      "       varnex --help | --version\n"
      "\n"
      "VARNEX is a menu-driven statistics program for a terminal of at least 80x25.\n"
      "\n"
      "Each argument is judged by its second character, so it may start with / or -:\n"
      "  /Iname     read the data file name at start: its last part upper-cased,\n"
      "             cut at the first dot and given .VDS (-isample.dat reads\n"
      "             SAMPLE.VDS, /I../data/sample reads ../data/SAMPLE.VDS)\n"
      "  /Oname     write the results log to the file name, exactly as typed,\n"
      "             instead of VARNEX2.OUT\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n"
      "/I or /O with no name after it is ignored, and so are other arguments; when a\n"
      "letter is given twice with a name, the last one counts.\n"
      "\n"
      "Long options, beyond the letter rule (the screens stay as they are):\n"
      "  --exact    after each result block of the results log, add exact figures in\n"
      "             double precision (p values, confidence intervals, Welch's t, the\n"
      "             exact Mann-Whitney p given the ties, assumption checks, every pair\n"
      "             after an ANOVA, ...), for instance:\n"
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
      "             keep FILE as a report page (HTML, opens in any browser, prints\n"
      "             on A4 or Letter): each result as a table of its figures (the\n"
      "             exact ones too), a sentence in APA style and a chart, rewritten\n"
      "             after each result so that a reload shows the latest\n"
      "  --record FILE\n"
      "             write every completed action of the session to FILE as a line of\n"
      "             a script, at once (Esc-ed dialogues and refusals write nothing)\n"
      "  --batch FILE\n"
      "             run the script FILE (- for standard input) with no terminal: it is\n"
      "             checked whole first; the results log, the --results file and the\n"
      "             --report page come out as the same actions in the menus make them\n"
      "\n"
      "%s"
      "\n"
      "Files:\n"
      "  VARNEX2.OUT  the results log (or the /O name), emptied at each start\n"
      "  *.VDS        data files, read and written from the Utilities menu\n"
      "  varnex2.dat  the critical-value table (read only)\n"
      "  VARNEX2.HLP  the help text shown by F1 (read only)\n"
      "varnex2.dat and VARNEX2.HLP are looked for in the current directory, then in\n"
      "%s.\n"
      "\n"
      "Data from R, Python or a spreadsheet (CSV, TSV): import it into a data file\n"
      "with the companion program varnex-data (varnex-data --help, man varnex-data):\n"
      "  varnex-data import airquality.csv --pairs   then   varnex -Iairquality\n"
      "\n"
      "Exit status:\n"
      "  0      after Exit\n"
      "  1      the help system cannot be set up (a missing VARNEX2.HLP is not that:\n"
      "         F1 then says where it was looked for)\n"
      "  2      no usable terminal, a --results file that cannot be opened (a folder,\n"
      "         a FIFO, a read-only file), a --report file that cannot be written, or\n"
      "         two of the /I, /O, --results and --report files that are one file\n"
      "  3      a fatal error, or this text cannot be written\n"
      "  4      after Exit, when the results log or the --results file could not be\n"
      "         saved\n"
      "  5      --batch: the script cannot be read or has mistakes (each told as\n"
      "         FILE:LINE:COLUMN); nothing was run and no file written\n"
      "  6      --batch: a command was refused (told as FILE:LINE: and the words the\n"
      "         screen shows); the log keeps the results before it\n"
      "  128+n  after signal n (the terminal is restored first)\n",
      app::script_usage_text().c_str(), VARNEX_DATA_DIR);
}

// Prints one digit after the point, in the same format as the main menu's title.
void print_version() {
  std::printf("VARNEX version %2.1f, %s\n", app::kVersion, app::kReleaseDate);
}

// After --help or --version: 0 when the text reached standard output, else a line on
// standard error and kExitFatal (a full disk must not look like success).
int finish_standard_output(const std::string& option) {
  // Cleared so that a reason left by some earlier call is not reported as the cause of this
  // failure.
  errno = 0;
  // Both tests are needed: the last flush can succeed although an earlier write failed, and only
  // the stream's error flag remembers that.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  // Saved before fprintf can change errno. EIO stands in when the failure left no reason.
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
  // Set before the session starts, so that a shutdown carried out by the terminal itself also
  // closes the results log.
  terminal->SetShutdownHook([] { workspace::close_results_log(); });
  ui::SetTerminal(terminal.get());
  int code = 0;
  std::string fatal;
  // Exceptions stop here, so that the terminal is restored before the program ends. Their words
  // are kept in fatal, because a message printed now would go to a screen that curses still
  // controls.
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
  // The kit's pointer is cleared as well, since the terminal object is destroyed when this
  // function returns. The object itself is still needed below for UsesAlternateScreen.
  terminal->Restore();
  ui::SetTerminal(nullptr);

  // Printed only after the restore, so that the words land on the ordinary screen and stay there.
  if (code == kExitFatal) {
    std::fprintf(stderr, "varnex: fatal error: %s\n", fatal.c_str());
  } else if (terminal->UsesAlternateScreen() && !app::exit_message().empty()) {
    // The last frame went with the alternate screen; say again where the output is.
    std::printf("%s\n", app::exit_message().c_str());
  }
  return code;
}

// Changes code only when it is 0, so an earlier failure keeps its own status: after a refused
// command 6 stays 6, and the lost rows are still told on standard error. After a clean run the
// status becomes 4.
void close_results_file(const workspace::LongOptions& options, int& code) {
  if (!workspace::close_results_csv()) {
    std::fprintf(stderr, "varnex: the results file %s could not be written completely: %s\n",
                 options.results_file.c_str(), workspace::results_csv_error().c_str());
    if (code == 0) code = app::kExitLogNotSaved;  // as for a results log not saved
  }
}

// The arguments a replay of the session needs besides --batch: the letters and options
// as given (a --results file is named again, so that the replay adds its rows there).
std::string replay_arguments(const workspace::LongOptions& options,
                             const std::vector<std::string>& args) {
  // The words are joined by blanks and quoted where needed, so that the text can be pasted into a
  // shell. The arguments /Imy file and --exact give '/Imy file' --exact.
  std::string text;
  auto add = [&text](const std::string& word) {
    if (!text.empty()) text += ' ';
    // An empty word is quoted too, because bare it would vanish from the command line. The
    // characters listed are ones the shell would split at or interpret.
    if (!word.empty() && word.find_first_of(" \t'\"\\$`*?;&|<>()#~") == std::string::npos) {
      text += word;
      return;
    }
    // In single quotes for the shell; a quote inside ends them for an escaped one.
    text += '\'';
    // For example, it's becomes 'it'\''s', which the shell reads back as one word.
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    text += '\'';
  };
  // Only the letters and other plain arguments are in args; the long options are added from their
  // parsed form. --record is left out, so a replay does not record itself.
  for (const std::string& arg : args) add(arg);
  if (options.exact) add("--exact");
  if (!options.results_file.empty()) {
    add("--results");
    add(options.results_file);
  }
  if (!options.report_file.empty()) {
    add("--report");
    add(options.report_file);
  }
  return text;
}

// Two of the /I, /O, --results, --record and --batch files that are one file: told, and
// nothing written.
bool clashing_files(const workspace::LongOptions& options, const std::vector<std::string>& args) {
  // The usual files are compared first. The wider comparison runs only when that finds nothing and
  // a recording or a script is involved.
  const app::CommandLine line = app::parse_command_line(args);
  std::optional<std::string> clash =
      app::command_line_clash(line, options.results_file, options.report_file);
  if (!clash && (!options.record_file.empty() || !options.batch_file.empty())) {
    // Standard input is passed as an empty name, as there is no file to compare. The log takes
    // part under its default name when /O is absent, because it is written in that case too:
    // --record VARNEX2.OUT alone is already a clash.
    clash = workspace::same_file_clash(
        {{"the --record file", options.record_file},
         {"the --batch script", options.batch_file == "-" ? "" : options.batch_file},
         {"the /I data file", line.input_file},
         {"the results log",
          line.results_file.empty() ? workspace::kDefaultResultsFile : line.results_file},
         {"the --results file", options.results_file},
         {"the --report page", options.report_file}});
  }
  if (clash) {
    std::fprintf(stderr, "varnex: %s; nothing was written (see varnex --help)\n", clash->c_str());
  }
  // Only tells and answers; the callers turn true into kExitUsage.
  return clash.has_value();
}

// --batch: the script with no terminal; the results log is closed on every path.
int run_batch_session(const workspace::LongOptions& options, const std::vector<std::string>& args) {
  // Has to come before run_batch, which opens the results file and the report page.
  if (clashing_files(options, args)) return kExitUsage;
  int code = 0;
  try {
    code = app::run_batch(options.batch_file, args, options.results_file, options.report_file);
  } catch (const std::exception& e) {
    // An exception leaves run_batch before its own closing of the log, so the log is closed here
    // to keep the results written so far.
    workspace::close_results_log();
    std::fprintf(stderr, "varnex: fatal error: %s\n", e.what());
    code = kExitFatal;
  }
  // Runs after a fatal error as well, so the rows already added are closed properly; the status 3
  // is then kept.
  close_results_file(options, code);
  return code;
}

}  // namespace

// Goes from what needs least to what needs most: help and version, the long options, a batch run,
// and last the session on the terminal. The output files are opened before the session and closed
// after it, and a failure to open one ends the program before the first screen.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Looked for ahead of any other parsing, so --help works in any position and next to faulty
  // options. The first of the two decides: --version --help prints the version.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "--version") {
      // All of the text in one buffer, so that a failed write is seen, with its reason, at
      // the one flush that sends it.
      static char buffer[1 << 16];
      // Must come before the first output to stdout. The buffer is static because the stream still
      // uses it at exit, when main's local variables are gone. It holds 65536 bytes; a longer text
      // would be partly sent before the final flush.
      std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
      if (arg == "--help") {
        print_usage();
      } else {
        print_version();
      }
      return finish_standard_output(arg);
    }
  }
  // Takes args itself and not a copy, since the letter rule is applied afterwards to what is left
  // in it.
  const workspace::LongOptions options = workspace::take_long_options(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "varnex: %s (see varnex --help)\n", options.error.c_str());
    return kExitUsage;
  }
  // Set before the paths divide, so that --exact counts in a batch run too.
  workspace::set_exact_figures_wanted(options.exact);
  // Leaves before the terminal test, which a cron job would fail. No recording is started on this
  // path.
  if (!options.batch_file.empty()) return run_batch_session(options, args);
  // Both ends are needed, for the keys and for the screen: with the output piped into another
  // program the session ends here with status 2.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "varnex: standard input and output must be a terminal\n");
    return kExitNoTerminal;
  }
  // Checked while no output file is open yet, because opening one could already change another
  // that is the same file.
  if (clashing_files(options, args)) return kExitUsage;
  std::string error;
  if (!options.results_file.empty() && !workspace::open_results_csv(options.results_file, &error)) {
    std::fprintf(stderr, "varnex: cannot open the results file %s: %s\n",
                 options.results_file.c_str(), error.c_str());
    return kExitUsage;
  }
  // The replay arguments are handed over with the file name, so that the recording can tell how to
  // repeat the session.
  if (!options.record_file.empty() &&
      !app::start_recording(options.record_file, error, replay_arguments(options, args))) {
    std::fprintf(stderr, "varnex: cannot write the recording %s: %s\n",
                 options.record_file.c_str(), error.c_str());
    return kExitUsage;
  }
  // The last of the three to be opened, so the results file and the recording are closed again
  // when it fails.
  if (!app::open_report_page(options.report_file)) {
    workspace::close_results_csv();
    app::stop_recording();
    return kExitUsage;
  }
  int code = run_on_terminal(args);
  // Closed only now, when the session can add no more rows; it may turn a status of 0 into 4.
  close_results_file(options, code);
  app::close_report_page(options.report_file);
  // An incomplete recording is told but leaves the exit status alone, unlike a results file that
  // could not be saved.
  if (!app::stop_recording()) {
    std::fprintf(stderr, "varnex: the recording %s could not be written completely\n",
                 options.record_file.c_str());
  }
  return code;
}
