/*
 * Paints the editor's window at fixed screen positions, taking what it shows from the working
 * copy, the set's letter and the auto-mode state. A grid cell's page, row and column become a
 * value position, then a number, then text that fits the cell. The highlight is worked out from
 * ed.row and ed.col at drawing time, so a change to them shows only once the cells concerned are
 * redrawn.
 */
#include "editor/editor_screen.h"

#include <limits>
#include <string>

#include "editor/data_set_editor.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/palette.h"

namespace editor {
namespace {

namespace palette = workspace::palette;

constexpr ui::Attr kPlain = palette::kEditorCell;
constexpr ui::Attr kHeaderAttr = palette::kEditorHeader;
constexpr ui::Attr kLegendAttr = palette::kEditorLegend;
constexpr ui::Attr kCursorAttr = palette::kEditorCursor;
constexpr int kFirstGridRow = 2;
constexpr int kCellWidth = 15;
constexpr int kEntryRow = 24;
constexpr int kNoteCol = 55;  // prompt and the longest entry end at column 52

int screen_row(int row) { return kFirstGridRow + row; }
int screen_col(int col) { return col * kCellWidth + 1; }
double cell_value(const EditorState& ed, int row, int col) {
  // Positions count from 1 and the array from 0: page 2, row 3, column 1 is position 124, held in
  // grid[123].
  return ed.grid[value_position(ed.page, row, col) - 1];
}
// A cell's text: "%14.3f", or for a value whose "%14.3f" would run into the next cell
// (from 1e10, or -1e9, on) the shorter form with as many of the value's significant
// digits as the cell holds (up to all of them: -1000000000, not -1e+09).
std::string cell_text(const EditorState& ed, int row, int col) {
  return ui::FitNumber("%14.3f", cell_value(ed, row, col), kCellWidth - 1, kCellWidth - 1,
                       std::numeric_limits<double>::max_digits10);
}

}  // namespace

void draw_header(const EditorState& ed) {
  ui::PlaceCursor(1, 1);
  ui::SetTextAttribute(kHeaderAttr);
  const char letter = workspace::set_letter(ed.set_index);
  if (auto_mode()) {
    ui::PrintFormatted(" Set %c: %24s      N=%3d       Page%2d of 2      Auto on  ", letter,
                       ed.name, ed.value_count, ed.page);
  } else {
    ui::PrintFormatted(" Set %c: %24s      N=%3d       Page%2d of 2      Auto off ", letter,
                       ed.name, ed.value_count, ed.page);
  }
  ui::SetTextAttribute(kPlain);
}

void draw_legend() {
  ui::PlaceCursor(23, 1);
  ui::SetTextAttribute(kLegendAttr);
  ui::PutText("(A)uto  (N)ame  (P)age  e(X)it/save  (Q)uit/no-save  (T)ransform  [F1]=Help");
  ui::SetTextAttribute(kPlain);
}

void draw_entry_line(const char* note) {
  ui::PlaceCursor(kEntryRow, 1);
  ui::ClearToLineEnd();
  ui::SetTextAttribute(kLegendAttr);
  if (note != nullptr) {
    // The note goes first so that the prompt is the last thing written and the cursor rests where
    // typing starts.
    ui::PlaceCursor(kEntryRow, kNoteCol);
    ui::PutText(note);
    ui::PlaceCursor(kEntryRow, 1);
  }
  ui::PrintFormatted("\xCD\xCD>");
  ui::SetTextAttribute(kPlain);
}

void draw_cell(const EditorState& ed, int row, int col) {
  ui::PlaceCursor(screen_row(row), screen_col(col));
  const bool under_cursor = row == ed.row && col == ed.col;
  ui::SetTextAttribute(under_cursor ? kCursorAttr : kPlain);
  ui::PrintFormatted("%s ", cell_text(ed, row, col).c_str());
  ui::SetTextAttribute(kPlain);
}

void draw_columns_from(const EditorState& ed, int first_col) {
  for (int col = first_col; col < kPageColumns; ++col) {
    for (int row = 0; row < kGridRows; ++row) draw_cell(ed, row, col);
  }
}

void move_cursor_to(EditorState& ed, int row, int col) {
  // Both coordinates change before either cell is drawn, since draw_cell highlights the cell ed
  // points to; drawing the old one earlier would leave it highlighted.
  const int old_row = ed.row, old_col = ed.col;
  ed.row = row;
  ed.col = col;
  draw_cell(ed, old_row, old_col);
  draw_cell(ed, row, col);
}

void draw_whole_screen(EditorState& ed) {
  ui::ClearWindow();
  draw_header(ed);
  // These cells are drawn plain without looking at the cursor, so an old ed.row and ed.col leave
  // no highlight behind when the cursor is reset below.
  for (int col = 0; col < kPageColumns; ++col) {
    for (int row = 0; row < kGridRows; ++row) {
      ui::PlaceCursor(screen_row(row), screen_col(col));
      ui::SetTextAttribute(kPlain);
      ui::PrintFormatted("%s", cell_text(ed, row, col).c_str());
    }
  }
  ed.row = 0;
  ed.col = 0;
  draw_cell(ed, 0, 0);
  draw_legend();
}

}  // namespace editor
