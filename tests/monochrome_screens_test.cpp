// The program's own screens on a terminal without colours: in every menu the bar, the
// quick-select letters and the item text, in help the text, a cross-reference and the
// bar, and in the editor the highlighted cell, each look different from what is beside
// them once their attributes are shown in monochrome. Each case snapshots the screen at
// the menu's wait and names the cells by the text they hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "editor/data_set_editor.h"
#include "tests/support/kit_fixture.h"
#include "tools/help_compiler.h"
#include "ui/help_viewer.h"
#include "ui/kit.h"
#include "ui/terminal_colours.h"
#include "workspace/file_utilities.h"
#include "workspace/set_chooser.h"

namespace {

// A cell of the snapshot, named for the failure messages, with the text that starts there.
struct Spot {
  const char* role;
  int row, col;
  std::string text;
};

class MonochromeScreensTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    term.set_monochrome(true);
    editor::reset_editor_state();
  }

  // At the next wait: keeps the screen.
  testsupport::ScriptedTerminal& Snapshot() { return term.Then([this] { shot_ = ui::TheScreen(); }); }

  // Every spot holds its text, and no two spots look alike in monochrome.
  void ExpectApart(const std::vector<Spot>& spots) const {
    for (const Spot& s : spots) {
      EXPECT_EQ(shot_.RowText(s.row).substr(s.col, s.text.size()), s.text) << s.role;
    }
    for (std::size_t i = 0; i < spots.size(); ++i) {
      for (std::size_t j = i + 1; j < spots.size(); ++j) {
        const Spot& a = spots[i];
        const Spot& b = spots[j];
        EXPECT_NE(Style(a), Style(b)) << a.role << " (" << std::hex << Attr(a) << ") and "
                                      << b.role << " (" << Attr(b) << ") look alike";
      }
    }
  }

  // The spot where the text first stands on the snapshot (row -1 when it is nowhere).
  Spot Find(const char* role, const std::string& text) const {
    for (int row = 0; row < ui::kScreenRows; ++row) {
      std::size_t col = shot_.RowText(row).find(text);
      if (col != std::string::npos) return {role, row, static_cast<int>(col), text};
    }
    ADD_FAILURE() << "no \"" << text << "\" on the screen";
    return {role, 0, 0, text};
  }

  // Runs the main menu with the keys until the script runs out at a wait, and keeps the
  // screen as it stands there.
  void ShotFromTheMainMenu(const std::string& keys) {
    ui::OpenWindow({0, 0, 24, 80, ui::kBorderNone, 0x3F, 0x3F});
    term.Type(keys);
    EXPECT_THROW(app::run_main_menu(), testsupport::ScriptExhausted);
    shot_ = ui::TheScreen();
  }

  unsigned Attr(const Spot& s) const { return shot_.AttrAt(s.row, s.col); }
  ui::TerminalStyle Style(const Spot& s) const {
    return ui::StyleForAttribute(shot_.AttrAt(s.row, s.col), ui::ColourMode::kMonochrome);
  }

  ui::Screen shot_;
};

TEST_F(MonochromeScreensTest, MainMenu) {
  ui::OpenWindow({0, 0, 24, 80, ui::kBorderNone, 0x3F, 0x3F});
  Snapshot().Type("x");
  app::run_main_menu();
  ExpectApart({{"bar", 8, 24, "I = Input"}, {"item", 9, 24, "S = Summary"}, {"frame", 9, 5, "\xDB"}});
}

// A procedure window over the screen behind the menus: its shadow differs from that
// screen and from the window's frame.
TEST_F(MonochromeScreensTest, ShadowOfAProcedureWindow) {
  ShotFromTheMainMenu("u");
  const Spot frame = Find("frame", "\xBA                                          \xBA");
  const int right = frame.col + 43;
  ExpectApart({{"frame", frame.row + 1, right, "\xBA"},
               {"shadow", frame.row + 1, right + 1, "\xB2\xB2"},
               {"screen", frame.row + 1, right + 3, "\xB2"}});
}

