// The window stack and text output into the active window.
#include "ui/window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ui/help.h"
#include "ui/input.h"
#include "ui/terminal.h"
#include "ui/window_stack.h"

namespace ui {
namespace detail {

// Created on first use with one element, which Active() relies on. Opening a window can move the
// elements, so a Window reference taken before OpenWindow must not be used after it.
std::vector<Window>& Stack() {
  static std::vector<Window> stack(1);  // the bare screen
  return stack;
}

Window& Active() { return Stack().back(); }

void PutCell(int row, int col, std::uint8_t ch, Attr attr) {
  const Window& w = Active();
  if (row < 0 || col < 0 || row >= w.rows || col >= w.cols) return;
  TheScreen().cells[w.in_top + row][w.in_left + col] = Cell{ch, attr};
}

}  // namespace detail

using detail::Active;
using detail::Stack;
using detail::Window;

namespace {

// Belongs to the program as a whole, not to a window; Refresh copies it into the screen.
bool g_cursor_visible = true;

struct BorderChars {
  std::uint8_t top_left, top, top_right, side_left, side_right, bottom_left, bottom, bottom_right;
};

// Code-page-437 frames: single line, double line, and the half-block frame.
BorderChars BorderFor(int border) {
  switch (border) {
    case kBorderSingle: return {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};
    case kBorderHalfBlock: return {0xDC, 0xDC, 0xDC, 0xDB, 0xDB, 0xDF, 0xDF, 0xDF};
    // Any other value, kBorderDouble included, gets the double line.
    default: return {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC};
  }
}

// Takes screen coordinates, because frames and titles lie outside the interior to which PutCell
// clips.
void SetScreenCell(int row, int col, std::uint8_t ch, Attr attr) {
  if (row < 0 || col < 0 || row >= kScreenRows || col >= kScreenCols) return;
  TheScreen().cells[row][col] = Cell{ch, attr};
}

void DrawBorder(const Window& w) {
  BorderChars b = BorderFor(w.border);
  for (int c = w.left + 1; c < w.right; ++c) {
    SetScreenCell(w.top, c, b.top, w.border_attr);
    SetScreenCell(w.bottom, c, b.bottom, w.border_attr);
  }
  for (int r = w.top + 1; r < w.bottom; ++r) {
    SetScreenCell(r, w.left, b.side_left, w.border_attr);
    SetScreenCell(r, w.right, b.side_right, w.border_attr);
  }
  SetScreenCell(w.top, w.left, b.top_left, w.border_attr);
  SetScreenCell(w.top, w.right, b.top_right, w.border_attr);
  SetScreenCell(w.bottom, w.left, b.bottom_left, w.border_attr);
  SetScreenCell(w.bottom, w.right, b.bottom_right, w.border_attr);
}

void FillInterior(int top, int left, int bottom, int right, std::uint8_t ch, Attr attr) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) detail::PutCell(r, c, ch, attr);
  }
}

// Moves the interior up one row and blanks the bottom row in the text attribute.
void ScrollUp() {
  Window& w = Active();
  Screen& s = TheScreen();
  // Going from the top down, each row is read before it is overwritten. A window of one row skips
  // the loop and is just blanked.
  for (int r = 0; r + 1 < w.rows; ++r) {
    std::memmove(&s.cells[w.in_top + r][w.in_left], &s.cells[w.in_top + r + 1][w.in_left],
                 sizeof(Cell) * w.cols);
  }
  FillInterior(w.rows - 1, 0, w.rows - 1, w.cols - 1, ' ', w.text_attr);
}

void NewLine() {
  Window& w = Active();
  w.cursor_col = 0;
  // The cursor never leaves the interior: on the bottom row the text moves up instead.
  if (++w.cursor_row >= w.rows) {
    ScrollUp();
    w.cursor_row = w.rows - 1;
  }
}

