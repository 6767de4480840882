// Terminal keys and mouse reports to the program's PC key codes and events.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ui/terminal_keys.h"

namespace {

// Codes as curses numbers them (any distinct numbers would do).
ui::FunctionKeyCodes Codes() {
  // The braces set each field to zero first, so a code not assigned below would be 0 and not
  // garbage.
  ui::FunctionKeyCodes k{};
  k.down = 0402;
  k.up = 0403;
  k.left = 0404;
  k.right = 0405;
  k.home = 0406;
  k.backspace = 0407;
  // Function key n is tested as f0 + n, so the codes from f0 to f0 + 13 (0410 to 0425) must stay
  // clear of the other fields. The next one in use is 0512.
  k.f0 = 0410;
  k.del = 0512;
  k.insert = 0513;
  k.page_down = 0522;
  k.page_up = 0523;
  k.enter = 0527;
  k.keypad_home = 0534;
  k.keypad_page_up = 0535;
  k.keypad_end = 0537;
  k.keypad_page_down = 0540;
  k.back_tab = 0541;
  k.end = 0550;
  return k;
}

TEST(TerminalKeysTest, FunctionKeysGiveTheirPcCodes) {
  const ui::FunctionKeyCodes k = Codes();
  struct Case {
    int code;
    ui::Key key;
  };
  // Keys without a character have the scan code in the high byte and 0 in the low byte. F1 to F10
  // run on without a gap, so F2 is 0x3C00 and F10 is 0x4400, but F11 jumps to 0x8500: adding n to
  // F1's code would be wrong from there on.
  const Case cases[] = {
      {k.up, ui::kKeyUp},          {k.down, ui::kKeyDown},
      {k.left, ui::kKeyLeft},      {k.right, ui::kKeyRight},
      {k.home, ui::kKeyHome},      {k.end, ui::kKeyEnd},
      {k.page_up, ui::kKeyPgUp},   {k.page_down, ui::kKeyPgDn},
      {k.insert, ui::kKeyIns},     {k.del, ui::kKeyDel},
      {k.backspace, ui::kKeyBackspace}, {k.enter, ui::kKeyEnter},
      {k.keypad_home, ui::kKeyHome}, {k.keypad_end, ui::kKeyEnd},
      {k.keypad_page_up, ui::kKeyPgUp}, {k.keypad_page_down, ui::kKeyPgDn},
      {k.back_tab, 0x0F00},
      {k.f0 + 1, ui::kKeyF1},      {k.f0 + 2, 0x3C00},
      {k.f0 + 10, 0x4400},         {k.f0 + 11, 0x8500},
      {k.f0 + 12, 0x8600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::TranslateFunctionKey(c.code, k), std::optional<ui::Key>(c.key))
        << "code " << c.code;
  }
  // Both ends of the function key range are probed: f0 itself is no key, and f0 + 13 is the first
  // past F12. The other two match no field of the table.
  for (int unknown : {k.f0, k.f0 + 13, 0777, -1}) {
    EXPECT_EQ(ui::TranslateFunctionKey(unknown, k), std::nullopt) << unknown;
  }
}

TEST(TerminalKeysTest, TypedCharactersGiveTheirPcCodes) {
  struct Case {
    char32_t c;
    std::optional<ui::Key> key;
  };
  // Characters outside ASCII give the PC's one-byte code and not their Unicode number: é is U+00E9
  // but gives 0x82, and ² is U+00B2 but gives 0xFD. A character with no such code gives nothing.
  // Both line ends count as Enter, and both 0x08 and 0x7F as Backspace.
  const Case cases[] = {
      {U'\r', ui::kKeyEnter},     {U'\n', ui::kKeyEnter},
      {U'\b', ui::kKeyBackspace}, {0x7F, ui::kKeyBackspace},
      {U'\t', ui::kKeyTab},       {0x1B, ui::kKeyEsc},
      {U'a', 0x0061},             {U'X', 0x0058},
      {U' ', 0x0020},             {U'~', 0x007E},
      {0x01, 0x0001},             {U'é', 0x0082},
      {U'²', 0x00FD},             {U'一', std::nullopt},
      {0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::TranslateCharacter(c.c), c.key) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(TerminalKeysTest, MouseReportsBecomeEventsOnTheScreenOnly) {
  // Three press masks for buttons 1 to 3, three release masks in the same order, then the mask for
  // movement.
  const ui::MouseButtonMasks masks = {{0x2, 0x40, 0x800}, {0x1, 0x20, 0x400}, 0x10000000};
  using Type = ui::InputEvent::Type;
  struct Case {
    int row, col;
    std::uint64_t state;
    std::optional<Type> type;
    int button;
  };
  // Rows 0 to 24 and columns 0 to 79 are on the screen, so (24, 79) is the last cell accepted,
  // while row 25 and column 80 are the first refused. The last case is on the screen, but its
  // state matches none of the masks.
  const Case cases[] = {
      {3, 4, 0x2, Type::kMouseDown, 1},    {3, 4, 0x1, Type::kMouseUp, 1},
      {0, 0, 0x800, Type::kMouseDown, 3},  {24, 79, 0x400, Type::kMouseUp, 3},
      {10, 10, 0x40, Type::kMouseDown, 2}, {7, 9, 0x10000000, Type::kMouseMove, 0},
      {25, 0, 0x2, std::nullopt, 0},       {0, 80, 0x2, std::nullopt, 0},
      {-1, 5, 0x2, std::nullopt, 0},       {5, 5, 0x80000, std::nullopt, 0},  // a wheel
  };
  for (const Case& c : cases) {
    std::optional<ui::InputEvent> e = ui::TranslateMouse(c.row, c.col, c.state, masks);
    ASSERT_EQ(e.has_value(), c.type.has_value()) << c.row << "," << c.col;
    if (!e) continue;
    EXPECT_EQ(e->type, *c.type);
    EXPECT_EQ(e->row, c.row);
    EXPECT_EQ(e->col, c.col);
    EXPECT_EQ(e->button, c.button);
  }
}

// The bytes after a report's introducer, served one by one; -1 once they run out. Counts
// what was read, to see that a report uses up its own bytes and no more.
struct Bytes {
  std::string text;
  std::size_t read = 0;
  // The function returned keeps a pointer to this object, so the object must outlive it. At the
  // end of the text the count stands still, so a report cut short shows exactly its own length as
  // read.
  std::function<int()> Reader() {
    return [this]() -> int {
      if (read >= text.size()) return -1;
      // Going through unsigned char keeps a byte such as 0xFF from turning into -1, which means
      // the end here.
      return static_cast<unsigned char>(text[read++]);
    };
  }
};

std::string X10(int code, int col, int row) {
  // Each number is one byte with 32 added, and positions count from 1, hence 33. X10(0, 10, 7)
  // gives the bytes 32, 43 and 40, the same report as "0;11;8M".
  return {static_cast<char>(32 + code), static_cast<char>(33 + col), static_cast<char>(33 + row)};
}

TEST(TerminalKeysTest, BothMouseReportFormsGiveTheSameEvents) {
  using Type = ui::InputEvent::Type;
  struct Case {
    const char* what;
    std::string x10, sgr;  // the same report in both forms (empty: that form has none)
    std::optional<Type> type;
    int button, row, col;
  };
  // In the code, 4 is Shift and 16 Control, so 20 is still button 1. Adding 32 marks movement,
  // whose event carries button 0 even while a button is held. X10 releases share code 3, so their
  // button is 0 too, whereas SGR names the button and ends in a small m.
  const Case cases[] = {
      {"left press", X10(0, 10, 7), "0;11;8M", Type::kMouseDown, 1, 7, 10},
      {"middle press", X10(1, 0, 0), "1;1;1M", Type::kMouseDown, 2, 0, 0},
      {"right press at the far corner", X10(2, 79, 24), "2;80;25M", Type::kMouseDown, 3, 24, 79},
      {"release (X10 does not say which)", X10(3, 4, 5), "", Type::kMouseUp, 0, 5, 4},
      {"release of the left button", "", "0;5;6m", Type::kMouseUp, 1, 5, 4},
      {"move without a button", X10(35, 30, 9), "35;31;10M", Type::kMouseMove, 0, 9, 30},
      {"move with the left button held", X10(32, 30, 9), "32;31;10M", Type::kMouseMove, 0, 9, 30},
      {"left press with Shift and Control", X10(20, 3, 3), "20;4;4M", Type::kMouseDown, 1, 3, 3},
      {"wheel", X10(64, 3, 3), "64;4;4M", std::nullopt, 0, 0, 0},
      {"beyond the right edge", X10(0, 80, 3), "0;81;4M", std::nullopt, 0, 0, 0},
      {"below the bottom row", X10(0, 3, 25), "0;4;26M", std::nullopt, 0, 0, 0},
      {"SGR far off the screen", "", "0;1200;4M", std::nullopt, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool sgr : {false, true}) {
      Bytes bytes{sgr ? c.sgr : c.x10};
      if (bytes.text.empty()) continue;
      std::optional<ui::InputEvent> e =
          sgr ? ui::ReadSgrMouseReport(bytes.Reader()) : ui::ReadX10MouseReport(bytes.Reader());
      // Checked before the event, because a report that gives none, such as the wheel, must be
      // used up as well. Bytes left over would be read as typed keys.
      EXPECT_EQ(bytes.read, bytes.text.size()) << (sgr ? "SGR" : "X10");
      ASSERT_EQ(e.has_value(), c.type.has_value()) << (sgr ? "SGR" : "X10");
      if (!e) continue;
      EXPECT_EQ(e->type, *c.type);
      EXPECT_EQ(e->button, c.button);
      EXPECT_EQ(e->row, c.row);
      EXPECT_EQ(e->col, c.col);
    }
  }
}

// A report cut short or out of shape gives nothing, and reading stops at the first byte
// that does not belong (never runs on through the input).
TEST(TerminalKeysTest, MalformedMouseReportsGiveNothing) {
  struct Case {
    std::string bytes;
    std::size_t read;  // bytes used up
  };
  // The byte that breaks the form counts as read: "0;;8M" stops at the second semicolon, after 3
  // bytes. A number may have four digits, as in the 1200 of the test above, so a longer one stops
  // at its fifth.
  const Case sgr[] = {
      {"", 0},          {"0;11", 4},       {"0;11;8", 6},      {"0;11;8x", 7},
      {";11;8M", 1},    {"0;;8M", 3},      {"0;11;8;1M", 7},   {"0;11M", 5},
      {"123456789;1;1M", 5}, {std::string(40, '1'), 5},
  };
  for (const Case& c : sgr) {
    Bytes bytes{c.bytes};
    EXPECT_FALSE(ui::ReadSgrMouseReport(bytes.Reader())) << c.bytes;
    EXPECT_EQ(bytes.read, c.read) << c.bytes;
  }
  // Three bytes are wanted, none below 32: the Esc ends the first report at once, and the newline
  // ends the other at its second byte.
  const Case x10[] = {{"", 0}, {" !", 2}, {std::string("\x1b!!", 3), 1}, {" \n!", 2}};
  for (const Case& c : x10) {
    Bytes bytes{c.bytes};
    EXPECT_FALSE(ui::ReadX10MouseReport(bytes.Reader())) << c.bytes;
    EXPECT_EQ(bytes.read, c.read) << c.bytes;
  }
}

}  // namespace
