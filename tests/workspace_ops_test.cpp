// The set chooser, the press-any-key wait, the shadow and opening files.
#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace {

class WorkspaceOpsTest : public testsupport::KitTest {
 protected:
  void AddSets(int count) {
    for (int i = 0; i < count; ++i) AddSet("set " + std::to_string(i + 1), {1.0});
  }
  // Runs the chooser with a final key and reads the screen at the wait that ends it.
  std::string ChooserScreenAfter(int sets) {
    AddSets(sets);
    std::string screen;
    ui::InstallKeyHandler(ui::kKeyF1, [&] { screen = ScreenText(); });
    term.Key(ui::kKeyF1).Key(ui::kKeyEsc);
    workspace::choose_set();
    return screen;
  }
};

TEST_F(WorkspaceOpsTest, NarrowChooserForThirteenSets) {
  AddSets(13);
  std::string row1, row13;
  unsigned bar_attr = 0, quick_attr = 0;
  ui::InstallKeyHandler(ui::kKeyF1, [&] {
    row1 = Row(10);  // window row 1 (the frame is screen row 8)
    row13 = Row(22);
    bar_attr = Attr(10, 39);
    quick_attr = Attr(11, 39);
  });
  term.Key(ui::kKeyF1).Key(ui::kKeyEnter);
  EXPECT_EQ(workspace::choose_set(), 0);
  EXPECT_EQ(row1.substr(36, 35), "\xBA  A = set 1" + std::string(22, ' ') + "\xBA");
  EXPECT_EQ(row13.substr(39, 28), "M = set 13                  ");
  EXPECT_EQ(bar_attr, 0x76u);
  EXPECT_EQ(quick_attr, 0x6Eu);
}

TEST_F(WorkspaceOpsTest, WideChooserPutsSetNBesideSetA) {
  std::string screen = ChooserScreenAfter(14);
  std::string row1 = screen.substr(10 * 81, 80);
  EXPECT_EQ(row1.substr(2, 1), "\xBA");
  EXPECT_EQ(row1.substr(5, 5), "A = s");
  EXPECT_EQ(row1.substr(35, 5), "N = s");
}

TEST_F(WorkspaceOpsTest, SetZStandsAtRowThirteenOfTheSecondColumn) {
  std::string screen = ChooserScreenAfter(26);
  EXPECT_EQ(screen.substr(22 * 81 + 35, 11), "Z = set 26 ");
}

TEST_F(WorkspaceOpsTest, ChooserResults) {
  AddSets(5);
  struct Case {
    std::string keys;
    int result;
  };
  const Case cases[] = {{"\x1b", -2}, {"c", 2}, {"D", 3}, {"\r", 0}};
  for (const Case& c : cases) {
    term.Type(c.keys);
    EXPECT_EQ(workspace::choose_set(), c.result) << c.keys;
  }
  term.Key(ui::kKeyDown).Key(ui::kKeyDown).Key(ui::kKeyEnter);
  EXPECT_EQ(workspace::choose_set(), 2);
  EXPECT_EQ(ui::WindowDepth(), 0);
}

TEST_F(WorkspaceOpsTest, WaitForKeyConsumesTheKeyAndEverythingPending) {
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  term.Type("a").TypeAhead('b').Type("z");
  workspace::wait_for_key();
  EXPECT_EQ(RowPart(3, 9, 27), " Press any key to continue:");
  // 'a' ended the wait; it and the typed-ahead 'b' are gone; the next read gets 'z'.
  EXPECT_EQ(ui::GetKey(), 'z');

  // A pushed-back key ends the wait at once and is dropped with the rest.
  ui::PushKey('q');
  term.Type("y");
  workspace::wait_for_key();
  EXPECT_EQ(ui::GetKey(), 'y');
}

TEST_F(WorkspaceOpsTest, MouseClickEndsTheWaitAndReachesNothingAfter) {
  term.set_mouse(true);
  ui::SetMouseSupport(1);
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  term.Click(5, 5).Type("n");
  workspace::wait_for_key();
  EXPECT_EQ(ui::GetKey(), 'n');
}

// A click that a menu took as Enter is spent: the wait after it waits for a new key, and
// mouse moves made during the wait do not reach the next menu as arrows.
TEST_F(WorkspaceOpsTest, ClicksAndMovesBeforeAWaitDoNotLeakPastIt) {
  term.set_mouse(true);
  ui::SetMouseSupport(1);
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  auto two_items = [] {
    ui::BeginMenu();
    ui::AddMenuItem(1, 2, "A", 'A', 1, 0);
    ui::AddMenuItem(2, 2, "B", 'B', 2, 0);
    ui::EndMenu(1, ui::kMenuDown, 0x2F, 0x2E, 0x2F, 0x0F);
  };
  two_items();
  term.Click(3, 10);
  EXPECT_EQ(ui::RunMenu(), 1);
  term.MouseMove(6, 5).Click(6, 5).Key(ui::kKeyEnter);
  workspace::wait_for_key();
  two_items();
  EXPECT_EQ(ui::RunMenu(), 1);
  EXPECT_EQ(term.remaining(), 0u);
}

TEST_F(WorkspaceOpsTest, ShadowDependsOnTheDisplay) {
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  workspace::shadow_window();
  EXPECT_EQ(Attr(5, 54), 0x08u);
  ui::CloseWindow();
  term.set_monochrome(true);
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  workspace::shadow_window();
  EXPECT_EQ(Attr(5, 54), 0x70u);
}

TEST_F(WorkspaceOpsTest, OpenFileCheckedReportsAMissingFileWithBellAndKeyWait) {
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  term.Type(" ");
  workspace::FilePtr f = workspace::open_file_checked("NOSUCH.VDS", "r");
  EXPECT_FALSE(f);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(RowPart(4, 9, 30), " Cannot open file NOSUCH.VDS! ");
  EXPECT_EQ(RowPart(5, 9, 28), " No such file or directory. ");  // the system's reason
  EXPECT_EQ(RowPart(6, 9, 27), " Press any key to continue:");
  EXPECT_EQ(term.remaining(), 0u);
}

TEST_F(WorkspaceOpsTest, OpenFileCheckedTakesLongNames) {
  std::string name(120, 'n');
  testsupport::WriteFileBytes(dir / name, "1\n");
  EXPECT_TRUE(workspace::open_file_checked(name.c_str(), "r"));
}

}  // namespace
