// Turns screen updates into the bytes a terminal needs: only the cells that changed since
// the last update, with as few cursor moves and attribute changes as it can, and runs of
// one character erased or repeated where the terminal can do that. Knows the
// terminal only through its capability strings (from terminfo, in the curses backend),
// so it can be tested with fixed ones.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/screen.h"
#include "ui/terminal_colours.h"

namespace ui {

struct TerminalCapabilities {
  std::function<std::string(int row, int col)> move;  // absolute, 0-based
  std::function<std::string(int colour)> foreground;  // unused in monochrome
  std::function<std::string(int colour)> background;
  std::string reset;          // all attributes and colours off
  std::string bold, reverse, underline;  // underline may be empty: such cells show plain
  std::string line_set_on, line_set_off;  // the line-drawing character set
  std::string clear;          // clears the terminal and homes the cursor
  bool last_cell_scrolls = false;  // writing the bottom-right cell scrolls the terminal
  // Optional (empty where the terminal has none): moving the cursor right by count;
  // erasing count cells from the cursor, which stays; writing the last character count
  // more times.
  std::function<std::string(int count)> forward, erase, repeat;
  bool repeat_wide = false;  // repeat works for characters of several bytes (UTF-8) too
  bool erase_takes_background = false;  // erased cells get the current background
  // A character printed at the last column sends the next one printed to the start of
  // the next row.
  bool margin_wraps = false;
};

// What one CP437 byte is written as: its bytes, and whether they belong to the
// line-drawing set.
struct Glyph {
  std::string bytes;
  bool line_set = false;
};
using GlyphFunction = std::function<Glyph(std::uint8_t ch)>;

// The glyph of a byte as UTF-8 (for terminals in a UTF-8 locale).
Glyph Utf8Glyph(std::uint8_t ch);

// A capability string without its padding delays ("$<5>", "$<2*/>"), which are for
// hardware terminals at low speeds.
std::string StripPadding(const std::string& capability);

class ScreenRenderer {
 public:
  ScreenRenderer(TerminalCapabilities caps, ColourMode mode, GlyphFunction glyph);

  // The terminal's size; the screen is drawn at its top left. Forgets what it shows.
  void SetTerminalSize(int rows, int cols);
  // The bytes that bring the terminal from what it shows to screen, the cursor placed
  // where the screen has it when it is visible. After Invalidate (and at first) the
  // terminal is cleared and every cell drawn. Visibility itself is the caller's.
  std::string Update(const Screen& screen);
  // The terminal no longer shows the last screen (it was cleared or overwritten).
  void Invalidate();
  // The bytes that leave the terminal in plain text with default colours.
  std::string Plain();

 private:
  void MoveTo(int row, int col, bool printing, std::string* out);
  static bool PlainBlank(const Glyph& glyph, const TerminalStyle& style);
  std::optional<std::uint8_t> CommonestBlank(const Screen& screen) const;
  bool WriteThrough(const Screen& screen, int row, int col, int row_end,
                    const std::function<bool(int)>& changed) const;
  int DrawRun(int row, int col, int end, const Cell& cell, bool alone, std::string* out);
  void Advance(int col);
  void SetStyle(const TerminalStyle& style, std::string* out);
  void SetLineSet(bool on, std::string* out);

  TerminalCapabilities caps_;
  ColourMode mode_;
  GlyphFunction glyph_;
  int rows_ = kScreenRows, cols_ = kScreenCols;
  Screen shown_;
  bool valid_ = false;
  int row_ = -1, col_ = -1;  // the terminal's cursor; -1 when not known
  int wrap_row_ = -1;        // where the next character printed goes after the margin
  TerminalStyle style_;
  bool style_known_ = false;
  bool line_set_ = false;
};

}  // namespace ui