void OutputChar(unsigned char ch) {
  Window& w = Active();
  switch (ch) {
    case '\n': NewLine(); return;
    case '\r': w.cursor_col = 0; return;
    case '\a': TheTerminal().Beep(); return;
    case '\b':
      if (w.cursor_col > 0) --w.cursor_col;
      return;
    case '\t':
      // Column 3 goes to 8, and column 8 to 16. The cells passed over keep their contents, and a
      // stop beyond the right edge becomes a new line.
      w.cursor_col = (w.cursor_col / 8 + 1) * 8;
      if (w.cursor_col >= w.cols) NewLine();
      return;
    default:
      detail::PutCell(w.cursor_row, w.cursor_col, ch, w.text_attr);
      // Wraps as soon as the last column is filled, so a "\n" right after a full row leaves an
      // empty row, and writing the bottom right cell scrolls at once.
      if (++w.cursor_col >= w.cols) NewLine();
  }
}

}  // namespace

void InitVideo() {
  // Drops open windows without putting back what lay beneath them; the screen is cleared below
  // anyway.
  Stack().resize(1);
  Window& base = Stack().front();
  base = Window{};
  TheScreen().Clear(0x07);
  g_cursor_visible = true;
  ResetInput();
  ClearHelpCategory();
}

bool IsMonochrome() { return TheTerminal().IsMonochrome(); }

int OpenWindow(const WindowFrame& f) {
  const int top = std::max(f.top, 0);
  const int left = std::max(f.left, 0);
  const int bottom = std::min(f.bottom, kScreenRows - 1);
  const int right = std::min(f.right, kScreenCols - 1);
  const int border = f.border;
  const Attr border_attr = f.border_attr, window_attr = f.window_attr;
  int frame = border == kBorderNone ? 0 : 1;
  // A border takes a cell on each side: rows 5 to 7 leave 3 - 2 = 1 row, rows 5 to 6 leave none.
  // This returns before anything is changed, and later code relies on at least one row and column.
  if (bottom - top + 1 - 2 * frame < 1 || right - left + 1 - 2 * frame < 1) return 0;

  Window w;
  w.top = top;
  w.left = left;
  w.bottom = bottom;
  w.right = right;
  w.border = border;
  w.border_attr = border_attr;
  w.window_attr = window_attr;
  w.in_top = top + frame;
  w.in_left = left + frame;
  w.rows = bottom - top + 1 - 2 * frame;
  w.cols = right - left + 1 - 2 * frame;
  w.text_attr = window_attr;
  // Must be taken before the border is drawn. It holds the whole screen, so shadow cells outside
  // the frame are covered too.
  w.saved = std::make_unique<Screen>(TheScreen());
  // Pushed before drawing, because ClearWindow works on the active window; w is moved from and no
  // longer usable.
  Stack().push_back(std::move(w));
  if (frame) DrawBorder(Active());
  ClearWindow(window_attr);
  return static_cast<int>(Stack().size()) - 1;
}

void CloseWindow() {
  // The bare screen has no saved copy and must stay on the stack.
  if (Stack().size() <= 1) return;
  Screen saved = *Active().saved;
  // The cursor's visibility is the program's, not the window's: keep it.
  saved.cursor_visible = TheScreen().cursor_visible;
  // Puts back the whole screen, so changes made outside the window while it was open are undone as
  // well.
  TheScreen() = saved;
  Stack().pop_back();
  // Active() is now the window beneath, and its help category takes effect again.
  RestoreHelpCategory(Active().help_category);
}

void CloseAllWindows() {
  while (Stack().size() > 1) CloseWindow();
}

int WindowDepth() { return static_cast<int>(Stack().size()) - 1; }

// The text attribute stays as it was, even when attr differs from it.
void ClearWindow(Attr attr) {
  Window& w = Active();
  FillInterior(0, 0, w.rows - 1, w.cols - 1, ' ', attr);
  w.cursor_row = 0;
  w.cursor_col = 0;
}

void ClearWindow() { ClearWindow(Active().window_attr); }

Attr WindowAttribute() { return Active().window_attr; }

void FillRegion(int top, int left, int bottom, int right, std::uint8_t ch, Attr attr) {
  FillInterior(top, left, bottom, right, ch, attr);
}

