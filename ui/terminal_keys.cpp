/*
 * Turns what a terminal delivers (function-key codes, typed characters, curses mouse states and
 * raw mouse reports) into the program's key codes and mouse events. Keys are looked up in tables,
 * and a character outside ASCII first becomes its code-page-437 byte. The two raw report readers
 * pull bytes through a callback and both end in MouseFromCode, while TranslateMouse works from
 * state bits. No state is kept between calls, and an empty result means that the input gives no
 * key or event.
 */
#include "ui/terminal_keys.h"

#include <utility>

#include "ui/cp437.h"
#include "ui/screen.h"

namespace ui {
namespace {

constexpr Key kKeyShiftTab = 0x0F00;
constexpr Key kKeyF11 = 0x8500;
constexpr Key kKeyF12 = 0x8600;

InputEvent MouseEvent(InputEvent::Type type, int row, int col, int button) {
  InputEvent e;
  e.type = type;
  e.row = row;
  e.col = col;
  e.button = button;
  return e;
}

// The event of a button code shared by both report forms: bits 0-1 the button (3: none),
// bit 5 a move, bit 6 the wheel; the other bits (Shift, Meta, Control) do not matter.
// A release without its button (X10) gives button 0.
std::optional<InputEvent> MouseFromCode(int code, bool release, int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return std::nullopt;
  // Tested before the button bits are used: code 64 would otherwise pass as a press of button 1.
  if (code & 64) return std::nullopt;
  const int button = (code & 3) == 3 ? 0 : (code & 3) + 1;
  // Tested before releases: a move with no button held (32 + 3 = 35) has button 0 and would
  // otherwise count as a release.
  if (code & 32) return MouseEvent(InputEvent::Type::kMouseMove, row, col, 0);
  if (release || button == 0) return MouseEvent(InputEvent::Type::kMouseUp, row, col, button);
  return MouseEvent(InputEvent::Type::kMouseDown, row, col, button);
}

// F1 to F10 lie 0x100 apart, so n = 3 gives kKeyF1 + 0x200; F11 and F12 are outside that run. Any
// n above 11 gives F12, so keep n within 1 to 12.
constexpr Key kKeyF(int n) { return n <= 10 ? static_cast<Key>(kKeyF1 + (n - 1) * 0x100)
                                              : n == 11 ? kKeyF11 : kKeyF12; }

constexpr KeySequence kCommonSequences[] = {
    {"\033[A", kKeyUp},     {"\033[B", kKeyDown},  {"\033[C", kKeyRight}, {"\033[D", kKeyLeft},
    {"\033OA", kKeyUp},     {"\033OB", kKeyDown},  {"\033OC", kKeyRight}, {"\033OD", kKeyLeft},
    {"\033[H", kKeyHome},   {"\033[F", kKeyEnd},   {"\033OH", kKeyHome},  {"\033OF", kKeyEnd},
    {"\033[1~", kKeyHome},  {"\033[2~", kKeyIns},  {"\033[3~", kKeyDel},  {"\033[4~", kKeyEnd},
    {"\033[5~", kKeyPgUp},  {"\033[6~", kKeyPgDn}, {"\033[7~", kKeyHome}, {"\033[8~", kKeyEnd},
    {"\033OP", kKeyF(1)},   {"\033OQ", kKeyF(2)},  {"\033OR", kKeyF(3)},  {"\033OS", kKeyF(4)},
    {"\033[11~", kKeyF(1)}, {"\033[12~", kKeyF(2)}, {"\033[13~", kKeyF(3)}, {"\033[14~", kKeyF(4)},
    {"\033[[A", kKeyF(1)},  {"\033[[B", kKeyF(2)}, {"\033[[C", kKeyF(3)}, {"\033[[D", kKeyF(4)},
    {"\033[[E", kKeyF(5)},  {"\033[15~", kKeyF(5)}, {"\033[17~", kKeyF(6)}, {"\033[18~", kKeyF(7)},
    {"\033[19~", kKeyF(8)}, {"\033[20~", kKeyF(9)}, {"\033[21~", kKeyF(10)},
    {"\033[23~", kKeyF(11)}, {"\033[24~", kKeyF(12)},
};

}  // namespace

std::span<const KeySequence> CommonKeySequences() { return kCommonSequences; }

std::optional<Key> TranslateFunctionKey(int code, const FunctionKeyCodes& k) {
  const std::pair<int, Key> table[] = {
      {k.up, kKeyUp},           {k.down, kKeyDown},
      {k.left, kKeyLeft},       {k.right, kKeyRight},
      {k.home, kKeyHome},       {k.end, kKeyEnd},
      {k.page_up, kKeyPgUp},    {k.page_down, kKeyPgDn},
      {k.insert, kKeyIns},      {k.del, kKeyDel},
      {k.backspace, kKeyBackspace}, {k.enter, kKeyEnter},
      {k.back_tab, kKeyShiftTab},
      {k.keypad_home, kKeyHome}, {k.keypad_end, kKeyEnd},
      {k.keypad_page_up, kKeyPgUp}, {k.keypad_page_down, kKeyPgDn},
      {k.f0 + 11, kKeyF11},     {k.f0 + 12, kKeyF12},
  };
  // The first match in table order wins, and these codes go before the F1 to F10 range below.
  for (const auto& [terminal_code, key] : table) {
    if (code == terminal_code) return key;
  }
  // F1 to F10 have consecutive scan codes 0x3B to 0x44.
  if (code >= k.f0 + 1 && code <= k.f0 + 10) {
    return static_cast<Key>(kKeyF1 + (code - k.f0 - 1) * 0x100);
  }
  return std::nullopt;
}

std::optional<Key> TranslateCharacter(char32_t c) {
  // These four are settled first, so the ASCII branch passes only the rest to KeyForChar.
  switch (c) {
    case '\r':
    case '\n': return kKeyEnter;
    case 0x7F: return kKeyBackspace;
    case 0: return std::nullopt;
    default: break;
  }
  if (c < 0x80) return KeyForChar(static_cast<unsigned char>(c));
  std::optional<std::uint8_t> byte = UnicodeToCp437(c);
  if (!byte) return std::nullopt;
  return KeyForChar(*byte);
}

std::optional<InputEvent> TranslateMouse(int row, int col, std::uint64_t state,
                                         const MouseButtonMasks& masks) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return std::nullopt;
  // One state gives at most one event. Left goes before middle and right, and a press before a
  // release: left released with middle pressed reports only the left release.
  for (int b = 0; b < 3; ++b) {
    if (state & masks.pressed[b]) return MouseEvent(InputEvent::Type::kMouseDown, row, col, b + 1);
    if (state & masks.released[b]) return MouseEvent(InputEvent::Type::kMouseUp, row, col, b + 1);
  }
  if (state & masks.moved) return MouseEvent(InputEvent::Type::kMouseMove, row, col, 0);
  return std::nullopt;
}

