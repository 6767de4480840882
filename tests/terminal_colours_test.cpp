// PC attributes on terminals with 16, 8 and no colours.
#include <gtest/gtest.h>

#include "ui/terminal_colours.h"

namespace ui {
// Readable failure messages.
void PrintTo(const TerminalStyle& s, std::ostream* os) {
  *os << "{fg " << s.fg << ", bg " << s.bg << (s.bold ? ", bold" : "")
      << (s.reverse ? ", reverse" : "") << (s.underline ? ", underline" : "") << "}";
}
}  // namespace ui

namespace {

using ui::ColourMode;

TEST(TerminalColoursTest, PcColourOrderBecomesTheTerminals) {
  // PC: 1 blue, 2 green, 4 red; terminal: 1 red, 2 green, 4 blue.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ui::TerminalColour(pc), expected[pc]) << pc;
}

TEST(TerminalColoursTest, ModeFollowsTheColourCount) {
  EXPECT_EQ(ui::ChooseColourMode(true, 256), ColourMode::kSixteen);
  EXPECT_EQ(ui::ChooseColourMode(true, 16), ColourMode::kSixteen);
  EXPECT_EQ(ui::ChooseColourMode(true, 8), ColourMode::kEight);
  EXPECT_EQ(ui::ChooseColourMode(true, 2), ColourMode::kMonochrome);
  EXPECT_EQ(ui::ChooseColourMode(true, -1), ColourMode::kMonochrome);  // no colours entry
  EXPECT_EQ(ui::ChooseColourMode(false, 256), ColourMode::kMonochrome);
}

TEST(TerminalColoursTest, EveryAttributeShowsItsOwnColours) {
  for (int attr = 0; attr < 256; ++attr) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    auto a = static_cast<std::uint8_t>(attr);
    EXPECT_EQ(ui::StyleForAttribute(a, ColourMode::kSixteen),
              (ui::TerminalStyle{ui::TerminalColour(fg), ui::TerminalColour(bg), false, false}))
        << std::hex << attr;
    // Eight colours: the bright half of the foregrounds as bold.
    EXPECT_EQ(ui::StyleForAttribute(a, ColourMode::kEight),
              (ui::TerminalStyle{ui::TerminalColour(fg & 7), ui::TerminalColour(bg), fg >= 8,
                                 false}))
        << std::hex << attr;
  }
  EXPECT_EQ(ui::StyleForAttribute(0x1F, ColourMode::kSixteen), (ui::TerminalStyle{15, 4}));
  EXPECT_EQ(ui::StyleForAttribute(0x4E, ColourMode::kSixteen), (ui::TerminalStyle{11, 1}));
}

TEST(TerminalColoursTest, MonochromeMapsEveryForegroundAndBackground) {
  // Background: black on white (reverse) or white on black.
  const bool reversed[8] = {false, false, true, true, false, false, true, true};
  // Foreground: 'b' bold, 'u' underline, '+' both, '-' neither; on light grey and elsewhere.
  const char on_grey[] = "+b++++++++++++++";
  const char emphasis[] = "-b-------bbbbbub";
  for (int attr = 0; attr < 256; ++attr) {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 7;  // the blink bit is not a colour
    const char e = bg == 7 ? on_grey[fg] : emphasis[fg];
    ui::TerminalStyle expected;
    expected.reverse = reversed[bg];
    expected.bold = e == 'b' || e == '+';
    expected.underline = e == 'u' || e == '+';
    EXPECT_EQ(ui::StyleForAttribute(static_cast<std::uint8_t>(attr), ColourMode::kMonochrome),
              expected)
        << std::hex << attr;
  }
}

// Every pair of attributes the program draws next to each other, where the user must tell
// one from the other, shows differently without colours.
TEST(TerminalColoursTest, MonochromeKeepsEveryBarLetterReferenceAndHighlightApart) {
  struct Pair {
    const char* where;
    std::uint8_t a, b;
  };
  const Pair pairs[] = {
      {"main menu: item and bar", 0x30, 0x03},
      {"main menu: item and frame", 0x30, 0x3F},
      {"editor: cell and highlighted cell", 0x30, 0x03},
      {"set chooser: item and quick-select letter", 0x6F, 0x6E},
      {"set chooser: item and bar", 0x6F, 0x76},
      {"set chooser: quick-select letter and bar", 0x6E, 0x76},
      {"utilities and transformations: item and quick-select letter", 0x2F, 0x2E},
      {"utilities and transformations: item and bar", 0x2F, 0x0F},
      {"utilities and transformations: quick-select letter and bar", 0x2E, 0x0F},
      {"yes/no, weighting, group count: item and bar", 0x2F, 0x70},
      {"regression and prediction menus: unavailable item and bar", 0x27, 0x70},
      {"regression and prediction menus: unavailable and available item", 0x27, 0x2F},
      {"regression and prediction menus: unavailable item and quick-select letter", 0x27, 0x2E},
      {"prediction menu: item and bar", 0x2F, 0x70},
      {"prediction menu: quick-select letter and bar", 0x2E, 0x70},
      {"prediction menu: window and bar", 0x6F, 0x70},
      {"file picker: name and bar", 0x6F, 0x0F},
      {"help: text and cross-reference", 0x71, 0x70},
      {"help: cross-reference and bar", 0x70, 0x1F},
      {"help: text and bar", 0x71, 0x1F},
      {"procedure window: interior and frame", 0x2F, 0x0F},
      {"shadow and the screen beside it", 0x70, 0x03},
      {"shadow and a procedure window's frame", 0x70, 0x0F},
      {"shadow and a procedure window", 0x70, 0x2F},
  };
  for (const Pair& p : pairs) {
    EXPECT_NE(ui::StyleForAttribute(p.a, ColourMode::kMonochrome),
              ui::StyleForAttribute(p.b, ColourMode::kMonochrome))
        << p.where;
  }
}

// A cross-reference in help is underlined in the text around it, which differs from the
// reversed menu behind the help window; the shadow is in reverse video as on the
// monochrome display.
TEST(TerminalColoursTest, MonochromeCrossReferencesAndShadowStandOut) {
  const ui::TerminalStyle text = ui::StyleForAttribute(0x71, ColourMode::kMonochrome);
  const ui::TerminalStyle reference = ui::StyleForAttribute(0x70, ColourMode::kMonochrome);
  EXPECT_TRUE(reference.underline);
  EXPECT_FALSE(text.underline);
  EXPECT_NE(text, ui::StyleForAttribute(0x30, ColourMode::kMonochrome));
  EXPECT_TRUE(ui::StyleForAttribute(0x70, ColourMode::kMonochrome).reverse);
  EXPECT_FALSE(ui::StyleForAttribute(0x03, ColourMode::kMonochrome).reverse);
}

}  // namespace
