// The key reader, line input and help-category bookkeeping.
#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

// Feeds scripted keys and clicks to the kit's blocking input calls and checks what comes back,
// what is echoed and what stays pending. The script has to be queued before the call that consumes
// it, because a wait with nothing left throws instead of blocking. InputTest opens a
// double-bordered window at 2,8, so echoed text starts at screen row 3, column 9. HelpCategoryTest
// follows the current help category through a menu and the closing of windows.
class InputTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ui::OpenWindow({2, 8, 18, 71, ui::kBorderDouble, 0x0F, 0x2F});
  }
};

TEST_F(InputTest, ReadLineEchoesPrintableKeysAndHandlesBackspace) {
  char line[26];
  // The literal is split because \x01c would be read as one hex escape. The control character and
  // Left are ignored and Backspace takes back the c, which leaves "abd".
  term.Type("ab\x01" "c\bd").Key(ui::kKeyLeft).Key(ui::kKeyEnter);
  EXPECT_EQ(ui::ReadLine(line, sizeof line), 3);
  EXPECT_STREQ(line, "abd");
  EXPECT_EQ(RowPart(3, 9, 5), "abd  ");
  EXPECT_EQ(ui::CursorRow(), 1);  // Enter ends with a new line
  EXPECT_EQ(ui::CursorCol(), 0);
}

