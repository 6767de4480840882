// The long options: arguments that start with "--" lie outside the letter rule of the
// command line (see parse_command_line), so they can name features of their own.
#pragma once

#include <string>
#include <vector>

namespace workspace {

struct LongOptions {
  bool exact = false;        // --exact: exact figures after each result block of the log
  std::string results_file;  // --results FILE or --results=FILE; "" when not given
  std::string record_file;   // --record FILE: the session's actions as a script
  std::string batch_file;    // --batch FILE ("-": standard input): run a script, no terminal
  std::string report_file;   // --report FILE or --report=FILE: the report page; "" when not given
  std::string error;         // a misuse in words ("" when none)
};

// Takes the long options out of args and leaves the other arguments, in order, for the
// letter rule; the file after "--results" (or "--record", "--batch", "--report") goes
// with it. An unknown long option is left in args, where the letter rule ignores it.
// "--results", "--record", "--batch" or "--report" without a file sets error, and so do
// --record and --batch together.
LongOptions take_long_options(std::vector<std::string>& args);

// Whether the procedures add exact figures to the results log (--exact); off at start.
bool exact_figures_wanted();
void set_exact_figures_wanted(bool on);

}  // namespace workspace
