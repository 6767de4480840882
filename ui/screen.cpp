/*
 * Holds the one shared cell grid and reads or blanks it.
 */
#include "ui/screen.h"

namespace ui {

std::string Screen::RowText(int row) const {
  std::string text(kScreenCols, ' ');
  for (int c = 0; c < kScreenCols; ++c) text[c] = static_cast<char>(cells[row][c].ch);
  return text;
}

void Screen::Clear(std::uint8_t attr) {
  for (auto& row : cells) {
    for (Cell& cell : row) cell = Cell{' ', attr};
  }
}

Screen& TheScreen() {
  // Built on the first call, so static initialisers elsewhere can use it.
  static Screen screen;
  return screen;
}

}  // namespace ui
