#include "ui/terminal_colours.h"

namespace ui {
namespace {

// A background that shows as "white" on a monochrome display: light grey, and the
// colours mixed from two or three of red, green and blue.
bool IsLightBackground(int pc_bg) {
  int bits = (pc_bg & 1) + ((pc_bg >> 1) & 1) + ((pc_bg >> 2) & 1);
  return bits >= 2;
}

}  // namespace

ColourMode ChooseColourMode(bool can_set_colours, int colours) {
  if (!can_set_colours || colours < 8) return ColourMode::kMonochrome;
  return colours >= 16 ? ColourMode::kSixteen : ColourMode::kEight;
}

int TerminalColour(int pc_colour) {
  int base = pc_colour & 7;
  int swapped = (base & 2) | ((base & 1) << 2) | ((base & 4) >> 2);
  return (pc_colour & 8) | swapped;
}

TerminalStyle StyleForAttribute(std::uint8_t attr, ColourMode mode) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  TerminalStyle style;
  switch (mode) {
    case ColourMode::kMonochrome:
      style.bold = fg >= 8;
      style.reverse = IsLightBackground(bg);
      break;
    case ColourMode::kEight:
      style.fg = TerminalColour(fg & 7);
      style.bg = TerminalColour(bg);
      style.bold = fg >= 8;
      break;
    case ColourMode::kSixteen:
      style.fg = TerminalColour(fg);
      style.bg = TerminalColour(bg);
      break;
  }
  return style;
}

}  // namespace ui