std::optional<InputEvent> ReadX10MouseReport(const std::function<int()>& next_byte) {
  int bytes[3];
  for (int& b : bytes) {
    b = next_byte();
    // Also catches the -1 for a missing byte, and keeps the button code from going negative.
    if (b < 32) return std::nullopt;  // cut short
  }
  // The column comes before the row. Bytes 32, 33, 33 are a press of button 1 at row 0, column 0.
  // A release shows only in the button bits, hence false.
  return MouseFromCode(bytes[0] - 32, false, bytes[2] - 33, bytes[1] - 33);
}

std::optional<InputEvent> ReadSgrMouseReport(const std::function<int()>& next_byte) {
  constexpr int kLongest = 16;  // three numbers of up to four digits, two ';' and the end
  int numbers[3] = {0, 0, 0};
  int count = 0;
  bool digits = false;
  // The bound also ends a run of leading zeros, which never reaches the 9999 limit.
  for (int i = 0; i < kLongest; ++i) {
    const int b = next_byte();
    if (b >= '0' && b <= '9') {
      if (count >= 3) return std::nullopt;
      numbers[count] = numbers[count] * 10 + (b - '0');
      digits = true;
      // Checked after each digit, so a number never passes 99999 and cannot overflow.
      if (numbers[count] > 9999) return std::nullopt;
    } else if (b == ';' && digits && count < 2) {
      ++count;
      // Each number needs a digit of its own, so "0;;5M" is refused.
      digits = false;
    } else if ((b == 'M' || b == 'm') && digits && count == 2) {
      // "0;10;5M" is a press of button 1 at row 4, column 9; with m it is the release.
      return MouseFromCode(numbers[0], b == 'm', numbers[2] - 1, numbers[1] - 1);
    } else {
      return std::nullopt;  // malformed, or cut short
    }
  }
  return std::nullopt;
}

}  // namespace ui
