// Bar menus: movement of each type, quick-select, the mouse and help categories.
#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

class MenuTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x30, 0x30});
  }
  // Three items down one column, help categories 11, 12, 13.
  void ThreeDown(int type, int initial = 1) {
    ui::BeginMenu();
    ui::AddMenuItem(8, 2, "A = No weighting", 'A', 1, 11);
    ui::AddMenuItem(9, 2, "B = Instrumental weighting", 'B', 2, 12);
    ui::AddMenuItem(10, 2, "C = Statistical weighting", 'C', 3, 13);
    ui::EndMenu(initial, type, 0x2F, 0x2E, 0x27, 0x70);
  }
  // count one-letter items laid out as the set chooser lays out sets: A..M down column 2,
  // N onward down column 32 beside them.
  void ChooserColumns(int count) {
    ui::BeginMenu();
    for (int i = 1; i <= count; ++i) {
      std::string text(1, static_cast<char>('A' + i - 1));
      ui::AddMenuItem(i <= 13 ? i : i - 13, i <= 13 ? 2 : 32, text.c_str(), text[0], i, 10);
    }
  }
  struct KeysCase {
    std::vector<ui::Key> keys;
    int tag;
  };
  // Runs the menu once per case from the first item, with the case's keys and Enter.
  void ExpectChoices(const std::vector<KeysCase>& cases) {
    for (const KeysCase& c : cases) {
      ui::EndMenu(1, ui::kMenuBoth, 0x6F, 0x6E, 0x6F, 0x76);
      for (ui::Key k : c.keys) term.Key(k);
      term.Key(ui::kKeyEnter);
      EXPECT_EQ(ui::RunMenu(), c.tag);
    }
  }
};

TEST_F(MenuTest, DownMenuMovesWithUpAndDownAndWraps) {
  struct Case {
    std::vector<ui::Key> keys;
    int tag;
  };
  const Case cases[] = {
      {{ui::kKeyEnter}, 1},
      {{ui::kKeyDown, ui::kKeyEnter}, 2},
      {{ui::kKeyUp, ui::kKeyEnter}, 3},                   // wraps to the last
      {{ui::kKeyEnd, ui::kKeyDown, ui::kKeyEnter}, 1},    // and back round
      {{ui::kKeyDown, ui::kKeyHome, ui::kKeyEnter}, 1},
      {{ui::kKeyRight, ui::kKeyLeft, ui::kKeyEnter}, 1},  // across keys do nothing
  };
  for (const Case& c : cases) {
    ThreeDown(ui::kMenuDown);
    for (ui::Key k : c.keys) term.Key(k);
    EXPECT_EQ(ui::RunMenu(), c.tag);
  }
}

TEST_F(MenuTest, AcrossMenuMovesWithLeftAndRight) {
  ui::BeginMenu();
  ui::AddMenuItem(17, 50, "N", 'N', 1, 16);
  ui::AddMenuItem(17, 52, "Y", 'Y', 2, 16);
  ui::EndMenu(1, ui::kMenuAcross, 0x2F, 0x2F, 0x27, 0x70);
  term.Key(ui::kKeyRight).Key(ui::kKeyEnter);
  EXPECT_EQ(ui::RunMenu(), 2);
  ui::EndMenu(1, ui::kMenuAcross, 0x2F, 0x2F, 0x27, 0x70);
  term.Key(ui::kKeyDown).Key(ui::kKeyLeft).Key(ui::kKeyEnter);
  EXPECT_EQ(ui::RunMenu(), 2);
}

TEST_F(MenuTest, EscGivesMinusOne) {
  ThreeDown(ui::kMenuDown);
  term.Key(ui::kKeyEsc);
  EXPECT_EQ(ui::RunMenu(), -1);
}

TEST_F(MenuTest, BarStartsOnInitialTagElseFirstAndIsDrawnInBarAttribute) {
  ThreeDown(ui::kMenuDown, 3);
  term.Key(ui::kKeyEnter);
  EXPECT_EQ(ui::RunMenu(), 3);
  EXPECT_EQ(Attr(10, 2), 0x70u);
  EXPECT_EQ(Attr(8, 2), 0x2Eu);  // quick-select letter of an unbarred item
  EXPECT_EQ(Attr(8, 3), 0x2Fu);
  ThreeDown(ui::kMenuDown, 27);
  term.Key(ui::kKeyEnter);
  EXPECT_EQ(ui::RunMenu(), 1);
}

