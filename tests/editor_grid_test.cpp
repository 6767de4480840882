// The editor's grid on the scripted terminal: where values are shown, the cursor keys,
// auto mode's advance, insert and delete across both pages, and the page switch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor_fixture.h"
#include "ui/kit.h"

namespace {

using editor::EditMode;
using editortest::EditorTest;
using editortest::HeaderText;

// Scripts keys for the editor's grid and compares the cells, the header and the saved set with
// what those keys should give. Most sets hold 1 to n, so a cell's content tells which value landed
// there. A page is 20 rows by 5 columns filled column by column, which puts 100 values on each of
// two pages. Each test queues its keys and checks first; Edit then plays them, and the workspace
// is read after the save.
std::vector<double> OneTo(int n) {
  std::vector<double> values;
  for (int i = 1; i <= n; ++i) values.push_back(i);
  return values;
}

TEST_F(EditorTest, ValuesRunDownEachColumnOnTwoPages) {
  AddSet("GRID", OneTo(150));
  // On page 1 the cell at row r, column c shows value c * 20 + r + 1, so row 5 of column 3 is 66.
  // Page 2 adds 100, so row 2 of column 2 is 143.
  term.Then([&] {
        EXPECT_EQ(Cell(0, 0), "         1.000");
        EXPECT_EQ(Cell(19, 0), "        20.000");
        EXPECT_EQ(Cell(5, 3), "        66.000");
        EXPECT_EQ(Cell(19, 4), "       100.000");
        EXPECT_EQ(CellAttr(5, 3), 0x30u);
      })
      .Key(ui::kKeyDown)
      .Type("p")
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('A', "GRID", "150", 2, false));
        EXPECT_EQ(Cell(0, 0), "       101.000");
        EXPECT_EQ(Cell(2, 2), "       143.000");
        EXPECT_EQ(Cell(9, 2), "       150.000");
        EXPECT_EQ(Cell(10, 2), "         0.000");
        EXPECT_EQ(Highlighted(), 0);  // the cursor is back on the first cell
      })
      .Key(ui::kKeyEnd)
      .Type("-2.5\r")  // value 200
      .Type("P")
      .Then([&] {
        // The entry at value 200 raised N from 150 to 200, and the header keeps the new N after
        // the page switch.
        EXPECT_EQ(Header(), HeaderText('A', "GRID", "200", 1, false));
        EXPECT_EQ(Cell(0, 0), "         1.000");
      })
      .Type("X");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 200);
  EXPECT_EQ(Set(0).set_values[199], -2.5);
  // Index 150 is the first of the cells skipped between the old end and value 200; they count as
  // data now and hold zero.
  EXPECT_EQ(Set(0).set_values[150], 0.0);
}

TEST_F(EditorTest, CursorKeysWrapWithinThePage) {
  struct Case {
    const char* what;
    std::vector<ui::Key> keys;
    int cell;  // row * 10 + column
  };
  // Up and down wrap within the column and left and right within the row; neither carries over
  // into the next. From the bottom right, down gives row 0 of column 4, which is 4, and right
  // gives row 19 of column 0, which is 190.
  const Case cases[] = {
      {"up from the top", {ui::kKeyUp}, 190},
      {"left from the first column", {ui::kKeyLeft}, 4},
      {"right from the last column", {ui::kKeyRight, ui::kKeyRight, ui::kKeyRight,
                                      ui::kKeyRight, ui::kKeyRight}, 0},
      {"end", {ui::kKeyEnd}, 194},
      {"down from the bottom", {ui::kKeyEnd, ui::kKeyDown}, 4},
      {"right from the bottom right", {ui::kKeyEnd, ui::kKeyRight}, 190},
      {"home", {ui::kKeyDown, ui::kKeyRight, ui::kKeyHome}, 0},
      {"up in a middle column", {ui::kKeyRight, ui::kKeyRight, ui::kKeyDown, ui::kKeyUp,
                                 ui::kKeyUp}, 192},
  };
  AddSet("MOVES", {1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (ui::Key key : c.keys) term.Key(key);
    // The check holds c by reference, which works because Edit runs it before this round of the
    // loop ends. Each round expects the cursor to start on the first cell again.
    term.Then([&] { EXPECT_EQ(Highlighted(), c.cell); }).Type("x");
    Edit(EditMode::kOld);
  }
}

TEST_F(EditorTest, TypingBeyondNMakesEveryEarlierCellData) {
  AddSet("SHORT", {1, 2, 3});
  // Value 45 is in column 2, row 4.
  term.Key(ui::kKeyRight).Key(ui::kKeyRight);
  // Two steps right skip 40 values and four steps down reach the fifth of the column: 40 + 5 = 45.
  for (int i = 0; i < 4; ++i) term.Key(ui::kKeyDown);
  term.Type("7\r")
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('A', "SHORT", " 45", 1, false));
        EXPECT_EQ(Cell(4, 2), "         7.000");
        EXPECT_EQ(Highlighted(), 42);  // auto mode off: the cursor stays
      })
      .Type("X");
  // The log has to be open before the editor runs, because the listing is written when X saves the
  // set.
  OpenLog();
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 45);
  EXPECT_EQ(Set(0).set_values[44], 7.0);
  // k is the value's number, counted from 1, hence the index k - 1. Values 4 to 44 were never
  // typed.
  for (int k = 4; k <= 44; ++k) EXPECT_EQ(Set(0).set_values[k - 1], 0.0) << k;
  const std::string log = CloseLogAndRead();
  EXPECT_NE(log.find("N= 45\n\r         1.000          2.000          3.000          0.000"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("         0.000          7.000 \n\r\n\n\r"), std::string::npos) << log;
}

