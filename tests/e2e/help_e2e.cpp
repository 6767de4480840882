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
  ASSERT_TRUE(s.WaitForText("Press any key to continue")) << s.Dump();
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForText("Enter selection (or [F1] for help):")) << s.Dump();
}

TEST(HelpE2E, F1OnTheMainMenuShowsTheBarredItemsHelpPagesAndEscReturns) {
  e2e::TmuxSession s;
  StartAtTheMainMenu(s);
  for (int i = 0; i < 3; ++i) s.Key("Down");  // to "L = Linear regression & correlation."
  ASSERT_TRUE(s.WaitForTextAt(kRegressionRow, kMenuItemCol, "L = Linear regression"));
  const std::vector<std::string> menu = s.Lines();

  s.Key("F1");
  ASSERT_TRUE(s.WaitForTextAt(kHelpTextRow, kHelpTextCol, "Linear regression fits the")) << s.Dump();
  EXPECT_EQ(s.Text(kHelpTop, 36, 8), "[ Help ]");
  EXPECT_TRUE(s.ExpectAt(kHelpBottom, 10, "[Esc] to return").ExpectAt(kHelpBottom, 60, "─────PgDn"));
  EXPECT_EQ(s.Text(kHelpTop, 8, 1), "┌");
  EXPECT_TRUE(s.ExpectAt(kHelpBottom, 71, "┘"));

  s.Key("NPage");
  ASSERT_TRUE(s.WaitForTextAt(kHelpTextRow, kHelpTextCol, "  r  = (S*Sxy - Sx*Sy)")) << s.Dump();
  EXPECT_TRUE(s.ExpectAt(kHelpBottom, 60, "PgUp/PgDn"));
  EXPECT_FALSE(s.WaitForText("Linear regression fits the", 0));

  s.Key("Escape");  // cross-references are on the page: one Esc leaves at once
  ASSERT_TRUE(s.WaitForGone("[ Help ]")) << s.Dump();
  ASSERT_TRUE(e2e::Step(s, std::source_location::current())
                  .ExpectThat("the menu as before", [&] { return s.Lines() == menu; }));
  // The bar (its own colours) is on L; the items around it share the item colours.
  const e2e::CellStyle item = s.StyleAt(kRegressionRow - 1, kMenuItemCol);
  EXPECT_EQ(s.StyleAt(kRegressionRow + 1, kMenuItemCol), item);
  EXPECT_NE(s.StyleAt(kRegressionRow, kMenuItemCol), item);

  // The bar is still on L, and neither F1 nor Esc reached the menu.
  s.Key("Enter");
  EXPECT_TRUE(s.WaitForText("[ VARNEX Linear Regression ]")) << s.Dump();
}

TEST(HelpE2E, ACrossReferenceLeadsToAnotherCategory) {
  e2e::TmuxSession s;
  StartAtTheMainMenu(s);
  s.Key("Down");  // "S = Summary statistics (Mean,SD,SEM)."
  ASSERT_TRUE(s.WaitForTextAt(9, kMenuItemCol, "S = Summary statistics"));
  s.Key("F1");
  ASSERT_TRUE(s.WaitForTextAt(kHelpTextRow, kHelpTextCol, "Summary statistics describe")) << s.Dump();
  s.Key("Enter");  // the page's one cross-reference: the results log
  ASSERT_TRUE(s.WaitForTextAt(kHelpTextRow, kHelpTextCol, "Every result shown on the screen"))
      << s.Dump();
  s.Key("Escape");
  ASSERT_TRUE(s.WaitForGone("[ Help ]")) << s.Dump();
  s.Key("x");
  EXPECT_EQ(s.WaitForExit(), 0);
}

}  // namespace
