// Terminal keys and mouse reports to the program's PC key codes and events.
#include <gtest/gtest.h>

#include "ui/terminal_keys.h"

namespace {

// Codes as curses numbers them (any distinct numbers would do).
ui::FunctionKeyCodes Codes() {
  ui::FunctionKeyCodes k{};
  k.down = 0402;
  k.up = 0403;
  k.left = 0404;
  k.right = 0405;
  k.home = 0406;
  k.backspace = 0407;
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
  for (int unknown : {k.f0, k.f0 + 13, 0777, -1}) {
    EXPECT_EQ(ui::TranslateFunctionKey(unknown, k), std::nullopt) << unknown;
  }
}

TEST(TerminalKeysTest, TypedCharactersGiveTheirPcCodes) {
  struct Case {
    char32_t c;
    std::optional<ui::Key> key;
  };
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
  const ui::MouseButtonMasks masks = {{0x2, 0x40, 0x800}, {0x1, 0x20, 0x400}, 0x10000000};
  using Type = ui::InputEvent::Type;
  struct Case {
    int row, col;
    std::uint64_t state;
    std::optional<Type> type;
    int button;
  };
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

}  // namespace
