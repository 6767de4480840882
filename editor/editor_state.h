// The editor's working copy of one data set and the grid cursor, with the operations on
// them that do not touch the screen.
//
// The grid holds the set's 200 values in the set's order: value k (1-based) is grid[k - 1]
// and is shown in grid column (k - 1) / 20, row (k - 1) % 20. Page 1 shows grid columns
// 0-4 (values 1-100), page 2 columns 5-9 (values 101-200).
#pragma once

#include <cstdint>

#include "workspace/workspace.h"

namespace editor {

enum class EditMode { kNew, kOld };

constexpr int kGridRows = 20;
constexpr int kPageColumns = 5;
constexpr int kPageValues = kGridRows * kPageColumns;

struct EditorState {
  EditMode mode = EditMode::kOld;
  int set_index = 0;
  double grid[workspace::kMaxValues] = {};
  std::int16_t value_count = 0;  // the working N
  char name[workspace::kNameLength + 1] = {};
  int page = 1;  // 1 or 2
  int row = 0;   // cursor row 0-19
  int col = 0;   // cursor column 0-4 on the current page
};

// The 1-based value position of a cell of the current page.
int value_position(int page, int row, int col);
// The value position under the cursor.
inline int cursor_position(const EditorState& ed) {
  return value_position(ed.page, ed.row, ed.col);
}

// Copies set index of the workspace into a fresh working copy (page 1, cursor at 0,0).
EditorState load_working_copy(EditMode mode, int index);
// Copies the grid, N and name back into the set.
void store_working_copy(const EditorState& ed);

// Cursor moves on the current page; each wraps within its row or column.
void move_up(EditorState& ed);
void move_down(EditorState& ed);
void move_left(EditorState& ed);
void move_right(EditorState& ed);
// Auto mode's advance: down the column, then to the top of the next column, and from the
// last column of the page back to the first. The page never changes.
void advance_cursor(EditorState& ed);

// Removes the value at position (1-200); later values move one place earlier and value
// 200 becomes 0.0. N drops by one only when the position lay within the data.
void delete_value(EditorState& ed, int position);
// Opens a 0.0 at position; later values move one place later and value 200 is lost. N
// grows by one (up to 200) only when the position lay within the data.
void insert_value(EditorState& ed, int position);

// Pads name with spaces to 24 characters and cuts it at 24 (name holds 25 bytes).
void pad_name(char* name);

}  // namespace editor
