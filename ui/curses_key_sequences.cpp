/*
 * Gives key sequences that the terminal's description lacks private curses codes, and turns what
 * curses reads into program keys. A private code is a base plus the sequence's index in
 * CommonKeySequences, so binding and translation must see the same list in the same order.
 * DecodeTypedBytes runs both on a temporary screen fed from a pipe.
 */
#include "ui/curses_key_sequences.h"

#include <curses.h>
#include <unistd.h>

#include <cstdio>
#include <span>

namespace ui {
namespace {

// Past curses' own codes and the two of the mouse reports (curses_mouse_reports.cpp).
constexpr int kFirstSequenceKey = KEY_MAX + 16;

}  // namespace

void DefineCommonKeySequences() {
  const std::span<const KeySequence> sequences = CommonKeySequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    // key_defined gives 0 only for a free sequence: a bound one gives its code and a prefix
    // conflict -1. A skipped sequence still uses up its index, so the others keep their codes.
    if (key_defined(sequences[i].bytes) == 0) {
      define_key(sequences[i].bytes, kFirstSequenceKey + static_cast<int>(i));
    }
  }
}

FunctionKeyCodes CursesKeyCodes() {
  FunctionKeyCodes k{};
  k.up = KEY_UP;
  k.down = KEY_DOWN;
  k.left = KEY_LEFT;
  k.right = KEY_RIGHT;
  k.home = KEY_HOME;
  k.end = KEY_END;
  k.page_up = KEY_PPAGE;
  k.page_down = KEY_NPAGE;
  k.insert = KEY_IC;
  k.del = KEY_DC;
  k.backspace = KEY_BACKSPACE;
  k.enter = KEY_ENTER;
  k.back_tab = KEY_BTAB;
  k.keypad_home = KEY_A1;
  k.keypad_end = KEY_C1;
  k.keypad_page_up = KEY_A3;
  k.keypad_page_down = KEY_C3;
  k.f0 = KEY_F0;
  return k;
}

std::optional<Key> TranslateCursesInput(bool is_code, unsigned code) {
  if (!is_code) return TranslateCharacter(static_cast<char32_t>(code));
  const std::span<const KeySequence> sequences = CommonKeySequences();
  // Signed, so that curses' own codes come out negative and fall through; unsigned subtraction
  // would wrap.
  const long index = static_cast<long>(code) - kFirstSequenceKey;
  if (index >= 0 && index < static_cast<long>(sequences.size())) return sequences[index].key;
  static const FunctionKeyCodes codes = CursesKeyCodes();
  return TranslateFunctionKey(static_cast<int>(code), codes);
}

std::optional<std::vector<Key>> DecodeTypedBytes(const std::string& terminal_type,
                                                 const std::string& bytes) {
  int input[2];
  if (pipe(input) != 0) return std::nullopt;
  std::FILE* in = fdopen(input[0], "r");
  std::FILE* out = std::fopen("/dev/null", "w");
  SCREEN* screen = in && out ? newterm(terminal_type.c_str(), out, in) : nullptr;
  std::optional<std::vector<Key>> keys;
  if (screen) {
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    DefineCommonKeySequences();
    // All the bytes are there before the first read, as a terminal sends a key's bytes at
    // once; then the end of the input.
    ssize_t written = write(input[1], bytes.data(), bytes.size());
    close(input[1]);
    input[1] = -1;
    // From here the result is a list, if only an empty one; without a screen it stays none.
    keys.emplace();
    if (written == static_cast<ssize_t>(bytes.size())) {
      wint_t ch = 0;
      for (int rc; (rc = wget_wch(stdscr, &ch)) != ERR;) {
        std::optional<Key> key = TranslateCursesInput(rc == KEY_CODE_YES, ch);
        if (key) keys->push_back(*key);
      }
    }
    endwin();
    delscreen(screen);
  }
  if (input[1] >= 0) close(input[1]);
  // The stream owns the descriptor, so fclose closes both; the plain close is for a failed fdopen.
  if (in) std::fclose(in); else close(input[0]);
  if (out) std::fclose(out);
  return keys;
}

}  // namespace ui
