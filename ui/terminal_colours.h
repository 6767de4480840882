// PC text attributes on a terminal's colours: which foreground and background, and
// whether bold or reverse video stands in for what the terminal cannot show. Free of
// curses headers so that it can be tested.
#pragma once

#include <cstdint>

namespace ui {

enum class ColourMode {
  kMonochrome,  // no colours: black on white or white on black, with bold and underline
  kEight,       // 8 colours: bright foregrounds as bold
  kSixteen,     // 16 or more colours: all 16 PC foregrounds as colours
};

// The mode for a terminal that can set colours (or not) and has this many.
ColourMode ChooseColourMode(bool can_set_colours, int colours);

// A PC colour (0-15: blue = 1, green = 2, red = 4, bright = 8) as the terminal's colour
// number (red = 1, green = 2, blue = 4; bright colours 8-15).
int TerminalColour(int pc_colour);

// How one attribute byte is shown: terminal colours (-1 in monochrome), bold, reverse
// video (black on white), underline.
struct TerminalStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const TerminalStyle&) const = default;
};
// Foreground from bits 0-3, background from bits 4-6; bit 7 is ignored. In monochrome
// the background decides between black on white and white on black (light grey is black
// on white, as on the monochrome display), the foreground adds bold or underline (see
// the tables in terminal_colours.cpp). A terminal without
// underline shows those cells plain, which still differs from the bold text around them.
TerminalStyle StyleForAttribute(std::uint8_t attr, ColourMode mode);

}  // namespace ui
