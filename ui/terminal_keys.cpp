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

}  // namespace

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
  for (int b = 0; b < 3; ++b) {
    if (state & masks.pressed[b]) return MouseEvent(InputEvent::Type::kMouseDown, row, col, b + 1);
    if (state & masks.released[b]) return MouseEvent(InputEvent::Type::kMouseUp, row, col, b + 1);
  }
  if (state & masks.moved) return MouseEvent(InputEvent::Type::kMouseMove, row, col, 0);
  return std::nullopt;
}

}  // namespace ui
