#include "ui/terminal_colours.h"

namespace ui {
namespace {

// Sixteen colours: one pair for each of 16 foregrounds on 8 backgrounds.
int SixteenPair(int fg, int bg) { return 1 + bg * 16 + fg; }

// Eight colours leave only 64 pairs, and pair 0 is fixed: numbering the pairs with the
// foreground bits flipped makes light grey on black, the PC's normal text, pair 0.
int EightPair(int fg, int bg) { return (bg * 8 + fg) ^ 7; }

// A background that shows as "white" on a monochrome display: light grey, and the
// colours mixed from two or three of red, green and blue.
bool IsLightBackground(int pc_bg) {
  int bits = (pc_bg & 1) + ((pc_bg >> 1) & 1) + ((pc_bg >> 2) & 1);
  return bits >= 2;
}

}  // namespace

ColourMode ChooseColourMode(bool has_colours, int colours, int pairs) {
  if (!has_colours || colours < 8 || pairs < 64) return ColourMode::kMonochrome;
  if (colours >= 16 && pairs >= SixteenPair(15, 7) + 1) return ColourMode::kSixteen;
  return ColourMode::kEight;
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
      style.pair = EightPair(TerminalColour(fg & 7), TerminalColour(bg));
      style.bold = fg >= 8;
      break;
    case ColourMode::kSixteen:
      style.pair = SixteenPair(TerminalColour(fg), TerminalColour(bg));
      break;
  }
  return style;
}

std::vector<ColourPair> ColourPairsFor(ColourMode mode) {
  std::vector<ColourPair> pairs;
  if (mode == ColourMode::kMonochrome) return pairs;
  int foregrounds = mode == ColourMode::kSixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      int pair = mode == ColourMode::kSixteen ? SixteenPair(fg, bg) : EightPair(fg, bg);
      if (pair != 0) pairs.push_back({pair, fg, bg});
    }
  }
  return pairs;
}

}  // namespace ui
