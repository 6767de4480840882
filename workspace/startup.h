// The main routine: start-up, the main menu loop and exit.
#pragma once

#include <string>
#include <vector>

namespace workspace {

// Runs the whole program on the real terminal: --help and --version, the terminal check
// (exit 2 without one), the banner, the command line, the results log, the menu loop and
// exit. Returns the exit code.
int run_program(int argc, char** argv);

struct CommandLine {
  std::string input_file;    // after the data-file name rule; empty when none
  std::string results_file;  // as typed; empty when not given
};
// Applies the argument rules (argument 0 is skipped): by the second character, upper-cased,
// I names the input file (rest of the argument, data-file name rule), O the results file
// (rest, as typed); the last of each counts; everything else is ignored.
CommandLine parse_command_line(const std::vector<std::string>& args);

// Start-up steps 2 to 13 (after the terminal is ready), the menu loop and exit, on
// whatever terminal is set. Returns the exit code (1 when help cannot be defined).
int run_session(const std::vector<std::string>& args);

}  // namespace workspace