TEST_F(EditorTest, AutoModeAdvancesDownAndWrapsToTheFirstColumnOfThePage) {
  // The empty reply leaves the name blank. The two entries then fill rows 0 and 1 and leave the
  // cursor on row 2, shown as 20; three steps up go through row 0 and wrap to row 19.
  term.Type("\r")  // a new set: auto mode on
      .Type("1\r2\r")
      .Then([&] { EXPECT_EQ(Highlighted(), 20); })
      .Key(ui::kKeyUp)
      .Key(ui::kKeyUp)
      .Key(ui::kKeyUp)  // row 19 of column 0
      .Type("3\r")
      .Then([&] { EXPECT_EQ(Highlighted(), 1); })  // top of the next column
      .Key(ui::kKeyEnd)
      .Type("9\r")  // value 100
      .Then([&] {
        EXPECT_EQ(Highlighted(), 0);  // value 1, not page 2
        EXPECT_EQ(Header(), HeaderText('A', "", "100", 1, true));
      })
      .Type("4\r")  // lands on value 1
      .Then([&] {
        EXPECT_EQ(Cell(0, 0), "         4.000");
        // 10 is row 1 of column 0, one step down from the cell just typed.
        EXPECT_EQ(Highlighted(), 10);
      })
      .Key(ui::kKeyEnter)  // Enter advances and changes nothing
      .Key(ui::kKeyEnter)
      .Then([&] {
        EXPECT_EQ(Highlighted(), 30);
        EXPECT_EQ(Cell(1, 0), "         2.000");
      })
      .Type("a")
      .Key(ui::kKeyEnter)  // with auto mode off Enter does nothing
      .Then([&] { EXPECT_EQ(Highlighted(), 30); })
      .Type("x");
  Edit(EditMode::kNew);
  // N stays at the highest cell entered: the later 4 replaced value 1 and added nothing.
  EXPECT_EQ(Set(0).value_count, 100);
  EXPECT_EQ(Set(0).set_values[0], 4.0);
  EXPECT_EQ(Set(0).set_values[1], 2.0);
  EXPECT_EQ(Set(0).set_values[19], 3.0);
  EXPECT_EQ(Set(0).set_values[99], 9.0);
}

TEST_F(EditorTest, DeleteOnPageOneMovesValuesBackFromPageTwo) {
  AddSet("LONG", OneTo(150));
  term.Key(ui::kKeyEnd)
      .Key(ui::kKeyDel)
      .Then([&] {
        // Deleting value 100 pulls 101 across the page boundary into the last cell of page 1.
        EXPECT_EQ(Cell(19, 4), "       101.000");
        EXPECT_EQ(Highlighted(), 194);  // the cursor stays
        EXPECT_EQ(Header(), HeaderText('A', "LONG", "149", 1, false));
      })
      .Key(ui::kKeyHome)
      .Type("d")
      .Then([&] { EXPECT_EQ(Cell(0, 0), "         2.000"); })
      .Type("X");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 148);
  EXPECT_EQ(Set(0).set_values[0], 2.0);
  // 101 has moved down twice, from index 100 to 99 with the first delete and to 98 with the
  // second.
  EXPECT_EQ(Set(0).set_values[98], 101.0);
  EXPECT_EQ(Set(0).set_values[147], 150.0);
  // The cells freed at the end are set to zero and keep no copy of the last value.
  EXPECT_EQ(Set(0).set_values[148], 0.0);
  EXPECT_EQ(Set(0).set_values[199], 0.0);
}

