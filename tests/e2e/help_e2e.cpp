// Context help in the real program on a real terminal: F1 over the main menu, paging,
// and the way back to the menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tmux_session.h"

namespace {

// Screen positions of the help window and of the main menu's items.
constexpr int kHelpTop = 3, kHelpBottom = 21, kHelpTextRow = 4, kHelpTextCol = 9;
constexpr int kMenuItemCol = 24;  // the menu window's interior starts at column 6
constexpr int kRegressionRow = 11;

void StartAtTheMainMenu(e2e::TmuxSession& s) {
  s.Start();
  ASSERT_TRUE(s.Expect("Press any key to continue"));
  ASSERT_TRUE(s.Press("Enter").Expect("Enter selection (or [F1] for help):"));
}

TEST(HelpE2E, F1OnTheMainMenuShowsTheBarredItemsHelpPagesAndEscReturns) {
  e2e::TmuxSession s;
  StartAtTheMainMenu(s);
  // Down three times, to "L = Linear regression & correlation."
  ASSERT_TRUE(s.Press("Down").Press("Down").Press("Down").ExpectAt(kRegressionRow, kMenuItemCol,
                                                                    "L = Linear regression"));
  const std::vector<std::string> menu = s.Lines();

  ASSERT_TRUE(s.Press("F1").ExpectAt(kHelpTextRow, kHelpTextCol, "Linear regression fits the"));
  EXPECT_EQ(s.Text(kHelpTop, 36, 8), "[ Help ]");
  EXPECT_TRUE(s.ExpectAt(kHelpBottom, 10, "[Esc] to return").ExpectAt(kHelpBottom, 60, "─────PgDn"));
  EXPECT_EQ(s.Text(kHelpTop, 8, 1), "┌");
  EXPECT_TRUE(s.ExpectAt(kHelpBottom, 71, "┘"));

  ASSERT_TRUE(s.Press("NPage").ExpectAt(kHelpTextRow, kHelpTextCol, "  r  = (S*Sxy - Sx*Sy)"));
  EXPECT_TRUE(s.ExpectAt(kHelpBottom, 60, "PgUp/PgDn"));
  EXPECT_FALSE(s.WaitForText("Linear regression fits the", 0));

  // Cross-references are on the page: one Esc leaves at once.
  ASSERT_TRUE(s.Press("Escape").ExpectGone("[ Help ]").ExpectThat(
      "the menu as before", [&] { return s.Lines() == menu; }));
  // The bar (its own colours) is on L; the items around it share the item colours.
  const e2e::CellStyle item = s.StyleAt(kRegressionRow - 1, kMenuItemCol);
  EXPECT_EQ(s.StyleAt(kRegressionRow + 1, kMenuItemCol), item);
  EXPECT_NE(s.StyleAt(kRegressionRow, kMenuItemCol), item);

  // The bar is still on L, and neither F1 nor Esc reached the menu.
  EXPECT_TRUE(s.Press("Enter").Expect("[ VARNEX Linear Regression ]"));
}

TEST(HelpE2E, ACrossReferenceLeadsToAnotherCategory) {
  e2e::TmuxSession s;
  StartAtTheMainMenu(s);
  // Down to "S = Summary statistics (Mean,SD,SEM)."
  ASSERT_TRUE(s.Press("Down").ExpectAt(9, kMenuItemCol, "S = Summary statistics"));
  ASSERT_TRUE(s.Press("F1").ExpectAt(kHelpTextRow, kHelpTextCol, "Summary statistics describe"));
  // Enter follows the page's one cross-reference: the results log.
  ASSERT_TRUE(
      s.Press("Enter").ExpectAt(kHelpTextRow, kHelpTextCol, "Every result shown on the screen"));
  ASSERT_TRUE(s.Press("Escape").ExpectGone("[ Help ]"));
  EXPECT_TRUE(s.Press("x").ExpectExit(0));
}

}  // namespace