// Backspace on an empty line is silent; the bell is for keys dropped for lack of room.
TEST_F(InputTest, ReadLineBackspaceAtTheStartDoesNothing) {
  char line[8];
  term.Type("\b\bx\r");
  EXPECT_EQ(ui::ReadLine(line, sizeof line), 1);
  EXPECT_STREQ(line, "x");
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(InputTest, ReadLineNeverOverrunsItsBufferAndBeepsPastTheRoom) {
  char line[6] = {};
  char guard = 'G';
  // The size passed is 5, terminator included. 1234 is kept, 5, 6 and 7 each ring the bell,
  // Backspace removes the 4 and 9 takes its place.
  term.Type("1234567\b9\r");
  EXPECT_EQ(ui::ReadLine(line, sizeof line - 1), 4);  // room for 4 characters
  EXPECT_STREQ(line, "1239");
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_EQ(guard, 'G');
}

// A reply read as a whole is refused when a key past the room was dropped: the line kept
// would be another number (1.5e+0000003, 1500, cut to 1.5e+000). A Backspace after the
// bell mends the line as seen; a reply that fits is read as ReadLine reads it.
TEST_F(InputTest, ReadReplyRefusesAReplyLongerThanItsField) {
  struct Case {
    const char* keys;
    std::optional<int> length;
  };
  // With 9 bytes there is room for 8 characters. Five Backspaces after the overflow leave "1.5",
  // which is accepted; one Backspace and then 33 drops a key again, so the reply is refused. An
  // empty reply is length 0, not a refusal.
  const Case cases[] = {
      {"1.5e+0000003\r", std::nullopt},
      {"1.5e+0000003\b\b\b\b\b\r", 3},
      {"1.5e+0000003\b33\r", std::nullopt},
      {"1.5e+003\r", 8},   // exactly the room
      {"1.5e+004\b3\r", 8},
      {"\r", 0},
  };
  for (const Case& c : cases) {
    char line[9];
    term.Type(c.keys);
    EXPECT_EQ(ui::ReadReply(line, sizeof line), c.length) << c.keys;
  }
  // A reply too long for the scan counts as 0 conversions and leaves the target alone, unlike the
  // -1 for a blank line.
  float value = 7.0f;
  term.Type(std::string(300, '1') + "\r");
  EXPECT_EQ(ui::ScanFormatted("%f", &value), 0);
  EXPECT_EQ(value, 7.0f);
}

TEST_F(InputTest, ScanFormattedConvertsAndLeavesUnconvertedTargets) {
  float a = -1, b = -1, c = -1;
  char op = '+';
  term.Type("1,5\r");
  EXPECT_EQ(ui::ScanFormatted("%f,%f,%f,%c", &a, &b, &c, &op), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 5.0f);
  EXPECT_EQ(c, -1.0f);
  EXPECT_EQ(op, '+');
  int n = 7;
  term.Type("   \r");
  EXPECT_EQ(ui::ScanFormatted("%d", &n), -1);
  EXPECT_EQ(n, 7);
}

TEST_F(InputTest, ReadKeyEchoEchoesOnlyPrintableCharacters) {
  term.Key(ui::kKeyLeft).Type("y");
  EXPECT_EQ(ui::ReadKeyEcho(), ui::kKeyLeft);
  EXPECT_EQ(ui::ReadKeyEcho(), 'y');
  EXPECT_EQ(RowPart(3, 9, 2), "y ");
}

// Pushed keys come out in the order they went in, ahead of the terminal's; clearing the queue
// drops b but not the typed c.
TEST_F(InputTest, PushedBackKeysComeFirstAndCanBeCleared) {
  ui::PushKey('a');
  ui::PushKey('b');
  term.Type("c");
  EXPECT_EQ(ui::GetKey(), 'a');
  ui::ClearKeyQueue();
  EXPECT_EQ(ui::GetKey(), 'c');
}

TEST_F(InputTest, TemporaryHandlerRunsInsteadOfReturningItsKey) {
  ui::InstallKeyHandler(ui::kKeyPgDn, [] {
    // The handler must go first, or the PgDn pushed below would run it again instead of reaching
    // GetKey.
    ui::RemoveKeyHandler(ui::kKeyPgDn);
    ui::PushKey(ui::kKeyEsc);
    ui::PushKey(ui::kKeyPgDn);
  });
  term.Key(ui::kKeyPgDn);
  EXPECT_EQ(ui::GetKey(), ui::kKeyEsc);
  EXPECT_EQ(ui::GetKey(), ui::kKeyPgDn);
}

// F1 and the Esc that ends the help wait are both consumed inside ReadLine, so the line continues
// from a to b.
TEST_F(InputTest, HelpKeyIsNeverPassedToTheWaitingInput) {
  ui::DefineHelp({"varnex2.hlp", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, nullptr});
  EXPECT_EQ(ui::TheHelpDefinition().file_name, "VARNEX2.HLP");
  char line[10];
  // With no category current, help says so and waits for a key (Esc here).
  term.Type("a").Key(ui::kKeyF1).Key(ui::kKeyEsc).Type("b\r");
  ui::ReadLine(line, sizeof line);
  EXPECT_STREQ(line, "ab");
}

TEST_F(InputTest, RawAccessPeeksWithoutRemovingAndDiscardDropsTypeAhead) {
  term.TypeAhead('x').TypeAhead('y');
  EXPECT_TRUE(ui::KeyWaiting());
  ui::DiscardKeyboard();
  EXPECT_FALSE(ui::KeyWaiting());
  term.Type("q");
  EXPECT_EQ(ui::PeekKey(), 'q');
  EXPECT_TRUE(ui::KeyWaiting());
  EXPECT_EQ(ui::ReadRawKey(), 'q');
  EXPECT_FALSE(ui::KeyWaiting());
}

TEST_F(InputTest, KeyOrButtonWaitingSeesKeysQueueAndButtons) {
  EXPECT_FALSE(ui::KeyOrButtonWaiting());
  ui::PushKey('a');
  EXPECT_TRUE(ui::KeyOrButtonWaiting());
  ui::ClearKeyQueue();
  term.set_mouse(true);
  ui::SetMouseSupport(1);
  term.Click(3, 3);
  // The wait returns with the click still pending; ClearMouseButtons is what drops it.
  ui::WaitForKeyOrButton();
  EXPECT_TRUE(ui::KeyOrButtonWaiting());
  ui::ClearMouseButtons();
  EXPECT_FALSE(ui::KeyOrButtonWaiting());
}

TEST_F(InputTest, WaitsRenderTheScreenBeforeBlocking) {
  int before = term.renders();
  term.Type("k");
  ui::GetKey();
  EXPECT_GT(term.renders(), before);
}

TEST_F(InputTest, ScriptThatRunsOutFailsInsteadOfHanging) {
  EXPECT_THROW(ui::GetKey(), testsupport::ScriptExhausted);
}

class HelpCategoryTest : public testsupport::KitTest {};

TEST_F(HelpCategoryTest, SetClearAndCloseWindowRestore) {
  ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x30, 0x30});
  ui::SetHelpCategory(15);
  EXPECT_EQ(ui::CurrentHelpCategory(), 15);
  ui::OpenWindow({4, 18, 22, 63, ui::kBorderDouble, 0x0F, 0x2F});
  ui::BeginMenu();
  // Category 17 belongs to the item and stays current after the choice, so the restore to 15 below
  // can come from nothing but CloseWindow.
  ui::AddMenuItem(1, 2, "A = Add a constant", 'A', 1, 17);
  ui::EndMenu(1, ui::kMenuDown, 0x2F, 0x2E, 0x2F, 0x0F);
  term.Key(ui::kKeyEnter);
  ui::RunMenu();
  EXPECT_EQ(ui::CurrentHelpCategory(), 17);
  ui::CloseWindow();  // the editor window remembered 15
  EXPECT_EQ(ui::CurrentHelpCategory(), 15);
  ui::ClearHelpCategory();
  EXPECT_EQ(ui::CurrentHelpCategory(), 0);

  // A window that remembers nothing leaves the current category alone.
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  ui::MakeHelpCategoryCurrent(10);
  ui::OpenWindow({8, 36, 23, 70, ui::kBorderDouble, 0x0F, 0x6F});
  ui::CloseWindow();
  EXPECT_EQ(ui::CurrentHelpCategory(), 10);
}

}  // namespace
