// The procedure kit: the procedure window, the refusal, and one description of a result
// written to both the results log and the window.
#include <gtest/gtest.h>

#include <string>

#include "stats/result_output.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/shared_ops.h"

namespace {

class ProcedureKitTest : public testsupport::KitTest {};

TEST_F(ProcedureKitTest, WindowOpensWithFrameShadowCursorAndTitleAndClosesOnReturn) {
  struct Case {
    bool monochrome;
    unsigned shadow;
  };
  for (const Case c : {Case{false, 0x08}, Case{true, 0x70}}) {
    term.set_monochrome(c.monochrome);
    const ui::Screen before = ui::TheScreen();
    {
      workspace::ProcedureWindow window(2, 8, 10, 40, "[ VARNEX Kit ]");
      EXPECT_EQ(ui::WindowDepth(), 1);
      EXPECT_EQ(RowPart(2, 8, 3), "\xC9\xCD\xCD");  // double border
      EXPECT_EQ(Attr(2, 8), 0x0Fu);
      EXPECT_EQ(Attr(5, 20), 0x2Fu);                   // the interior
      EXPECT_EQ(RowPart(2, 17, 14), "[ VARNEX Kit ]");  // centred in the top border
      EXPECT_EQ(Attr(2, 17), 0x0Fu);
      EXPECT_EQ(Attr(3, 41), c.shadow);  // two columns right, one row down
      EXPECT_EQ(Attr(11, 42), c.shadow);
      EXPECT_EQ(ui::CursorRow(), 1);
      EXPECT_EQ(ui::CursorCol(), 1);
    }
    EXPECT_EQ(ui::WindowDepth(), 0) << c.monochrome;
    for (int row = 0; row < ui::kScreenRows; ++row) {
      for (int col = 0; col < ui::kScreenCols; ++col) {
        ASSERT_EQ(ui::TheScreen().cells[row][col], before.cells[row][col]) << row << ',' << col;
      }
    }
  }
}

TEST_F(ProcedureKitTest, WindowStaysOpenWhenTheKeyScriptRunsOut) {
  // The test reads the screen at the wait where its script ended.
  EXPECT_THROW(
      {
        workspace::ProcedureWindow window(2, 8, 10, 40, "[ VARNEX Kit ]", 0x6F);
        workspace::wait_for_key();
      },
      testsupport::ScriptExhausted);
  EXPECT_EQ(ui::WindowDepth(), 1);
  EXPECT_EQ(RowPart(4, 10, 27), " Press any key to continue:");  // from row 1, column 1
  EXPECT_EQ(Attr(4, 10), 0x6Fu);
}

TEST_F(ProcedureKitTest, RefusalRingsTheBellOnceAndWaitsForAKey) {
  workspace::ProcedureWindow window(2, 8, 10, 60, "[ VARNEX Kit ]");
  term.Type("x");
  workspace::refuse("%cYou do not have %d data sets!\n\n", ui::kBell, 2);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(term.remaining(), 0u);
  EXPECT_EQ(RowPart(4, 10, 28), "You do not have 2 data sets!");
  EXPECT_EQ(RowPart(6, 9, 27), " Press any key to continue:");
}

// A block as procedures write it: lines whose log and screen forms differ, a line alike in
// both, and a sentence that only gains the screen's leading blank.
void write_block(const stats::ResultOutput& out, int n) {
  out.print("\n\nResults of kit.\n", "\n Results of kit.\n\r");
  out.same("  N = %d\n", n);
  out.indented("Set %c has one value.\n\r", 'B');
  out.print("%s\n\r", "%s\n", out.on_screen() ? "screen" : "log");
}

TEST_F(ProcedureKitTest, OneDescriptionWritesTheLogCopyAndTheScreenCopy) {
  OpenLog();
  workspace::ProcedureWindow window(2, 8, 12, 60, "[ VARNEX Kit ]");
  write_block(stats::kToLog, 7);
  EXPECT_EQ(RowPart(4, 9, 20), std::string(20, ' '));  // nothing on the screen yet
  ui::ClearWindow();
  write_block(stats::kToScreen, 7);
  EXPECT_EQ(LogBody(), "\n\nResults of kit.\n  N = 7\nSet B has one value.\n\rlog\n\r");
  const char* screen[] = {"", " Results of kit.", "  N = 7", " Set B has one value.", "screen"};
  for (int row = 0; row < 5; ++row) {
    std::string text = RowPart(3 + row, 9, 30);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, screen[row]) << row;
  }
}

}  // namespace
