// The base of the regression, prediction and export tests: runs item L's procedure on
// the scripted terminal and reads its window.
#pragma once

#include <string>

#include "stats/linear_regression_dialogue.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace testsupport {

class RegressionTest : public KitTest {
 protected:
  // A row of the regression window's interior (window row, from its left edge), with
  // trailing blanks removed.
  std::string WindowRow(int row) const {
    std::string text = RowPart(3 + row, 7, 67);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Runs the procedure to its end: every scripted key used, every window closed.
  void RunToEnd() {
    EXPECT_NO_THROW(stats::linear_regression_dialogue()) << ScreenText();
    EXPECT_EQ(ui::WindowDepth(), 0);
    EXPECT_EQ(term.remaining(), 0u);
  }
  // Runs the procedure until the script runs out at a wait; the screen is then as the
  // user sees it at that wait.
  void RunUntilWait() { EXPECT_THROW(stats::linear_regression_dialogue(), ScriptExhausted); }
};

}  // namespace testsupport
