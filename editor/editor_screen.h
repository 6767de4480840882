// Drawing the editor's full-screen window: header, grid cells, key legend, entry line.
// Each piece is written at its place in its own attribute, and the text attribute is set
// back to 0x30 afterwards.
#pragma once

#include "editor/editor_state.h"

namespace editor {

// The whole screen: cleared, header, the page's 100 cells, the cursor's cell highlighted
// (the cursor goes to row 0, column 0), and the key legend.
void draw_whole_screen(EditorState& ed);
// Row 1: set letter, working name, working N, page and the auto-mode state.
void draw_header(const EditorState& ed);
// Row 23: the key legend.
void draw_legend();
// Row 24: cleared, then the entry prompt; the cursor stands after it. A note, when given,
// is shown at the right end of the row (clear of the longest entry).
void draw_entry_line(const char* note = nullptr);
// One cell of the current page, highlighted when the cursor is on it.
void draw_cell(const EditorState& ed, int row, int col);
// The cells of the current page from column first_col to the right.
void draw_columns_from(const EditorState& ed, int first_col);
// Moves the cursor to row, col of the current page: the old cell plain, the new one
// highlighted.
void move_cursor_to(EditorState& ed, int row, int col);

}  // namespace editor
