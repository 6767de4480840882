// The real program in a terminal: a set keyed in with I (name, values, X) and listed in
// the results log, then changed with E and saved again.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

const std::string kName = "Weights                 ";  // 24 characters

std::string Listing(const std::string& values) {
  return "\n\nData set A: " + kName + "  N=  3\n\r" + values + "\n\n\r";
}

// Waits until the cell shows the cursor's colours (cyan on black).
bool WaitForCursorAt(TmuxSession& s, int row, int col) {
  return s.WaitFor([&] {
    const e2e::CellStyle style = s.StyleAt(row, col);
    return style.fg == 6 && style.bg == 0;
  });
}

TEST(EditorE2E, InputASetThenEditIt) {
  TmuxSession s;
  s.Start();
  ASSERT_TRUE(s.WaitForText("Press any key to continue:")) << s.Dump();
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForText("Number of data sets currently active = 0")) << s.Dump();

  // I: the name prompt with its dots, then the grid.
  s.Key("i");
  ASSERT_TRUE(s.WaitForText("Enter a name/title (optional) for this data set: ")) << s.Dump();
  EXPECT_EQ(s.Text(2, 49, 24), std::string(24, '.')) << s.Dump();
  s.Type("Weights");
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForText(" Set A: " + kName + "      N=  0       Page 1 of 2      Auto on"))
      << s.Dump();
  EXPECT_TRUE(s.ExpectAt(23, 1, "(A)uto  (").ExpectAt(24, 1, "══>"));

  // Each value is stored once the header shows the new N (typed-ahead keys are dropped).
  const char* values[] = {"12.5", "7", "-3"};
  for (int i = 0; i < 3; ++i) {
    s.Type(values[i]);
    s.Key("Enter");
    ASSERT_TRUE(s.WaitForText("N=  " + std::to_string(i + 1))) << s.Dump();
  }
  EXPECT_TRUE(s.ExpectAt(2, 1, "        12.500").ExpectAt(4, 1, "        -3.000"));
  // Auto mode moved the cursor to value 4: cyan on black there, black on cyan elsewhere.
  EXPECT_TRUE(WaitForCursorAt(s, 5, 10)) << s.Dump();
  const e2e::CellStyle plain = s.StyleAt(4, 10);
  EXPECT_EQ(plain.fg, 0) << s.Dump();
  EXPECT_EQ(plain.bg, 6) << s.Dump();

  s.Key("x");
  ASSERT_TRUE(s.WaitForText("Number of data sets currently active = 1")) << s.Dump();

  // E: with one set the editor opens set A at once; value 2 becomes 8.
  s.Key("e");
  ASSERT_TRUE(s.WaitForText(" Set A: " + kName + "      N=  3")) << s.Dump();
  s.Key("Down");
  ASSERT_TRUE(WaitForCursorAt(s, 3, 10)) << s.Dump();
  s.Type("8");
  s.Key("Enter");
  ASSERT_TRUE(s.WaitForTextAt(3, 1, "         8.000")) << s.Dump();
  s.Key("X");
  ASSERT_TRUE(s.WaitForText("Number of data sets currently active = 1")) << s.Dump();

  s.Key("x");
  ASSERT_EQ(s.WaitForExit(), 0) << s.Dump();
  EXPECT_EQ(s.ReadFile("VARNEX2.OUT"),
            e2e::TodaysLogHeader() +
                Listing("        12.500          7.000         -3.000 ") +
                Listing("        12.500          8.000         -3.000 "));
}

}  // namespace
