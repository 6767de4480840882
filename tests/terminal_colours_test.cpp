// PC attributes on terminals with 16, 8 and no colours.
#include <gtest/gtest.h>

#include <map>

#include "ui/terminal_colours.h"

namespace {

using ui::ColourMode;

TEST(TerminalColoursTest, PcColourOrderBecomesTheTerminals) {
  // PC: 1 blue, 2 green, 4 red; terminal: 1 red, 2 green, 4 blue.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ui::TerminalColour(pc), expected[pc]) << pc;
}

TEST(TerminalColoursTest, ModeFollowsColoursAndPairs) {
  EXPECT_EQ(ui::ChooseColourMode(true, 256, 65536), ColourMode::kSixteen);
  EXPECT_EQ(ui::ChooseColourMode(true, 16, 256), ColourMode::kSixteen);
  EXPECT_EQ(ui::ChooseColourMode(true, 8, 64), ColourMode::kEight);
  EXPECT_EQ(ui::ChooseColourMode(true, 256, 64), ColourMode::kEight);  // too few pairs
  EXPECT_EQ(ui::ChooseColourMode(true, 8, 32), ColourMode::kMonochrome);
  EXPECT_EQ(ui::ChooseColourMode(true, 2, 2), ColourMode::kMonochrome);
  EXPECT_EQ(ui::ChooseColourMode(false, 256, 65536), ColourMode::kMonochrome);
}

// Every attribute gets a pair that was set up with exactly its colours (pair 0 being the
// terminal's fixed light grey on black); bright foregrounds are bold only with 8 colours.
TEST(TerminalColoursTest, EveryAttributeShowsItsOwnColours) {
  for (ColourMode mode : {ColourMode::kSixteen, ColourMode::kEight}) {
    std::map<int, std::pair<int, int>> pairs = {{0, {7, 0}}};
    for (const ui::ColourPair& p : ui::ColourPairsFor(mode)) {
      EXPECT_TRUE(pairs.emplace(p.pair, std::make_pair(p.fg, p.bg)).second) << p.pair;
    }
    EXPECT_EQ(pairs.size(), mode == ColourMode::kSixteen ? 129u : 64u);
    for (int attr = 0; attr < 256; ++attr) {
      ui::TerminalStyle style = ui::StyleForAttribute(static_cast<std::uint8_t>(attr), mode);
      int fg = attr & 0x0F, bg = (attr >> 4) & 7;
      ASSERT_TRUE(pairs.count(style.pair)) << std::hex << attr;
      if (mode == ColourMode::kSixteen) {
        EXPECT_EQ(pairs[style.pair], std::make_pair(ui::TerminalColour(fg), ui::TerminalColour(bg)));
        EXPECT_FALSE(style.bold);
      } else {
        EXPECT_EQ(pairs[style.pair],
                  std::make_pair(ui::TerminalColour(fg & 7), ui::TerminalColour(bg)));
        EXPECT_EQ(style.bold, fg >= 8) << std::hex << attr;
      }
      EXPECT_FALSE(style.reverse);
    }
  }
}

TEST(TerminalColoursTest, MonochromeShowsLightBackgroundsReversedAndBrightAsBold) {
  struct Case {
    std::uint8_t attr;
    bool bold, reverse;
  };
  const Case cases[] = {
      {0x07, false, false}, {0x0F, true, false},  {0x70, false, true},
      {0x30, false, true},  {0x03, false, false}, {0x3F, true, true},
      {0x1F, true, false},  {0x2F, true, false},  {0x6F, true, true},
      {0xF0, false, true},  // the blink bit is not a colour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::StyleForAttribute(c.attr, ColourMode::kMonochrome),
              (ui::TerminalStyle{0, c.bold, c.reverse}))
        << std::hex << int{c.attr};
  }
  EXPECT_TRUE(ui::ColourPairsFor(ColourMode::kMonochrome).empty());
}

}  // namespace
