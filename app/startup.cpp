// Start-up, the main loop and exit.
#include "app/startup.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>

#include "app/banner.h"
#include "app/main_menu.h"
#include "app/main_menu_items.h"
#include "app/version.h"
#include "stats/critical_table_layout.h"
#include "ui/kit.h"
#include "workspace/data_file_name.h"
#include "workspace/data_files.h"
#include "workspace/data_path.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/same_file.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace app {
namespace {

namespace palette = workspace::palette;

// Used both to define the help and in program_files, so the file that is read is also the one held
// against writing.
constexpr const char* kHelpFile = "VARNEX2.HLP";

// Keeps the closing words after the session for exit_message(); run_session empties it first, so
// an early return leaves it empty.
std::string g_exit_message;

// Written into the help window's bottom border each time it opens.
void help_window_opened() {
  ui::PutBorderText("[Esc] to return", ui::kEdgeBottom, 2, palette::kHelpWindow);
}

void show_banner() {
  ui::PrintFormatted("\n");
  for (const std::string& row : banner_title_rows()) ui::PrintFormatted("%s\n", row.c_str());
  ui::PrintFormatted("\n                                Version %2.1f\n\n", kVersion);
  ui::PrintFormatted("                Written by the VARNEX developers\n\n");
  ui::PrintFormatted("                                  %s\n\n", kReleaseDate);
  // The mouse is set up while the banner is printed, since the banner tells the result. Both texts
  // end in blanks, which leave the cursor indented for whatever is written next.
  if (ui::InitMouse()) {
    ui::SetMouseSupport(3);
    ui::PrintFormatted("                         Mouse detected & initialized.\n\n\n                         ");
  } else {
    ui::PrintFormatted("                             No mouse detected.\n\n\n                         ");
  }
}

// Whether a typed name is a table's (.csv, .tsv in any case), which varnex-data imports.
bool names_a_table(const std::string& typed) {
  // Keeps size() - 4 from wrapping round for short names.
  if (typed.size() < 4) return false;
  std::string ext = typed.substr(typed.size() - 4);
  // tolower is undefined for negative values other than EOF, so the character passes through
  // unsigned char first.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".csv" || ext == ".tsv";
}

// The name as one shell word: as it is when it holds only safe characters, else in
// single quotes.
std::string shell_word(const std::string& name) {
  if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                             "0123456789._/-+,:@") == std::string::npos) {
    return name;
  }
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the quotes, adds an
  // escaped quote and opens them again: it's becomes 'it'\''s'.
  for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The data file named with the I argument: read into the workspace without clearing.
void read_input_file(const std::string& rule_name, const std::string& typed) {
  // Tests the name as typed, while the message shows the name after the name rule.
  if (workspace::names_no_data_file(typed)) {
    workspace::report_cannot_open(rule_name.c_str(), "it names no file");
    return;
  }
  std::optional<std::string> name = workspace::existing_data_file(rule_name);
  if (!name) return;
  // The import hint comes only when the named file is missing; if it exists, it is opened even
  // though a table's name was typed.
  if (access(name->c_str(), F_OK) != 0 && names_a_table(typed)) {
    // The table itself cannot be read here; its import makes the very file named.
    workspace::refuse("\n%c Cannot open file %s!\n\r %s is a table; import it first with\n\r"
                      "   varnex-data import %s\n\r",
                      ui::kBell, name->c_str(), typed.c_str(), shell_word(typed).c_str());
    return;
  }
  workspace::FilePtr file = workspace::open_data_file(*name);
  if (!file) return;
  ui::PlaceCursor(9, 24);
  ui::PrintFormatted(" Reading file: %s\n\r", name->c_str());
  workspace::read_data_file(file.get(), false, *name);
}

void say_goodbye(bool log_saved) {
  ui::CloseAllWindows();
  ui::PlaceCursor(11, 24);
  // snprintf cuts a longer text to fit, so the buffer cannot overflow.
  char line[PATH_MAX + 64];  // the longest name the system accepts, and the words
  if (log_saved) {
    std::snprintf(line, sizeof line, "Output saved in file %s\n\r",
                  workspace::results_file_name().c_str());
  } else {
    std::snprintf(line, sizeof line, "Output NOT saved: file %s could not be written\n\r",
                  workspace::results_file_name().c_str());
  }
  ui::PutText(line);
  g_exit_message = line;
  // Drops the line ends that the screen needed, so the caller gets the bare sentence.
  g_exit_message.erase(g_exit_message.find_last_not_of("\n\r") + 1);
  ui::PlaceCursor(22, 0);
  ui::Refresh();
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& arg : args) {
    // An argument without a value, such as /I, is ignored, and arg[1] and substr(2) stay within
    // the text.
    if (arg.size() < 3) continue;
    std::string rest = arg.substr(2);
    switch (std::toupper(static_cast<unsigned char>(arg[1]))) {
      case 'I':
        // The input name goes through the name rule, and the typed form is kept for the table test
        // and the messages. The results name below is taken exactly as given.
        line.input_file = workspace::data_file_name(rest);
        line.input_typed = rest;
        break;
      case 'O': line.results_file = rest; break;
      default: break;
    }
  }
  return line;
}

