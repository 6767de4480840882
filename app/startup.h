// The main routine: start-up, the main menu loop and exit.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string input_file;    // after the data-file name rule; empty when none
  std::string input_typed;   // the I argument's name as typed
  std::string results_file;  // as typed; empty when not given
};
// Applies the argument rules (argument 0 is not passed in): by the second character,
// upper-cased, I names the input file (rest of the argument, data-file name rule), O the
// results file (rest, as typed); the last of each counts; everything else is ignored, and
// so is an I or O with nothing after it.
CommandLine parse_command_line(const std::vector<std::string>& args);

// Why the files of the command line cannot be used together: the data file to read, the
// results log (the /O name or the default), the results file of --results (results_csv,
// "" when none), the report page of --report (report_page, "" when none) and the program's own critical-value table and help file must be
// distinct, or one would be emptied or written over before it is read. Says which two
// are the same; nothing when all are distinct. For the whole session the table and the
// help file are held (workspace/same_file.h), so that no write from the menus replaces
// them either.
std::optional<std::string> command_line_clash(const CommandLine& line,
                                              const std::string& results_csv,
                                              const std::string& report_page = "");

// The whole session on the terminal that is set (ui::SetTerminal): start-up with the
// banner, the command line, the results log and the input file, the menu loop, and exit.
// Returns the exit code: 0 after X, kExitHelpUndefined when help cannot be defined,
// kExitLogNotSaved when X was chosen but the results log could not be saved.
int run_session(const std::vector<std::string>& args);
constexpr int kExitHelpUndefined = 1;
constexpr int kExitLogNotSaved = 4;

// The line exit wrote on the screen ("Output saved in file ..."), empty before exit.
// main() prints it again once the terminal is restored, since the terminal's own screen
// comes back when the program ends.
const std::string& exit_message();

}  // namespace app
