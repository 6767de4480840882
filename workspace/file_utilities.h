// The utilities menu of the main menu's U item: read, write, copy and delete data files,
// print the results log or start another one.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace workspace {

// Opens the "[ VARNEX Data file Utilities ]" window, runs its menu once (Esc counts as
// X), runs the chosen operation in the same window and closes it. Every failure is told
// in the window; nothing is thrown.
void file_utilities();

// Writes prompt, then lets the user pick a "*.VDS" file (the path is written after the
// prompt, followed by a line end when line_end_after_pick) or, after Esc in the picker or
// when nothing matches, type a name, which gets the data-file name rule. A picked path is
// used exactly as picked. Returns nothing when the typed line is empty.
std::optional<std::string> ask_file_name(const char* prompt, bool line_end_after_pick);

// The operations once their file names are known, shared by the menu and a script. Each
// writes its line into the active window ("\n Reading file %s\n\r", ...), tells a
// failure through refuse() (so a RefusalCapture takes the words) and returns whether it
// completed. Read finds the file as existing_data_file does and replaces the workspace;
// copy takes its source as found already.
bool read_data_file_named(const std::string& name);
bool write_data_file_named(const std::string& name);
bool copy_file_named(const std::string& from, const std::string& to);
// A failed deletion is not reported.
void delete_file_named(const std::string& name);

// An operation of the utilities that completed, with the names it used (after the name
// rule, or as picked): the recorder of a session writes it as a command.
struct FileAction {
  enum Kind { kRead, kWrite, kCopy, kDelete, kPrintLog, kNewLog };
  Kind kind;
  std::string name;  // the file; the new log's name for kNewLog; empty for kPrintLog
  std::string to;    // kCopy: the destination
};
// Called after each completed operation of the utilities menu (never for Esc, an empty
// name, a "no" or a refusal). Empty by default.
void set_file_action_hook(std::function<void(const FileAction&)> hook);

}  // namespace workspace
