// PC attributes on terminals with 16, 8 and no colours.
#include <gtest/gtest.h>

#include "ui/terminal_colours.h"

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
              (ui::TerminalStyle{-1, -1, c.bold, c.reverse}))
        << std::hex << int{c.attr};
  }
}

}  // namespace
