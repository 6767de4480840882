// The commands of the language that are not procedures: a set as the editor leaves it,
// the transformations and the file utilities. For each, how a script runs it and the
// line the recorder writes for it.
#pragma once

#include <string>

#include "app/script_commands.h"
#include "editor/editor_state.h"
#include "workspace/file_utilities.h"

namespace app {

// input/edit: the set named, as the editor would save it (listed in the log).
CommandOutcome run_input(const script::Line& line, ScriptState& state);
CommandOutcome run_edit(const script::Line& line, ScriptState& state);
// transform: the set transformed as the editor's T does it, then saved (listed in the log).
CommandOutcome run_transform(const script::Line& line, ScriptState& state);
// The utilities.
CommandOutcome run_read(const script::Line& line, ScriptState& state);
CommandOutcome run_write(const script::Line& line, ScriptState& state);
CommandOutcome run_copy(const script::Line& line, ScriptState& state);
CommandOutcome run_delete(const script::Line& line, ScriptState& state);
CommandOutcome run_print_log(const script::Line& line, ScriptState& state);
CommandOutcome run_new_log(const script::Line& line, ScriptState& state);

// The line for a set the editor saved: input for a new one, edit for an existing one;
// every value written so that it reads back to the same bits.
std::string saved_set_line(int index, editor::EditMode mode);
// The line for a completed operation of the utilities menu.
std::string file_action_line(const workspace::FileAction& action);

}  // namespace app
