// The utilities menu of the main menu's U item: read, write, copy and delete data files,
// print the results log or start another one.
#pragma once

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

}  // namespace workspace