// The regression's weighting menu, its yes/no question,
// the prediction's mode menu and the analysis of variance's group count.
TEST_F(MonochromeScreensTest, RegressionPredictionAndVarianceMenus) {
  InstallTableFile();
  AddSet("x", {1, 2, 3, 4});
  AddSet("y", {2, 4, 5, 9});
  AddSet("z", {1, 1, 2, 2});
  ShotFromTheMainMenu("lab");
  ExpectApart({Find("bar", "A = No weighting"), Find("item", "B = Instrumental")});
  ui::CloseAllWindows();
  ShotFromTheMainMenu("laba");
  const Spot no = Find("bar", "N Y");
  ExpectApart({no, {"item", no.row, no.col + 2, "Y"}});
  ui::CloseAllWindows();
  ShotFromTheMainMenu("labay");
  ExpectApart({Find("bar", "(1) Y given X"), Find("item", "(2) Y given X")});
  ui::CloseAllWindows();
  ShotFromTheMainMenu("a");
  const Spot two = Find("bar", " 2  3");
  ExpectApart({{"bar", two.row, two.col + 1, "2"}, {"item", two.row, two.col + 4, "3"}});
}

TEST_F(MonochromeScreensTest, UtilitiesMenu) {
  Snapshot().Key(ui::kKeyEsc);
  workspace::file_utilities();
  ExpectApart({{"bar", 5, 11, "R = Read"}, {"quick-select letter", 7, 11, "W"},
               {"item", 7, 12, " = Write"}});
}

TEST_F(MonochromeScreensTest, SetChooser) {
  for (const char* name : {"first", "second", "third"}) AddSet(name, {1});
  Snapshot().Key(ui::kKeyEsc);
  workspace::choose_set();
  ExpectApart({{"bar", 10, 39, "A = first"}, {"quick-select letter", 11, 39, "B"},
               {"item", 11, 40, " = second"}});
}

TEST_F(MonochromeScreensTest, TransformationMenuInTheEditor) {
  AddSet("cells", {1, 2, 3});
  term.Type("t");
  Snapshot().Key(ui::kKeyEsc).Type("x");
  editor::edit_data_set(editor::EditMode::kOld);
  ExpectApart({{"bar", 6, 21, "A = Add"}, {"quick-select letter", 8, 21, "S"},
               {"item", 8, 22, " = Subtract"}});
}

TEST_F(MonochromeScreensTest, EditorCellAndHighlightedCell) {
  AddSet("cells", {1, 2, 3});
  Snapshot().Type("x");
  editor::edit_data_set(editor::EditMode::kOld);
  ExpectApart({{"highlighted cell", 2, 1, "         1.000"}, {"cell", 3, 1, "         2.000"}});
}

TEST_F(MonochromeScreensTest, FilePickerAndDeleteQuestion) {
  testsupport::WriteFileBytes(dir / "A.VDS", "0\n");
  testsupport::WriteFileBytes(dir / "B.VDS", "0\n");
  term.Type("d");
  Snapshot().Key(ui::kKeyEnter);
  ui::Screen picker;
  term.Then([&] { picker = shot_; });
  Snapshot().Key(ui::kKeyEsc);
  workspace::file_utilities();
  ExpectApart({{"bar", 11, 39, "N"}, {"item", 11, 41, "Y"}});
  shot_ = picker;
  ExpectApart({{"bar", 11, 35, "A.VDS"}, {"name", 12, 35, "B.VDS"}});
}

TEST_F(MonochromeScreensTest, HelpTextCrossReferenceAndBar) {
  testsupport::WriteFileBytes(
      dir / "VARNEX2.HLP",
      tools::LayOutHelpFile({{7, "Seven", {"See ^Seven^ and ^Eight^ here"}},
                             {8, "Eight", {"eight"}}}));
  ASSERT_EQ(ui::DefineHelp({"VARNEX2.HLP", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, nullptr}), 0);
  ui::MakeHelpCategoryCurrent(7);
  Snapshot().Key(ui::kKeyEsc);
  ui::ShowHelp();
  ExpectApart({{"text", 4, 9, "See "}, {"bar", 4, 13, "Seven"}, {"cross-reference", 4, 23, "Eight"}});
}

}  // namespace
