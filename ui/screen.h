// The 25x80 screen of PC text cells: the one truth that the kit draws on, the tests
// read and the terminal backend renders.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// One text cell: a code-page-437 character byte and a PC attribute byte
// (foreground in bits 0-3, background in bits 4-6).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  Cell cells[kScreenRows][kScreenCols];
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = true;

  // The character bytes of one row (code page 437, 80 bytes).
  std::string RowText(int row) const;
  // The attribute of one cell.
  std::uint8_t AttrAt(int row, int col) const { return cells[row][col].attr; }
  // Fills every cell with a blank in the given attribute.
  void Clear(std::uint8_t attr);
};

// The program's one screen.
Screen& TheScreen();

}  // namespace ui
