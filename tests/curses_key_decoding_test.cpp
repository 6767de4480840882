// Keys through curses as the program sets it up, for each common terminal description:
// every key that the program uses comes out as its PC code from each of the forms that
// terminals send, whether or not the description names that form (vt100 names no PgUp,
// PgDn, Ins or Del; xterm's Home is ESC O H, tmux sends ESC [ 1 ~).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/curses_key_sequences.h"
#include "ui/keys.h"

namespace {

struct Form {
  const char* name;
  const char* bytes;
  ui::Key key;
};

constexpr ui::Key kF(int n) { return static_cast<ui::Key>(ui::kKeyF1 + (n - 1) * 0x100); }

const Form kForms[] = {
    {"PgUp", "\033[5~", ui::kKeyPgUp},     {"PgDn", "\033[6~", ui::kKeyPgDn},
    {"Ins", "\033[2~", ui::kKeyIns},       {"Del", "\033[3~", ui::kKeyDel},
    {"Home vt220", "\033[1~", ui::kKeyHome}, {"End vt220", "\033[4~", ui::kKeyEnd},
    {"Home rxvt", "\033[7~", ui::kKeyHome},  {"End rxvt", "\033[8~", ui::kKeyEnd},
    {"Home xterm", "\033OH", ui::kKeyHome},  {"End xterm", "\033OF", ui::kKeyEnd},
    {"Home ansi", "\033[H", ui::kKeyHome},   {"End ansi", "\033[F", ui::kKeyEnd},
    {"Up", "\033[A", ui::kKeyUp},          {"Up keypad", "\033OA", ui::kKeyUp},
    {"Left", "\033[D", ui::kKeyLeft},      {"Right keypad", "\033OC", ui::kKeyRight},
    {"F1", "\033OP", kF(1)},               {"F4", "\033OS", kF(4)},
    {"F1 vt220", "\033[11~", kF(1)},       {"F4 vt220", "\033[14~", kF(4)},
    {"F1 console", "\033[[A", kF(1)},      {"F5 console", "\033[[E", kF(5)},
    {"F5", "\033[15~", kF(5)},             {"F6", "\033[17~", kF(6)},
    {"F7", "\033[18~", kF(7)},             {"F8", "\033[19~", kF(8)},
    {"F9", "\033[20~", kF(9)},             {"F10", "\033[21~", kF(10)},
};

TEST(CursesKeyDecodingTest, CommonFormsGiveTheirKeysUnderEveryDescription) {
  for (const char* type : {"vt100", "xterm", "xterm-256color", "tmux-256color", "linux",
                           "screen"}) {
    SCOPED_TRACE(type);
    for (const Form& f : kForms) {
      // The key between two letters: nothing of its sequence leaks out as typed text.
      std::optional<std::vector<ui::Key>> keys =
          ui::DecodeTypedBytes(type, std::string("a") + f.bytes + "b");
      ASSERT_TRUE(keys.has_value()) << "curses does not know " << type;
      EXPECT_EQ(*keys, (std::vector<ui::Key>{ui::KeyForChar('a'), f.key, ui::KeyForChar('b')}))
          << f.name;
    }
  }
}

// What the description itself declares still counts, and a lone Esc is Esc.
TEST(CursesKeyDecodingTest, DeclaredKeysAndEscStayAsTheyAre) {
  struct Case {
    const char* type;
    std::string bytes;
    std::vector<ui::Key> keys;
  };
  const Case cases[] = {
      {"vt100", "\033OB", {ui::kKeyDown}},
      {"linux", "\033[6~\033[2~", {ui::kKeyPgDn, ui::kKeyIns}},
      {"xterm", "\033[1;2P", {}},  // Shift-F1: no PC key for it, and no stray text
      {"vt100", "\033", {ui::kKeyEsc}},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<ui::Key>> keys = ui::DecodeTypedBytes(c.type, c.bytes);
    ASSERT_TRUE(keys.has_value()) << c.type;
    EXPECT_EQ(*keys, c.keys) << c.type;
  }
  EXPECT_EQ(ui::DecodeTypedBytes("varnex-no-such-terminal", "a"), std::nullopt);
}

}  // namespace
