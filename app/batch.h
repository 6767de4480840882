// --batch FILE: a script of the command language run with no terminal at all (no tty, no
// TERM), as in a cron job: the whole script is checked first, then its commands run in
// order over the workspace, writing the results log (and the results file) exactly as the
// same actions in the menus do.
#pragma once

#include <string>
#include <vector>

namespace app {

// Exit statuses of a batch run besides 0 (every command ran), kExitLogNotSaved (4, the
// results log could not be written completely) and the program's own (2 for a results
// file that cannot be opened, 3 for a fatal error).
constexpr int kExitScriptRejected = 5;  // the script cannot be read or has mistakes: nothing ran
constexpr int kExitCommandRefused = 6;  // a command was refused: the run stopped at its line

// Runs the script in script_file ("-": standard input). args are the command line's other
// arguments (the /I and /O letters count as at an interactive start); results_file is the
// --results file ("" for none), opened only once the script has passed its check, and so
// is the report page of --report (report_file, "" for none; app/report_session.h). Messages
// go to standard error, each mistake or refusal as FILE:LINE[:COLUMN]: words.
int run_batch(const std::string& script_file, const std::vector<std::string>& args,
              const std::string& results_file, const std::string& report_file = "");

// Reads a whole script: the file, or standard input for "-". False with the reason in error.
bool read_script_text(const std::string& script_file, std::string& text, std::string& error);

// A refusal's words as one line: the bell dropped, each line trimmed, joined by a blank.
std::string words_on_one_line(const std::string& words);

}  // namespace app
