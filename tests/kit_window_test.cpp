// Windows and text output on the cell buffer.
#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

// Draws windows, titles and text through the kit and compares the resulting screen cells,
// characters and attributes apart. Windows stack: output goes to the newest one, and closing it
// puts back the cells it covered. Kit calls take positions relative to the window's interior,
// while Row, RowPart and Attr read absolute screen positions, so a border shifts the two by one
// row and one column.
class WindowTest : public testsupport::KitTest {};

TEST_F(WindowTest, BorderTypesDrawTheirFrames) {
  struct Case {
    int border;
    std::string top, middle, bottom;
  };
  // The window is 3 rows by 4 columns, which leaves an interior of two blank cells between the
  // side borders.
  const Case cases[] = {
      {ui::kBorderSingle, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
      {ui::kBorderDouble, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
      {ui::kBorderHalfBlock, "\xDC\xDC\xDC\xDC", "\xDB  \xDB", "\xDF\xDF\xDF\xDF"},
  };
  for (const Case& c : cases) {
    ui::OpenWindow({2, 8, 4, 11, c.border, 0x0F, 0x2F});
    EXPECT_EQ(RowPart(2, 8, 4), c.top) << c.border;
    EXPECT_EQ(RowPart(3, 8, 4), c.middle) << c.border;
    EXPECT_EQ(RowPart(4, 8, 4), c.bottom) << c.border;
    EXPECT_EQ(Attr(2, 8), 0x0Fu);
    EXPECT_EQ(Attr(3, 9), 0x2Fu);
    ui::CloseWindow();
  }
}

TEST_F(WindowTest, BorderlessWindowUsesWholeRectangleAndClipsToScreen) {
  // Column 80 is one past the last screen column, so clipping must give 80 columns, not 81.
  ui::OpenWindow({0, 0, 24, 80, ui::kBorderNone, 0x3F, 0x3F});
  EXPECT_EQ(ui::WindowRows(), 25);
  EXPECT_EQ(ui::WindowCols(), 80);
  ui::FillRegion(0, 0, 24, 79, 0xB2, 0x03);
  EXPECT_EQ(Row(24), std::string(80, '\xB2'));
  EXPECT_EQ(Attr(0, 0), 0x03u);
}

TEST_F(WindowTest, CloseRestoresEverythingBeneathIncludingTheShadow) {
  ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x3F, 0x3F});
  ui::FillRegion(0, 0, 24, 79, 0xB2, 0x03);
  // A copy of the whole screen, taken before the shadowed window opens, is what the closing loop
  // compares against.
  ui::Screen before = ui::TheScreen();

  ui::OpenWindow({8, 36, 23, 70, ui::kBorderDouble, 0x0F, 0x6F});
  ui::AddShadow(0x08);
  // The shadow keeps the characters beneath and takes the shadow attribute:
  // two columns right of the window and one row below it, shifted two columns.
  EXPECT_EQ(RowPart(9, 71, 2), "\xB2\xB2");
  // The window ends at row 23, column 70. Its shadow therefore takes columns 71 and 72 from row 9
  // down, and row 24 from column 38 to 72; 24,37 and 8,71 lie just outside.
  EXPECT_EQ(Attr(9, 71), 0x08u);
  EXPECT_EQ(Attr(9, 72), 0x08u);
  EXPECT_EQ(Attr(24, 38), 0x08u);
  EXPECT_EQ(Attr(24, 72), 0x08u);
  EXPECT_EQ(Attr(24, 37), 0x03u);
  EXPECT_EQ(Attr(8, 71), 0x03u);

  // This window overlaps the shadowed one in columns 36 to 40, so the two must be closed in
  // reverse order to restore both layers.
  ui::OpenWindow({10, 10, 12, 40, ui::kBorderSingle, 0x0F, 0x2F});
  ui::CloseWindow();
  ui::CloseWindow();
  for (int r = 0; r < ui::kScreenRows; ++r) {
    for (int c = 0; c < ui::kScreenCols; ++c) {
      // ASSERT stops at the first wrong cell instead of reporting a failure for each one.
      ASSERT_EQ(ui::TheScreen().cells[r][c], before.cells[r][c]) << r << "," << c;
    }
  }
}

TEST_F(WindowTest, CloseAllWindowsShowsTheBareScreen) {
  ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x3F, 0x3F});
  ui::OpenWindow({1, 5, 24, 74, ui::kBorderHalfBlock, 0x3F, 0x30});
  ui::CloseAllWindows();
  EXPECT_EQ(ui::WindowDepth(), 0);
  EXPECT_EQ(Row(5), std::string(80, ' '));
  EXPECT_EQ(Attr(5, 5), 0x07u);
}

