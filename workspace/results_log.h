// The results log: a text file that receives a plain copy of every result.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace workspace {

constexpr const char* kDefaultResultsFile = "VARNEX2.OUT";

// The name of the results file ("VARNEX2.OUT" until changed).
const std::string& results_file_name();
void set_results_file_name(const std::string& name);

// Opens the results file with mode "w" (via open_file_checked) and writes the header
// "VARNEX2 output file   %d/%d/%d\n\n\r". Returns false (no log open) on failure.
bool open_results_log();
// Appends to the log when it is open and flushes it to the file, so that what is shown is
// on disk even if the process is killed; does nothing when no log is open. Write errors
// are remembered and reported by close_results_log.
void log_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// log_printf with the arguments in a va_list.
void vlog_printf(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// Whether log_printf flushes after every write (on at start). A batch run turns it off
// and calls flush_results_log after each command, so that a script of a thousand results
// is not one system call a line; what each command wrote is on disk before the next runs.
void set_log_flush_each_write(bool on);
void flush_results_log();
// The open stream, or null when no log is open.
std::FILE* results_log_stream();
// Appends the standard listing of data set index.
void log_data_set(int index);
// The P item of the utilities: sends the log to the printer, then reopens it for
// appending. A failure is told through refuse(); returns true when the printer took it all.
bool print_results_log();
// The S item of the utilities once the name is typed: closes the log and starts a new one
// under name (mode "w", the header "VARNEX output file   %d/%d/%d\n\n\r"). When name
// cannot be opened (told through refuse()) results go on into the earlier file, and it
// returns false.
bool start_results_log(const std::string& name);
// Closes the log. Returns true when everything written since it was opened reached the
// file (false when no log was open or a write failed).
bool close_results_log();
// True while a log is open.
bool results_log_open();

// The date used in the headers: today unless tests set one (month, day, four-digit year).
void set_log_date_for_testing(int month, int day, int year);
// Back to start-up state: default name, no log open, real date.
void reset_results_log();

}  // namespace workspace