int WindowRows() { return Active().rows; }
int WindowCols() { return Active().cols; }

void PrintFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintFormatted(format, args);
  va_end(args);
}

void VPrintFormatted(const char* format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  // The finished text is not read as a format again, so a percent sign from an argument prints as
  // it is.
  PutText(text);
}

void PutText(const char* text) {
  for (const char* p = text; *p; ++p) OutputChar(static_cast<unsigned char>(*p));
}

void PutChar(char ch) { OutputChar(static_cast<unsigned char>(ch)); }

void PlaceCursor(int row, int col) {
  Window& w = Active();
  // The clamp needs at least one row and column, which OpenWindow ensures.
  w.cursor_row = std::clamp(row, 0, w.rows - 1);
  w.cursor_col = std::clamp(col, 0, w.cols - 1);
}

int CursorRow() { return Active().cursor_row; }
int CursorCol() { return Active().cursor_col; }

void ClearToLineEnd() {
  Window& w = Active();
  FillInterior(w.cursor_row, w.cursor_col, w.cursor_row, w.cols - 1, ' ', w.text_attr);
}

void ClearToWindowEnd() {
  Window& w = Active();
  ClearToLineEnd();
  // With the cursor on the last row this range is empty and nothing more is blanked.
  FillInterior(w.cursor_row + 1, 0, w.rows - 1, w.cols - 1, ' ', w.text_attr);
}

void SetTextAttribute(Attr attr) { Active().text_attr = attr; }
Attr TextAttribute() { return Active().text_attr; }

void SetTitle(const char* text, int position, Attr attr) {
  const Window& w = Active();
  if (w.border == kBorderNone) return;
  // The columns between the corners. With left 10 and right 21 that is 10, and a centred title of
  // 4 characters starts at offset 1 + 3 = 4, column 14. A longer title than fits is left out
  // whole.
  int width = w.right - w.left - 1;
  int length = static_cast<int>(std::strlen(text));
  if (length > width) return;
  int offset = 1;
  if (position == kTitleCentre) offset = 1 + (width - length) / 2;
  if (position == kTitleRight) offset = 1 + width - length;
  for (int i = 0; i < length; ++i) {
    SetScreenCell(w.top, w.left + offset + i, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void PutBorderText(const char* text, int edge, int offset, Attr attr) {
  const Window& w = Active();
  if (w.border == kBorderNone || offset < 1) return;
  int length = static_cast<int>(std::strlen(text));
  // Keeps the right corner free: with left 10, right 20 and offset 2, up to 8 characters fit,
  // ending in column 19.
  if (w.left + offset + length > w.right) return;
  int row = edge == kEdgeBottom ? w.bottom : w.top;
  for (int i = 0; i < length; ++i) {
    SetScreenCell(row, w.left + offset + i, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void AddShadow(Attr attr) {
  const Window& w = Active();
  Screen& s = TheScreen();
  auto shade = [&](int r, int c) {
    if (r >= 0 && c >= 0 && r < kScreenRows && c < kScreenCols) s.cells[r][c].attr = attr;
  };
  // For rows 5 to 10 and columns 10 to 30 this shades columns 31 and 32 in rows 6 to 11; the loop
  // below adds row 11, columns 12 to 30.
  for (int r = w.top + 1; r <= w.bottom + 1; ++r) {
    shade(r, w.right + 1);
    shade(r, w.right + 2);
  }
  for (int c = w.left + 2; c <= w.right; ++c) shade(w.bottom + 1, c);
}

void HideCursor() { g_cursor_visible = false; }
void ShowCursor() { g_cursor_visible = true; }
bool CursorShown() { return g_cursor_visible; }

void Refresh() {
  const Window& w = Active();
  Screen& s = TheScreen();
  // The window keeps its cursor relative to the interior, the screen needs it absolute: in_top 5
  // and cursor row 2 give 7.
  s.cursor_row = w.in_top + w.cursor_row;
  s.cursor_col = w.in_left + w.cursor_col;
  s.cursor_visible = g_cursor_visible;
  TheTerminal().Render(s);
}

}  // namespace ui
