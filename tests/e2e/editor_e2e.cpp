// The real program in a terminal: a set keyed in with I (name, values, X) and listed in
// the results log, then changed with E and saved again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

const std::string kName = "Weights                 ";  // 24 characters

std::string Listing(const std::string& values) {
  return "\n\nData set A: " + kName + "  N=  3\n\r" + values + "\n\n\r";
}

// A step's condition: the cell shows the cursor's colours (cyan on black).
std::function<bool()> CursorAt(TmuxSession& s, int row, int col) {
  return [&s, row, col] {
    const e2e::CellStyle style = s.StyleAt(row, col);
    return style.fg == 6 && style.bg == 0;
  };
}
std::string CursorText(int row, int col) {
  return "the cursor at row " + std::to_string(row) + ", column " + std::to_string(col);
}

TEST(EditorE2E, InputASetThenEditIt) {
  TmuxSession s;
  s.Start();
  ASSERT_TRUE(s.Expect("Press any key to continue:"));
  ASSERT_TRUE(s.Press("Enter").Expect("Number of data sets currently active = 0"));

  // I: the name prompt with its dots, then the grid.
  ASSERT_TRUE(s.Press("i").Expect("Enter a name/title (optional) for this data set: "));
  EXPECT_TRUE(s.ExpectAt(2, 49, std::string(24, '.')));
  ASSERT_TRUE(s.TypeText("Weights").Press("Enter").Expect(
      " Set A: " + kName + "      N=  0       Page 1 of 2      Auto on"));
  EXPECT_TRUE(s.ExpectAt(23, 1, "(A)uto  (").ExpectAt(24, 1, "══>"));

  // Each value is stored once the header shows the new N (typed-ahead keys are dropped).
  const char* values[] = {"12.5", "7", "-3"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(s.TypeText(values[i]).Press("Enter").Expect("N=  " + std::to_string(i + 1)));
  }
  EXPECT_TRUE(s.ExpectAt(2, 1, "        12.500").ExpectAt(4, 1, "        -3.000"));
  // Auto mode moved the cursor to value 4: cyan on black there, black on cyan elsewhere.
  EXPECT_TRUE(s.ExpectThat(CursorText(5, 10), CursorAt(s, 5, 10)));
  EXPECT_TRUE(s.ExpectNow("black on cyan at row 4, column 10", [&] {
    const e2e::CellStyle plain = s.StyleAt(4, 10);
    return plain.fg == 0 && plain.bg == 6;
  }));

  ASSERT_TRUE(s.Press("x").Expect("Number of data sets currently active = 1"));

  // E: with one set the editor opens set A at once; value 2 becomes 8.
  ASSERT_TRUE(s.Press("e").Expect(" Set A: " + kName + "      N=  3"));
  ASSERT_TRUE(s.Press("Down").ExpectThat(CursorText(3, 10), CursorAt(s, 3, 10)));
  ASSERT_TRUE(s.TypeText("8").Press("Enter").ExpectAt(3, 1, "         8.000"));
  ASSERT_TRUE(s.Press("X").Expect("Number of data sets currently active = 1"));

  ASSERT_TRUE(s.Press("x").ExpectExit(0));
  EXPECT_EQ(s.ReadFile("VARNEX2.OUT"),
            e2e::TodaysLogHeader() +
                Listing("        12.500          7.000         -3.000 ") +
                Listing("        12.500          8.000         -3.000 "));
}

}  // namespace
