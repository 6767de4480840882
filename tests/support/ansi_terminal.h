// A small model of an ANSI terminal of 25x80 cells, enough to read back what the screen
// renderer sends with ANSI capabilities: cursor address and steps right, SGR colours and
// modes, clearing, erase-characters (ECH), repeat-character (REP) and the wrap after the
// last column. Cells take UTF-8 characters. Tests compare its cells with a Screen.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct AnsiCell {
  std::string text = " ";
  int fg = -1, bg = -1;  // -1: the terminal's default
  bool bold = false, reverse = false, underline = false;
};

class AnsiTerminal {
 public:
  // erase_takes_background: clearing and erasing fill with the current background.
  explicit AnsiTerminal(bool erase_takes_background);

  // Applies bytes; fails the current test on a sequence it does not know.
  void Feed(const std::string& bytes);
  const AnsiCell& At(int row, int col) const { return cells_[row][col]; }

 private:
  void Print(const std::string& character);
  void Csi(const std::string& params, char final);
  void Sgr(const std::string& params);
  AnsiCell Blank() const;

  bool erase_takes_background_;
  std::vector<std::vector<AnsiCell>> cells_;
  int row_ = 0, col_ = 0;
  bool wrap_pending_ = false;  // the last column was written: the next character wraps
  AnsiCell pen_;                // the style characters are written in
  std::string last_;            // the last character printed, for REP
};

}  // namespace testsupport
