/*
 * Copies a data set out of the workspace, edits the copy and writes it back. Between
 * load_working_copy and store_working_copy the other functions change only the state or name they
 * are given, so abandoning an edit needs no undo. The set_index kept from the load decides which
 * set the store overwrites.
 */
#include "editor/editor_state.h"

#include <cstring>

namespace editor {

int value_position(int page, int row, int col) {
  return ((page - 1) * kPageColumns + col) * kGridRows + row + 1;
}

EditorState load_working_copy(EditMode mode, int index) {
  const workspace::DataSet& set = workspace::TheWorkspace().sets[index];
  EditorState ed;
  ed.mode = mode;
  ed.set_index = index;
  std::memcpy(ed.grid, set.set_values, sizeof ed.grid);
  ed.value_count = set.value_count;
  std::memcpy(ed.name, set.set_name, sizeof ed.name);
  ed.name[workspace::kNameLength] = '\0';
  return ed;
}

void store_working_copy(const EditorState& ed) {
  workspace::DataSet& set = workspace::TheWorkspace().sets[ed.set_index];
  std::memcpy(set.set_values, ed.grid, sizeof set.set_values);
  set.value_count = ed.value_count;
  std::memcpy(set.set_name, ed.name, sizeof set.set_name);
}

void move_up(EditorState& ed) { ed.row = ed.row == 0 ? kGridRows - 1 : ed.row - 1; }
void move_down(EditorState& ed) { ed.row = ed.row == kGridRows - 1 ? 0 : ed.row + 1; }
void move_left(EditorState& ed) { ed.col = ed.col == 0 ? kPageColumns - 1 : ed.col - 1; }
void move_right(EditorState& ed) { ed.col = ed.col == kPageColumns - 1 ? 0 : ed.col + 1; }

void advance_cursor(EditorState& ed) {
  if (ed.row < kGridRows - 1) {
    ++ed.row;
    return;
  }
  ed.row = 0;
  ed.col = ed.col == kPageColumns - 1 ? 0 : ed.col + 1;
}

void delete_value(EditorState& ed, int position) {
  const int last = workspace::kMaxValues;
  // Going upward reads each value before its slot is overwritten; at position 200 the loop does
  // nothing and only the clearing below applies.
  for (int k = position; k < last; ++k) ed.grid[k - 1] = ed.grid[k];
  ed.grid[last - 1] = 0.0;
  // A cell beyond the data holds no data value: removing it must not drop the last one.
  if (position <= ed.value_count) --ed.value_count;
}

void insert_value(EditorState& ed, int position) {
  const int last = workspace::kMaxValues;
  // Going downward saves each value before its slot is reused; going upward would copy one value
  // through the whole tail.
  for (int k = last; k > position; --k) ed.grid[k - 1] = ed.grid[k - 2];
  ed.grid[position - 1] = 0.0;
  // Opening a cell beyond the data must not pull a stray cell into it.
  if (position <= ed.value_count && ed.value_count < last) ++ed.value_count;
}

void pad_name(char* name) {
  // The search stops at 24 characters, so a full name without a terminator is not overrun and gets
  // no padding.
  std::size_t length = strnlen(name, workspace::kNameLength);
  std::memset(name + length, ' ', workspace::kNameLength - length);
  name[workspace::kNameLength] = '\0';
}

}  // namespace editor