// The files the program reads while it runs, which nothing may write over.
std::vector<workspace::NamedFile> program_files() {
  const workspace::NamedFile own[] = {{"the table file", stats::kTableFileName},
                                      {"the help file", kHelpFile}};
  std::vector<workspace::NamedFile> files;
  for (const workspace::NamedFile& f : own) {
    // A file that is not found is left out, so there may be none, one or two entries, each with
    // the path where it was found.
    if (workspace::data_file_exists(f.path)) {
      files.push_back({f.role, workspace::find_data_file(f.path)});
    }
  }
  return files;
}

// Compares the files a session would read and write before it starts, and returns what
// same_file_clash finds, with roles that name the option the user gave.
std::optional<std::string> command_line_clash(const CommandLine& line,
                                              const std::string& results_csv,
                                              const std::string& report_page) {
  std::string input = line.input_file;
  if (!input.empty()) {
    std::vector<std::string> matches = workspace::case_insensitive_matches(input);
    // When the name does not exist as spelled but exactly one file matches it in another case,
    // that file is compared. With several matches the choice is open, so the name stays as it is.
    if (access(input.c_str(), F_OK) != 0 && matches.size() == 1) input = matches.front();
  }
  const bool named = !line.results_file.empty();
  std::vector<workspace::NamedFile> files = {
      {"the /I data file", input},
      {named ? "the /O results log" : "the results log",
       named ? line.results_file : workspace::kDefaultResultsFile},
      {"the --results file", results_csv},
      {"the --report page", report_page}};
  for (const workspace::NamedFile& f : program_files()) files.push_back(f);
  return workspace::same_file_clash(files);
}

const std::string& exit_message() { return g_exit_message; }

// Runs the whole session in a fixed order: screen and help, banner, workspace, results log, input
// file, menu, and then the closing of the log. The return value is 0 only when the log was saved.
int run_session(const std::vector<std::string>& args) {
  g_exit_message.clear();
  ui::InitVideo();
  // The locator is set before DefineHelp, so that the help file can be looked up in the data file
  // places.
  ui::SetHelpFileLocator({workspace::find_data_file, workspace::data_file_places});
  if (ui::DefineHelp({.file_name = kHelpFile,
                      .key = ui::kKeyF1,
                      .window_attr = palette::kHelpWindow,
                      .text_attr = palette::kHelpWindow,
                      .xref_attr = palette::kHelpReference,
                      .bar_attr = palette::kHelpBar,
                      .open_routine = help_window_opened}) != 0) {
    // Leaves before the workspace is reset or a log is opened, so nothing has to be undone there.
    return kExitHelpUndefined;
  }
  ui::ClearWindow(palette::kScreen);
  ui::OpenWindow({1, 2, 22, 78, ui::kBorderDouble, palette::kBannerFrame, palette::kBannerText});
  ui::ClearWindow();
  show_banner();
  workspace::wait_for_key();
  ui::ClearWindow();
  ui::PrintFormatted("\n\n\n");
  ui::PrintFormatted("               Please wait,  initializing data arrays......");

  // Must come before the input file is read, or the sets just read would be cleared.
  workspace::reset_workspace();
  CommandLine line = parse_command_line(args);
  workspace::set_results_file_name(line.results_file.empty() ? workspace::kDefaultResultsFile
                                                             : line.results_file);
  // The list is kept for the whole session, so that the same roles are released at the end even if
  // a file has come or gone meanwhile.
  const std::vector<workspace::NamedFile> read_while_running = program_files();
  // Held before the log is opened, so that a results name equal to the table or help file does not
  // write over it.
  for (const workspace::NamedFile& f : read_while_running) workspace::hold_output(f.role, f.path);
  workspace::open_results_log();
  if (!line.input_file.empty()) read_input_file(line.input_file, line.input_typed);
  ui::CloseWindow();

  set_last_menu_choice(kTagInput);
  ui::ClearWindow(palette::kScreen);
  ui::OpenWindow({0, 0, 24, 80, ui::kBorderNone, palette::kMainBackground,
                 palette::kMainBackground});
  run_main_menu();

  // The log is closed before the goodbye, because the result decides both the words shown and the
  // exit code.
  bool saved = workspace::close_results_log();
  for (const workspace::NamedFile& f : read_while_running) workspace::release_output(f.role);
  say_goodbye(saved);
  return saved ? 0 : kExitLogNotSaved;
}

}  // namespace app
