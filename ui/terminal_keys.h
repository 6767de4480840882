// Terminal input to the program's PC key codes and mouse events: the one translation
// table of the curses backend, kept free of curses headers so that it can be tested.
// The backend passes in its KEY_* and mouse-button values.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "ui/keys.h"
#include "ui/terminal.h"

namespace ui {

// The curses codes of the function keys the table knows.
struct FunctionKeyCodes {
  int up, down, left, right;
  int home, end, page_up, page_down, insert, del;
  int backspace, enter, back_tab;
  int keypad_home, keypad_end, keypad_page_up, keypad_page_down;  // KEY_A1, C1, A3, C3
  int f0;  // KEY_F0: function key n is f0 + n
};

// The PC key for a curses function-key code; none for keys the program has no code for.
std::optional<Key> TranslateFunctionKey(int code, const FunctionKeyCodes& codes);

// A key's bytes as terminals commonly send them, whatever their description declares.
struct KeySequence {
  const char* bytes;
  Key key;
};
// The sequences of the arrows, Home, End, PgUp, PgDn, Ins, Del and F1-F12 in the forms of
// the VT220 and xterm (ESC [ n ~, ESC [ letter, ESC O letter), rxvt (ESC [ 7 ~, ESC [ 8 ~,
// ESC [ 11 ~ to 14 ~) and the Linux console (ESC [ [ A to E for F1-F5). The backend binds
// those the terminal's description leaves free, as it does for mouse reports.
std::span<const KeySequence> CommonKeySequences();

// The PC key for a typed character (a Unicode code point from the terminal): Enter for
// CR and LF, Backspace for BS and DEL, Tab, Esc, the control and ASCII characters, and
// characters outside ASCII by their code-page-437 byte. None when there is no such byte.
std::optional<Key> TranslateCharacter(char32_t c);

// The curses mouse-state bits the translation looks at.
struct MouseButtonMasks {
  std::uint64_t pressed[3];   // left, middle, right
  std::uint64_t released[3];
  std::uint64_t moved;        // a position report
};

// A mouse report at 0-based terminal row and column as the kit's event: a press or
// release of button 1 (left), 2 (middle) or 3 (right), or a move. None for reports
// outside the 80x25 screen and for states that are none of these (a wheel, say).
std::optional<InputEvent> TranslateMouse(int row, int col, std::uint64_t state,
                                         const MouseButtonMasks& masks);

// Mouse reports in the two forms terminals send, whichever form the terminal's
// description declares; the backend has curses match the introducer and reads the rest
// of the report with next_byte, which returns the next byte, or -1 when none comes in
// time. Every byte of the report is used up, also when it gives no event (a wheel, a
// place outside the 80x25 screen, a malformed report).
// X10: ESC [ M, then three bytes: 32 + button code, 33 + column, 33 + row.
std::optional<InputEvent> ReadX10MouseReport(const std::function<int()>& next_byte);
// SGR: ESC [ <, then "code;column;row" in decimal (1-based), then M for a press or a
// move, m for a release.
std::optional<InputEvent> ReadSgrMouseReport(const std::function<int()>& next_byte);

}  // namespace ui
