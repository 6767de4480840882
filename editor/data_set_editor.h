// Main-menu items I and E: the full-screen data-set editor.
#pragma once

#include <functional>

#include "editor/editor_state.h"

namespace editor {

// kNew adds the next lettered set and asks for its name (with 26 sets it says there is no
// room and returns); kOld edits an existing set (set A when only one is active, else the
// one chosen; with none, or Esc in the chooser, it returns at once). The set is edited in
// a working copy: X saves it into the workspace and lists it in the results log, Q with
// y abandons it (a set begun with kNew is taken back).
void edit_data_set(EditMode mode);

// Auto mode: one flag for the whole program, off at start, switched on for every new set,
// toggled by the A key and otherwise kept from one editor call to the next.
bool auto_mode();
void set_auto_mode(bool on);
// Back to the start-up state (auto mode off); for tests.
void reset_editor_state();

// Called once a set is saved (X) and listed in the log, with its index and the mode the
// editor ran in (never for Q); the recorder of a session writes the set as a command.
void set_saved_set_hook(std::function<void(int index, EditMode mode)> hook);

}  // namespace editor
