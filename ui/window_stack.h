// Inside the kit: the window stack that window, menu, input and help code share.
#pragma once

#include <memory>
#include <vector>

#include "ui/screen.h"
#include "ui/window.h"

namespace ui::detail {

struct Window {
  int top = 0, left = 0, bottom = kScreenRows - 1, right = kScreenCols - 1;  // frame, clipped
  int border = kBorderNone;
  Attr border_attr = 0x07;
  Attr window_attr = 0x07;
  // Interior in screen coordinates.
  int in_top = 0, in_left = 0, rows = kScreenRows, cols = kScreenCols;
  int cursor_row = 0, cursor_col = 0;
  Attr text_attr = 0x07;
  int help_category = 0;
  std::unique_ptr<Screen> saved;  // what lay beneath (null for the bare screen)
};

// The active window; with no window open, the bare screen (never closed).
Window& Active();
// Every open window, the bare screen first.
std::vector<Window>& Stack();

// Writes one character at a position inside the active window's interior (clipped).
void PutCell(int row, int col, std::uint8_t ch, Attr attr);

}  // namespace ui::detail