// The spare 15 columns split as 7 before and 8 after, so the title starts at screen column 9 + 7 =
// 16.
TEST_F(WindowTest, TitleIsCentredInTheTopBorder) {
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  ui::SetTitle("[ VARNEX Summary Statistics ]", ui::kTitleCentre, 0x0F);
  // 44 columns between the corners, 29 of title: 7 border characters before it.
  EXPECT_EQ(RowPart(2, 8, 9), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD[");
  EXPECT_EQ(RowPart(2, 16, 29), "[ VARNEX Summary Statistics ]");
}

TEST_F(WindowTest, BorderTextGoesIntoTheBottomEdgeOnlyWhenItFits) {
  ui::OpenWindow({3, 8, 21, 71, ui::kBorderSingle, 0x71, 0x71});
  ui::PutBorderText("[Esc] to return", ui::kEdgeBottom, 2, 0x71);
  EXPECT_EQ(RowPart(21, 10, 15), "[Esc] to return");
  // 70 characters exceed the 62 columns between the corners; the text is then left out whole, not
  // cut.
  ui::PutBorderText(std::string(70, 'x').c_str(), ui::kEdgeTop, 2, 0x71);
  EXPECT_EQ(RowPart(3, 10, 3), "\xC4\xC4\xC4");
}

TEST_F(WindowTest, ControlCharactersMoveTheCursor) {
  ui::OpenWindow({0, 0, 10, 39, ui::kBorderDouble, 0x0F, 0x2F});
  // The tab moves from column 2 to 8. On the second line the return goes back to column 0, X is
  // written there, and Backspace steps back so that Y replaces it.
  ui::PrintFormatted("ab\tc\n  de\rX\bY");
  // Interior starts at screen column 1: 'c' at the tab stop 8, then the second line.
  EXPECT_EQ(RowPart(1, 1, 10), "ab      c ");
  EXPECT_EQ(RowPart(2, 1, 5), "Y de ");
  EXPECT_EQ(term.beeps(), 0);
  ui::PrintFormatted("%c", 7);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(RowPart(2, 1, 5), "Y de ");
}

TEST_F(WindowTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  ui::OpenWindow({0, 0, 4, 11, ui::kBorderSingle, 0x07, 0x2F});  // 3 rows of 10
  ui::PrintFormatted("0123456789ab");
  EXPECT_EQ(RowPart(1, 1, 10), "0123456789");
  EXPECT_EQ(RowPart(2, 1, 10), "ab        ");
  // The cursor is on the second of three rows, so line3 fills the third and the next newline
  // scrolls the digits away.
  ui::PrintFormatted("\nline3\nline4");
  EXPECT_EQ(RowPart(1, 1, 10), "ab        ");
  EXPECT_EQ(RowPart(2, 1, 10), "line3     ");
  EXPECT_EQ(RowPart(3, 1, 10), "line4     ");
  EXPECT_EQ(RowPart(4, 0, 3), "\xC0\xC4\xC4");  // the border does not scroll
}

TEST_F(WindowTest, ClearToLineEndAndWindowEndUseTheTextAttribute) {
  ui::OpenWindow({0, 0, 5, 11, ui::kBorderNone, 0x2F, 0x2F});
  ui::FillRegion(0, 0, 5, 11, 'x', 0x2F);
  ui::PlaceCursor(2, 4);
  ui::SetTextAttribute(0x34);
  // Clearing starts at the cursor's own cell, keeps the four cells before it and leaves the next
  // row alone.
  ui::ClearToLineEnd();
  EXPECT_EQ(RowPart(2, 0, 12), "xxxx        ");
  EXPECT_EQ(Attr(2, 4), 0x34u);
  EXPECT_EQ(RowPart(3, 0, 12), "xxxxxxxxxxxx");
  ui::PlaceCursor(3, 6);
  ui::ClearToWindowEnd();
  EXPECT_EQ(RowPart(3, 0, 12), "xxxxxx      ");
  EXPECT_EQ(RowPart(5, 0, 12), "            ");
  EXPECT_EQ(ui::CursorRow(), 3);
  EXPECT_EQ(ui::CursorCol(), 6);
}

TEST_F(WindowTest, OutputIsCutAt255Characters) {
  ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x07, 0x07});
  ui::PrintFormatted("%s", std::string(300, 'z').c_str());
  // 255 characters are three full rows of 80 and 15 more.
  EXPECT_EQ(Row(3).substr(0, 15), std::string(15, 'z'));
  EXPECT_EQ(Row(3)[15], ' ');
}

TEST_F(WindowTest, RefreshSendsCursorPositionAndVisibility) {
  ui::OpenWindow({2, 8, 13, 53, ui::kBorderDouble, 0x0F, 0x2F});
  ui::PlaceCursor(1, 1);
  ui::HideCursor();
  ui::Refresh();
  // The interior starts at screen 3,9, so window position 1,1 is screen 4,10.
  EXPECT_EQ(ui::TheScreen().cursor_row, 4);
  EXPECT_EQ(ui::TheScreen().cursor_col, 10);
  EXPECT_FALSE(ui::TheScreen().cursor_visible);
  ui::ShowCursor();
  ui::Refresh();
  EXPECT_TRUE(ui::TheScreen().cursor_visible);
}

}  // namespace
