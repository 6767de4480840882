/*
 * Converts PC screen bytes to Unicode or to a fallback for plainer terminals, and typed characters
 * back to bytes. Two constant tables hold the Unicode values for 0x00-0x1F and 0x80-0xFF;
 * printable ASCII maps to itself and 0x7F is handled apart. Text conversion looks up every byte
 * outside printable ASCII and appends the result as UTF-8. The fallback uses its own 256-entry
 * table, merged at compile time from the ASCII strings and the symbol list, so no call needs any
 * set-up.
 */
#include "ui/cp437.h"

#include <array>
#include <utility>

namespace ui {
namespace {

// 0x00-0x1F: the PC's graphic symbols (byte 0 shows as a blank).
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// 0x80-0xFF: accented letters, line drawing, blocks, Greek and mathematical signs.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ASCII look-alikes, one character per byte, for 0x00-0x1F and 0x80-0xFF.
constexpr char kLowAscii[] = " oOv+++o#o#mfdd*><|!PS_|^v><L-^v";
// Eight pieces of sixteen characters, joined by the compiler and indexed by byte - 0x80: 0x9C is
// index 28, the 'L' in the second piece.
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>" "###|++++++|+++++"
    "++++-++++++++-++" "+++++++++++#####" "aBGpSsutFTOd8fen" "=+><()/~o..vn2o ";

// Bytes not listed keep kNone. Several bytes share a symbol, since the line set has no double or
// mixed forms: 0xDA, 0xC9, 0xD5 and 0xD6 all become kULCorner, so a symbol cannot be turned back
// into its byte.
constexpr std::pair<std::uint8_t, LineSymbol> kSymbols[] = {
    {0x04, LineSymbol::kDiamond}, {0x07, LineSymbol::kBullet},
    {0x10, LineSymbol::kRArrow}, {0x11, LineSymbol::kLArrow},
    {0x18, LineSymbol::kUArrow}, {0x19, LineSymbol::kDArrow},
    {0x1A, LineSymbol::kRArrow}, {0x1B, LineSymbol::kLArrow},
    {0x1E, LineSymbol::kUArrow}, {0x1F, LineSymbol::kDArrow},
    {0x9C, LineSymbol::kSterling},
    {0xB0, LineSymbol::kBoard}, {0xB1, LineSymbol::kCkBoard}, {0xB2, LineSymbol::kCkBoard},
    {0xB3, LineSymbol::kVLine}, {0xBA, LineSymbol::kVLine},
    {0xC4, LineSymbol::kHLine}, {0xCD, LineSymbol::kHLine},
    {0xDA, LineSymbol::kULCorner}, {0xC9, LineSymbol::kULCorner},
    {0xD5, LineSymbol::kULCorner}, {0xD6, LineSymbol::kULCorner},
    {0xBF, LineSymbol::kURCorner}, {0xBB, LineSymbol::kURCorner},
    {0xB8, LineSymbol::kURCorner}, {0xB7, LineSymbol::kURCorner},
    {0xC0, LineSymbol::kLLCorner}, {0xC8, LineSymbol::kLLCorner},
    {0xD4, LineSymbol::kLLCorner}, {0xD3, LineSymbol::kLLCorner},
    {0xD9, LineSymbol::kLRCorner}, {0xBC, LineSymbol::kLRCorner},
    {0xBE, LineSymbol::kLRCorner}, {0xBD, LineSymbol::kLRCorner},
    {0xC3, LineSymbol::kLTee}, {0xCC, LineSymbol::kLTee},
    {0xC6, LineSymbol::kLTee}, {0xC7, LineSymbol::kLTee},
    {0xB4, LineSymbol::kRTee}, {0xB9, LineSymbol::kRTee},
    {0xB5, LineSymbol::kRTee}, {0xB6, LineSymbol::kRTee},
    {0xC2, LineSymbol::kTTee}, {0xCB, LineSymbol::kTTee},
    {0xD1, LineSymbol::kTTee}, {0xD2, LineSymbol::kTTee},
    {0xC1, LineSymbol::kBTee}, {0xCA, LineSymbol::kBTee},
    {0xCF, LineSymbol::kBTee}, {0xD0, LineSymbol::kBTee},
    {0xC5, LineSymbol::kPlus}, {0xCE, LineSymbol::kPlus},
    {0xD8, LineSymbol::kPlus}, {0xD7, LineSymbol::kPlus},
    {0xDB, LineSymbol::kBlock}, {0xDC, LineSymbol::kBlock},
    {0xDD, LineSymbol::kBlock}, {0xDE, LineSymbol::kBlock}, {0xDF, LineSymbol::kBlock},
    {0xE3, LineSymbol::kPi}, {0xF1, LineSymbol::kPlMinus},
    {0xF2, LineSymbol::kGreaterEqual}, {0xF3, LineSymbol::kLessEqual},
    {0xF8, LineSymbol::kDegree}, {0xF9, LineSymbol::kBullet}, {0xFA, LineSymbol::kBullet},
    {0xFE, LineSymbol::kBullet},
};

// The extra one is the string's closing NUL. A character lost or added while editing would shift
// the look-alikes after it; the build stops here instead.
static_assert(sizeof kLowAscii == 32 + 1);
static_assert(sizeof kHighAscii == 128 + 1);

constexpr std::array<NarrowGlyph, 256> MakeNarrowTable() {
  std::array<NarrowGlyph, 256> table{};
  for (int ch = 0; ch < 256; ++ch) {
    char ascii = ch < 0x20    ? kLowAscii[ch]
                 : ch < 0x7F  ? static_cast<char>(ch)
                 : ch == 0x7F ? '^'
                              : kHighAscii[ch - 0x80];
    table[ch] = {LineSymbol::kNone, ascii};
  }
  // Has to follow the loop above, which writes whole entries and would reset the symbol to kNone.
  // Only the symbol is set, so 0xC4 ends as kHLine with '-' still beside it.
  for (const auto& [ch, symbol] : kSymbols) table[ch].symbol = symbol;
  return table;
}

constexpr std::array<NarrowGlyph, 256> kNarrow = MakeNarrowTable();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) {
  if (ch < 0x20) return kLow[ch];
  if (ch < 0x7F) return ch;
  if (ch == 0x7F) return 0x2302;
  return kHigh[ch - 0x80];
}

// Searches only the upper table, so U+00E9 is found at index 2 and gives 0x82, while U+2665, a
// glyph of the low table, gives none, as does U+2302 of byte 0x7F.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

NarrowGlyph Cp437ToNarrow(std::uint8_t ch) { return kNarrow[ch]; }

// The lead byte carries the sequence length and the top bits; each following byte carries six bits
// under 0x80. U+00E9 gives C3 A9 and U+2502 gives E2 94 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // The tables above stay below 0x10000, so Cp437ToUtf8 adds at most three bytes for each byte
    // it reads.
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Bytes below 0x20 are glyphs here, not controls: a line feed (0x0A) comes out as U+25D9 and a
// zero byte as a space, so text must be split into lines before it is converted.
std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char b : cp437) {
    unsigned char byte = static_cast<unsigned char>(b);
    if (byte >= 0x20 && byte < 0x7F) {
      out += b;
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

}  // namespace ui
