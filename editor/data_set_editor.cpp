#include "editor/data_set_editor.h"

#include <utility>

#include "editor/editor_keys.h"
#include "editor/editor_screen.h"
#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace editor {
namespace {

namespace palette = workspace::palette;

bool g_auto_mode = false;
std::function<void(int, EditMode)> g_saved_hook;

void leave_before_editing() {
  ui::ClearHelpCategory();
  ui::CloseWindow();
}

// The name prompt of a new set: the dots mark the room, the cursor stands on the first.
// The name is read straight into the slot (at most 24 characters) and padded.
void ask_new_name(char* name) {
  ui::PrintFormatted("\n\n\r%49s%s", "", "........................");
  ui::PrintFormatted("\rEnter a name/title (optional) for this data set: ");
  ui::ReadLine(name, workspace::kNameLength + 1);
  pad_name(name);
}

// Which set to edit. Returns its index, or -1 when there is nothing to edit
// (the window is then closed already).
int pick_set(EditMode mode) {
  workspace::Workspace& ws = workspace::TheWorkspace();
  if (mode == EditMode::kOld) {
    if (ws.set_count < 1) {
      leave_before_editing();
      return -1;
    }
    const int chosen = ws.set_count == 1 ? 0 : workspace::choose_set();
    if (chosen < 0) leave_before_editing();
    return chosen < 0 ? -1 : chosen;
  }
  if (ws.set_count >= workspace::kMaxSets) {
    workspace::refuse("\n%cOops! No room for additional sets.\n\r", ui::kBell);
    leave_before_editing();
    return -1;
  }
  const int index = ws.set_count;
  ask_new_name(ws.sets[index].set_name);
  ++ws.set_count;
  ws.sets[index].value_count = 0;
  g_auto_mode = true;
  return index;
}

}  // namespace

bool auto_mode() { return g_auto_mode; }
void set_auto_mode(bool on) { g_auto_mode = on; }
void reset_editor_state() { g_auto_mode = false; }
void set_saved_set_hook(std::function<void(int, EditMode)> hook) { g_saved_hook = std::move(hook); }

void edit_data_set(EditMode mode) {
  // The editor's full-screen window and help.
  ui::OpenWindow({0, 0, 24, 80, ui::kBorderNone, palette::kEditorCell, palette::kEditorCell});
  ui::SetHelpCategory(workspace::help::kEditorKeys);
  ui::ClearWindow();
  // The set: an existing one chosen, or a new one named.
  const int index = pick_set(mode);
  if (index < 0) return;
  // A working copy on the grid, edited until saved or abandoned.
  EditorState ed = load_working_copy(mode, index);
  draw_whole_screen(ed);
  const LoopEnd end = run_key_loop(ed);

  if (end == LoopEnd::kSaved) {
    store_working_copy(ed);
    workspace::log_data_set(index);
    if (g_saved_hook) g_saved_hook(index, mode);
  } else if (mode == EditMode::kNew) {
    --workspace::TheWorkspace().set_count;  // take the new set back
  }
  ui::CloseWindow();
  ui::ClearHelpCategory();
}

}  // namespace editor