TEST_F(MenuTest, QuickSelectInEitherCaseChoosesAtOnceAndLastAddedWinsTies) {
  ThreeDown(ui::kMenuDown);
  term.Type("c");
  EXPECT_EQ(ui::RunMenu(), 3);
  ui::BeginMenu();
  for (int m = 2; m <= 26; ++m) {
    std::string text = std::to_string(m);
    ui::AddMenuItem(m <= 14 ? 3 : 5, 2 + 3 * (m <= 14 ? m - 2 : m - 15), text.c_str(), text[0],
                    m, 0);
  }
  ui::EndMenu(2, ui::kMenuBoth, 0x2F, 0x2F, 0x2F, 0x70);
  term.Type("1");
  EXPECT_EQ(ui::RunMenu(), 19);
  ui::EndMenu(2, ui::kMenuBoth, 0x2F, 0x2F, 0x2F, 0x70);
  term.Type("2");
  EXPECT_EQ(ui::RunMenu(), 26);
  ui::EndMenu(2, ui::kMenuBoth, 0x2F, 0x2F, 0x2F, 0x70);
  term.Type("x").Key(ui::kKeyEnter);  // no such character: nothing happens
  EXPECT_EQ(ui::RunMenu(), 2);
}

TEST_F(MenuTest, BothWaysMenuMovesByPosition) {
  ChooserColumns(14);  // N alone in the second column, beside A
  ExpectChoices({
      {{ui::kKeyRight}, 14},                    // A -> N beside it
      {{ui::kKeyRight, ui::kKeyDown}, 2},       // N -> B, the nearest below
      {{ui::kKeyDown, ui::kKeyDown}, 3},
      {{ui::kKeyUp}, 13},                       // round to the bottom of the column
      {{ui::kKeyRight, ui::kKeyRight}, 1},      // round to the left end of the row
      {{ui::kKeyEnd}, 14},
      {{ui::kKeyRight, ui::kKeyUp}, 13},        // N, alone in its column: round to M
  });
}

TEST_F(MenuTest, UpAndDownKeepToTheColumnWhenItHasMoreItems) {
  ChooserColumns(15);  // N and O in the second column beside A and B
  ExpectChoices({
      {{ui::kKeyRight, ui::kKeyDown}, 15},                 // N -> O
      {{ui::kKeyRight, ui::kKeyDown, ui::kKeyDown}, 14},   // O -> round to N
      {{ui::kKeyRight, ui::kKeyUp}, 15},                   // N -> round to O
      {{ui::kKeyUp}, 13},                                  // A -> round to M
  });
}

TEST_F(MenuTest, BarredItemsHelpCategoryIsCurrentWhileWaitingAndAfter) {
  ThreeDown(ui::kMenuDown);
  std::vector<int> seen;
  ui::InstallKeyHandler(ui::kKeyF1, [&] { seen.push_back(ui::CurrentHelpCategory()); });
  term.Key(ui::kKeyF1).Key(ui::kKeyDown).Key(ui::kKeyF1).Key(ui::kKeyEnter);
  EXPECT_EQ(ui::RunMenu(), 2);
  EXPECT_EQ(seen, (std::vector<int>{11, 12}));
  EXPECT_EQ(ui::CurrentHelpCategory(), 12);
}

TEST_F(MenuTest, MouseAtLevelOneMovesAsArrowsAndButtonsAsEnterAndEsc) {
  term.set_mouse(true);
  ui::SetMouseSupport(1);
  ThreeDown(ui::kMenuDown);
  term.MouseMove(5, 5).MouseMove(6, 5).Click(0, 0);
  EXPECT_EQ(ui::RunMenu(), 2);
  ThreeDown(ui::kMenuDown);
  term.Click(9, 3, 3);
  EXPECT_EQ(ui::RunMenu(), -1);
}

TEST_F(MenuTest, MouseClickOnAnItemChoosesItAtLevelTwo) {
  term.set_mouse(true);
  ui::SetMouseSupport(3);
  ThreeDown(ui::kMenuDown);
  term.Click(0, 60).Click(10, 5);  // beside the items: nothing; then on item C
  EXPECT_EQ(ui::RunMenu(), 3);
}

}  // namespace
