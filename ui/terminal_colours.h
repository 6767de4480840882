// PC text attributes on a terminal's colours: which colour pair, and whether bold or
// reverse video stands in for what the terminal cannot show. Free of curses headers so
// that it can be tested; the curses backend initialises the pairs listed here.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

enum class ColourMode {
  kMonochrome,  // no colours: light backgrounds in reverse video, bright as bold
  kEight,       // 8 colours: bright foregrounds as bold
  kSixteen,     // 16 or more colours: all 16 PC foregrounds as colours
};

// The mode for a terminal with the given colour and colour-pair counts.
ColourMode ChooseColourMode(bool has_colours, int colours, int pairs);

// A PC colour (0-15: blue = 1, green = 2, red = 4, bright = 8) as the terminal's colour
// number (red = 1, green = 2, blue = 4; bright colours 8-15).
int TerminalColour(int pc_colour);

// How one attribute byte is shown. pair is the colour pair (0 in monochrome).
struct TerminalStyle {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};
// Foreground from bits 0-3, background from bits 4-6; bit 7 is ignored.
TerminalStyle StyleForAttribute(std::uint8_t attr, ColourMode mode);

// The colour pairs a mode uses, with their terminal foreground and background colours.
// In the eight-colour mode, pair 0 (the terminal's own default pair, which cannot be
// changed) stands for light grey on black and is not listed.
struct ColourPair {
  int pair, fg, bg;
};
std::vector<ColourPair> ColourPairsFor(ColourMode mode);

}  // namespace ui
