// The PC character set (code page 437) on a modern terminal: each of the 256 screen
// bytes as the Unicode character a PC shows for it, and, for terminals without Unicode,
// as a line-drawing symbol or a plain ASCII look-alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The Unicode character shown for a CP437 byte. Byte 0 shows as a blank (as on the PC
// screen); 0x01-0x1F and 0x7F are the PC's graphic symbols, 0xFF a no-break space.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The code point c as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// CP437 text as UTF-8: printable ASCII as it is, every other byte as the character the
// PC shows for it.
std::string Cp437ToUtf8(std::string_view cp437);

// The CP437 byte whose glyph is the Unicode character c, or none (used for typed input).
// ASCII maps to itself; the control characters are not mapped back.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// The terminal line-drawing symbols a CP437 glyph can fall back to (the VT100 set that
// curses calls ACS). Single and double lines both fall back to the one line set.
enum class LineSymbol : std::uint8_t {
  kNone,
  kHLine, kVLine,
  kULCorner, kURCorner, kLLCorner, kLRCorner,
  kLTee, kRTee, kTTee, kBTee, kPlus,
  kBlock, kBoard, kCkBoard,
  kBullet, kDiamond, kDegree, kPlMinus, kLessEqual, kGreaterEqual, kPi, kSterling,
  kUArrow, kDArrow, kLArrow, kRArrow,
};

// What to draw for a CP437 byte on a terminal without Unicode: the line symbol when it
// is not kNone, else the printable ASCII character ascii (never a control character).
struct NarrowGlyph {
  LineSymbol symbol = LineSymbol::kNone;
  char ascii = ' ';
};
NarrowGlyph Cp437ToNarrow(std::uint8_t ch);

}  // namespace ui
