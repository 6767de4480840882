#include "ui/terminal_colours.h"

namespace ui {
namespace {

// Without colours every bar, quick-select letter, cross-reference, shadow and cell
// highlight must still stand out from what lies beside it. The tables follow the pairs
// the program draws side by side:
// - Backgrounds. Light grey, the monochrome display's reverse video (the shadow 0x70, the
//   bars 0x70 and 0x76, the help window 0x71), and the windows' green, brown and cyan
//   (0x2F, 0x6F, 0x30) show as black on white; black and blue, the backgrounds of the bars
//   0x0F and 0x03, of the screen behind the windows (0x03) and of the help bar 0x1F, as
//   white on black. So the shadow shows against the screen, and the bars 0x0F, 0x03 and
//   0x1F differ from their menus in reverse video, the strongest difference there is.
// - Foregrounds. The bright colours are bold, except yellow, the colour of the
//   quick-select letters (0x2E, 0x6E beside 0x2F, 0x6F), which is underlined. On light
//   grey every foreground is bold (the help window 0x71 then differs from the reversed
//   menu behind it) and every one but blue also underlined: the bars 0x70 and 0x76 differ
//   from the reversed items, letters and unavailable items (0x27) of their menus, and the
//   help's black cross-references (0x70) are underlined in its blue text (0x71).
constexpr bool kBlackOnWhite[8] = {
    false,  // 0 black
    false,  // 1 blue
    true,   // 2 green
    true,   // 3 cyan
    false,  // 4 red
    false,  // 5 magenta
    true,   // 6 brown
    true,   // 7 light grey
};

constexpr int kLightGrey = 7;
constexpr int kBlue = 1;

struct Emphasis {
  bool bold;
  bool underline;
};
constexpr Emphasis kForegroundEmphasis[16] = {
    {false, false},  // 0 black
    {true, false},   // 1 blue (the editor's header 0x31 beside its legend 0x34)
    {false, false},  // 2 green
    {false, false},  // 3 cyan
    {false, false},  // 4 red
    {false, false},  // 5 magenta
    {false, false},  // 6 brown
    {false, false},  // 7 light grey
    {false, false},  // 8 dark grey (the colour shadow)
    {true, false},   // 9 light blue
    {true, false},   // A light green
    {true, false},   // B light cyan
    {true, false},   // C light red
    {true, false},   // D light magenta
    {false, true},   // E yellow
    {true, false},   // F white
};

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
      style.reverse = kBlackOnWhite[bg];
      if (bg == kLightGrey) {
        style.bold = true;
        style.underline = fg != kBlue;
      } else {
        style.bold = kForegroundEmphasis[fg].bold;
        style.underline = kForegroundEmphasis[fg].underline;
      }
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
