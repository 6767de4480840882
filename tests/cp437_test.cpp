// The PC character set on a terminal: Unicode glyphs, typed characters back to bytes, and
// the line-drawing and ASCII fallbacks.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

#include "ui/cp437.h"

namespace {

using ui::LineSymbol;

TEST(Cp437Test, GlyphsTheProgramDrawsWith) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xBB, U'╗'}, {0xBA, U'║'}, {0xC8, U'╚'}, {0xBC, U'╝'},
      {0xDA, U'┌'}, {0xC4, U'─'}, {0xBF, U'┐'}, {0xB3, U'│'}, {0xC0, U'└'}, {0xD9, U'┘'},
      {0xDB, U'█'}, {0xB2, U'▓'}, {0xB1, U'▒'}, {0xB0, U'░'}, {0xDC, U'▄'}, {0xDF, U'▀'},
      {0xFD, U'²'}, {0xF8, U'°'}, {0xF1, U'±'}, {0xE3, U'π'}, {0xE6, U'µ'}, {0x82, U'é'},
      {0x9C, U'£'}, {0x01, U'☺'}, {0x07, U'•'}, {0x1A, U'→'}, {0x7F, U'⌂'},
      {0x00, U' '}, {0xFF, U'\u00A0'}, {'A', U'A'}, {' ', U' '}, {'~', U'~'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::Cp437ToUnicode(c.byte), c.glyph) << std::hex << int{c.byte};
  }
}

// A slip in the table shows as two bytes with one glyph, or a glyph that is not exactly
// one column wide (which would shift the rest of the row on the terminal).
TEST(Cp437Test, EveryByteHasItsOwnSingleColumnGlyph) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    char32_t glyph = ui::Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << std::hex << b;
    if (b != 0) {
      EXPECT_TRUE(seen.insert(glyph).second) << "repeated glyph at " << std::hex << b;
    }
  }
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437Test, TypedCharactersMapBackToTheirBytes) {
  for (int b = 0x20; b < 256; ++b) {
    if (b == 0x7F) continue;
    char32_t glyph = ui::Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(ui::UnicodeToCp437(glyph), std::optional<std::uint8_t>(b)) << std::hex << b;
  }
  // The symbols of the control bytes are not typed characters; nor is anything outside.
  EXPECT_EQ(ui::UnicodeToCp437(U'☺'), std::nullopt);
  EXPECT_EQ(ui::UnicodeToCp437(U'⌂'), std::nullopt);
  EXPECT_EQ(ui::UnicodeToCp437(U'一'), std::nullopt);
  EXPECT_EQ(ui::UnicodeToCp437(U'\t'), std::nullopt);
}

TEST(Cp437Test, NarrowFallbackDrawsLinesWithTheLineSetAndTheRestInAscii) {
  struct Case {
    std::uint8_t byte;
    LineSymbol symbol;
  };
  const Case lines[] = {
      {0xC9, LineSymbol::kULCorner}, {0xDA, LineSymbol::kULCorner},
      {0xBB, LineSymbol::kURCorner}, {0xBF, LineSymbol::kURCorner},
      {0xC8, LineSymbol::kLLCorner}, {0xC0, LineSymbol::kLLCorner},
      {0xBC, LineSymbol::kLRCorner}, {0xD9, LineSymbol::kLRCorner},
      {0xCD, LineSymbol::kHLine},    {0xC4, LineSymbol::kHLine},
      {0xBA, LineSymbol::kVLine},    {0xB3, LineSymbol::kVLine},
      {0xCC, LineSymbol::kLTee},     {0xB9, LineSymbol::kRTee},
      {0xCB, LineSymbol::kTTee},     {0xCA, LineSymbol::kBTee},
      {0xCE, LineSymbol::kPlus},     {0xDB, LineSymbol::kBlock},
      {0xB0, LineSymbol::kBoard},    {0xB2, LineSymbol::kCkBoard},
      {0xF8, LineSymbol::kDegree},   {0xF1, LineSymbol::kPlMinus},
  };
  for (const Case& c : lines) {
    EXPECT_EQ(ui::Cp437ToNarrow(c.byte).symbol, c.symbol) << std::hex << int{c.byte};
  }
  // Every single and double line piece has a line symbol.
  for (int b = 0xB3; b <= 0xDA; ++b) {
    EXPECT_NE(ui::Cp437ToNarrow(static_cast<std::uint8_t>(b)).symbol, LineSymbol::kNone)
        << std::hex << b;
  }
  // Every byte has a printable ASCII stand-in; ASCII stands for itself.
  for (int b = 0; b < 256; ++b) {
    char a = ui::Cp437ToNarrow(static_cast<std::uint8_t>(b)).ascii;
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << std::hex << b;
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(a, static_cast<char>(b));
    }
  }
  EXPECT_EQ(ui::Cp437ToNarrow(0x82).ascii, 'e');
  EXPECT_EQ(ui::Cp437ToNarrow(0x9A).ascii, 'U');
  EXPECT_EQ(ui::Cp437ToNarrow(0xFD).ascii, '2');
  EXPECT_EQ(ui::Cp437ToNarrow(0x82).symbol, LineSymbol::kNone);
}

}  // namespace
