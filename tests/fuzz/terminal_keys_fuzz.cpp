// libFuzzer target for the terminal key and mouse decoder: any run of function-key codes,
// characters, curses mouse states and raw X10 and SGR mouse reports, with curses' own key
// and button values. No crash, and every event that comes out is one the kit can take: a
// key whose character is the one typed, a mouse event on the 80x25 screen with a button
// the kit knows; a report reader never reads on once the bytes have stopped coming.
#include <curses.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "ui/cp437.h"
#include "ui/screen.h"
#include "ui/terminal_keys.h"

namespace {

const ui::FunctionKeyCodes kCodes = {
    KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_PPAGE, KEY_NPAGE,
    KEY_IC, KEY_DC,   KEY_BACKSPACE, KEY_ENTER, KEY_BTAB, KEY_A1, KEY_C1, KEY_A3, KEY_C3,
    KEY_F0,
};
const ui::MouseButtonMasks kMasks = {
    {BUTTON1_PRESSED, BUTTON2_PRESSED, BUTTON3_PRESSED},
    {BUTTON1_RELEASED, BUTTON2_RELEASED, BUTTON3_RELEASED},
    REPORT_MOUSE_POSITION,
};

void CheckFunctionKey(int code) {
  const std::optional<ui::Key> key = ui::TranslateFunctionKey(code, kCodes);
  // Function keys carry no character, Enter and Backspace aside.
  if (key && ui::KeyChar(*key) != 0 && *key != ui::kKeyEnter && *key != ui::kKeyBackspace) {
    std::abort();
  }
}

void CheckCharacter(char32_t c) {
  const std::optional<ui::Key> key = ui::TranslateCharacter(c);
  if (c == '\r' || c == '\n') {
    if (key != ui::kKeyEnter) std::abort();
    return;
  }
  if (c == 0x7F || c == '\b') {
    if (key != ui::kKeyBackspace) std::abort();
    return;
  }
  if (!key) {
    // Only NUL and characters outside code page 437 are dropped.
    if (c != 0 && (c < 0x80 || ui::UnicodeToCp437(c))) std::abort();
    return;
  }
  const unsigned char ch = ui::KeyChar(*key);
  const char32_t shown = c < 0x80 ? c : ui::Cp437ToUnicode(ch);
  if ((c < 0x80 && ch != c) || shown != c) std::abort();
}

void CheckMouseEvent(const ui::InputEvent& e) {
  if (e.row < 0 || e.row >= ui::kScreenRows || e.col < 0 || e.col >= ui::kScreenCols) std::abort();
  switch (e.type) {
    case ui::InputEvent::Type::kMouseDown:
      if (e.button < 1 || e.button > 3) std::abort();
      break;
    case ui::InputEvent::Type::kMouseUp:  // 0: an X10 release does not say which button
      if (e.button < 0 || e.button > 3) std::abort();
      break;
    case ui::InputEvent::Type::kMouseMove:
      if (e.button != 0) std::abort();
      break;
    default:
      std::abort();
  }
}

void CheckMouse(int row, int col, std::uint64_t state) {
  const std::optional<ui::InputEvent> e = ui::TranslateMouse(row, col, state, kMasks);
  if (!e) return;
  CheckMouseEvent(*e);
  if (e->row != row || e->col != col) std::abort();
  if (e->type == ui::InputEvent::Type::kMouseMove && !(state & kMasks.moved)) std::abort();
}

// A report's bytes after its introducer, then -1 as when nothing more comes in time.
void CheckReport(fuzzsupport::Bytes& in, bool sgr) {
  const std::string_view bytes = in.Take(in.Byte() % 24);
  std::size_t next = 0;
  int past_end = 0;
  auto next_byte = [&]() -> int {
    if (next < bytes.size()) return static_cast<unsigned char>(bytes[next++]);
    if (++past_end > 1) std::abort();  // it asked again after the bytes stopped
    return -1;
  };
  const std::optional<ui::InputEvent> e =
      sgr ? ui::ReadSgrMouseReport(next_byte) : ui::ReadX10MouseReport(next_byte);
  if (e) CheckMouseEvent(*e);
}

}  // namespace

// Input: records of a kind byte and its operands until the bytes run out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes in(data, size);
  while (!in.empty()) {
    switch (in.Byte() % 5) {
      case 0:
        CheckFunctionKey(static_cast<std::int16_t>(in.Word()));
        break;
      case 1: {
        const std::uint32_t low = in.Word();
        CheckCharacter(static_cast<char32_t>(low | (static_cast<std::uint32_t>(in.Byte()) << 16)));
        break;
      }
      case 3:
        CheckReport(in, false);
        break;
      case 4:
        CheckReport(in, true);
        break;
      default: {
        const int row = static_cast<std::int8_t>(in.Byte());
        const int col = static_cast<std::int8_t>(in.Byte());
        std::uint64_t state = 0;
        for (int i = 0; i < 4; ++i) state |= static_cast<std::uint64_t>(in.Word()) << (16 * i);
        CheckMouse(row, col, state);
        break;
      }
    }
  }
  return 0;
}