TEST_F(EditorTest, InsertAndDeleteAtTheLimitsOfN) {
  struct Case {
    const char* what;
    int n;                      // the set is 1..n
    std::vector<ui::Key> keys;  // cursor moves, then the command
    int n_after;
    std::vector<double> first;  // the first values afterwards
    double last;                // value 200 afterwards
  };
  // Nine steps down from value 1 reach value 10, well past the three data values.
  const std::vector<ui::Key> to_value_10(9, ui::kKeyDown);
  // The keys are taken by value, so to_value_10 can serve both cases that start from it.
  auto with = [](std::vector<ui::Key> keys, ui::Key last) {
    keys.push_back(last);
    return keys;
  };
  // With all 200 cells in use an insert pushes the last value out: N stays 200 and value 200
  // becomes 199. Within the data an insert puts in a zero, so 1, 2, 3 with the cursor on the
  // second value becomes 1, 0, 2, 3.
  const Case cases[] = {
      {"insert with N = 200", 200, {ui::kKeyIns}, 200, {0, 1, 2}, 199},
      {"delete with N = 0", 0, {ui::kKeyDel}, 0, {0, 0}, 0},
      {"insert within the data", 3, {ui::kKeyDown, ui::KeyForChar('i')}, 4, {1, 0, 2, 3}, 0},
      {"delete within the data", 3, {ui::KeyForChar('D')}, 2, {2, 3, 0}, 0},
      // A cell beyond the data holds no data value: N stays.
      {"insert beyond the data", 3, with(to_value_10, ui::kKeyIns), 3, {1, 2, 3, 0}, 0},
      {"delete beyond the data", 3, with(to_value_10, ui::kKeyDel), 3, {1, 2, 3, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset the second case would find two sets, and the editor would ask which one to
    // edit before it took the keys.
    workspace::reset_workspace();
    AddSet("LIMITS", OneTo(c.n));
    for (ui::Key key : c.keys) term.Key(key);
    term.Type("X");
    Edit(EditMode::kOld);
    EXPECT_EQ(Set(0).value_count, c.n_after);
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(Set(0).set_values[i], c.first[i]) << i;
    EXPECT_EQ(Set(0).set_values[199], c.last);
  }
}

TEST_F(EditorTest, InsertAndDeleteRedrawOnlyFromTheCursorsColumn) {
  AddSet("COLUMNS", OneTo(100));
  // The marks go straight into the screen's cells, so a redraw of a column wipes its mark. Row 2
  // of the screen is grid row 0, and each column takes 15 positions from position 1, so 5, 20 and
  // 50 fall in columns 0, 1 and 3.
  auto mark = [] {
    ui::TheScreen().cells[2][5].ch = '#';   // column 0
    ui::TheScreen().cells[2][20].ch = '#';  // column 1
    ui::TheScreen().cells[2][50].ch = '#';  // column 3
  };
  // These moves put the cursor on row 1 of column 2, which is value 42.
  term.Key(ui::kKeyRight)
      .Key(ui::kKeyRight)
      .Key(ui::kKeyDown)
      .Then(mark)
      .Type("I")
      .Then([&] {
        EXPECT_EQ(RowPart(2, 5, 1), "#");
        EXPECT_EQ(RowPart(2, 20, 1), "#");
        // The whole cell is compared, so this also shows that the mark in column 3 is gone.
        EXPECT_EQ(Cell(0, 3), "        60.000");  // was 61, redrawn
        EXPECT_EQ(Cell(1, 2), "         0.000");
        EXPECT_EQ(Highlighted(), 12);
        EXPECT_EQ(Header(), HeaderText('A', "COLUMNS", "101", 1, false));
      })
      .Then(mark)
      .Key(ui::kKeyDel)
      .Then([&] {
        // The marks were set anew before the delete, so this one tells of the delete's redraw
        // alone.
        EXPECT_EQ(RowPart(2, 5, 1), "#");
        EXPECT_EQ(Cell(0, 3), "        61.000");
        EXPECT_EQ(Cell(1, 2), "        42.000");
      })
      .Type("Q")
      .Type("y");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 100);
}

}  // namespace
