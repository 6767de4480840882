// The data transformations: the arithmetic with its single-precision constant and its
// refusals, and the menu window over the editor on the scripted terminal.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/transform_math.h"
#include "tests/editor_fixture.h"
#include "ui/kit.h"

namespace {

using editor::EditMode;
using editor::Operation;
using editor::Trouble;
using editortest::EditorTest;
using editortest::HeaderText;

// The values after op with c over the first n of values (the rest are kept, as given).
std::vector<double> Apply(Operation op, float c, std::vector<double> values, int n) {
  // The values are changed in place, in this function's own copy of the vector, so a caller's
  // table of cases stays intact. The check below has to be an EXPECT, since ASSERT cannot be used
  // in a function that returns a value.
  const editor::TransformOutcome outcome = editor::apply_transformation(op, c, values.data(), n);
  EXPECT_EQ(outcome.trouble, Trouble::kNone);
  return values;
}

TEST(TransformMathTest, EachOperationOnTheFirstNValues) {
  struct Case {
    const char* what;
    Operation op;
    float c;
    std::vector<double> values;
    int n;
    std::vector<double> expected;
  };
  const double e = std::exp(1.0);
  // Several cases carry one value more than n, which must come back untouched, such as the -5
  // after the logarithms. Division multiplies by the single-precision reciprocal, so 6 / 3 comes
  // out slightly above 2. The logarithm of 0 is taken as 0, and exp(-800), too small for a double,
  // becomes 0 without a refusal.
  const Case cases[] = {
      {"add 1.5", Operation::kAdd, 1.5f, {1, 2, 3, 7}, 3, {2.5, 3.5, 4.5, 7}},
      {"subtract 2", Operation::kSubtract, 2.0f, {1, 2, 3}, 3, {-1, 0, 1}},
      {"add -2", Operation::kAdd, -2.0f, {1, 2, 3}, 3, {-1, 0, 1}},
      {"add 0.1 in single precision", Operation::kAdd, 0.1f, {1}, 1,
       {1.100000001490116119384765625}},
      {"multiply by 3", Operation::kMultiply, 3.0f, {1, -2, 9}, 2, {3, -6, 9}},
      {"divide by 4", Operation::kDivide, 4.0f, {6, 1}, 2, {1.5, 0.25}},
      // 1/3 in single precision is 0.3333333432674407958984375.
      {"divide by 3", Operation::kDivide, 3.0f, {6, 3}, 2,
       {2.000000059604644775390625, 1.0000000298023223876953125}},
      {"square", Operation::kPower, 2.0f, {4, -3, 0.5}, 3, {16, 9, 0.25}},
      {"square root", Operation::kPower, 0.5f, {4, 9, 0}, 3, {2, 3, 0}},
      {"cube of a negative", Operation::kPower, 3.0f, {-2}, 1, {-8}},
      {"log", Operation::kLog, 0.0f, {0, 1, e, -5}, 3, {0, 0, 1, -5}},
      {"exp", Operation::kExp, 0.0f, {0, 1, -800}, 3, {1, e, 0}},
      {"nothing at N = 0", Operation::kMultiply, 5.0f, {1, 2}, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> got = Apply(c.op, c.c, c.values, c.n);
    ASSERT_EQ(got.size(), c.expected.size());
    // This comparison forgives a few units in the last place, which the logarithm and the powers
    // may need. The two checks after the loop allow no difference.
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << i;
  }
  // Single precision exactly, not merely close.
  EXPECT_EQ(Apply(Operation::kDivide, 3.0f, {6}, 1)[0], 2.000000059604644775390625);
  EXPECT_EQ(Apply(Operation::kAdd, 0.1f, {1}, 1)[0], 1.100000001490116119384765625);
}

TEST(TransformMathTest, UndefinedResultsChangeNothingAndNameTheValue) {
  struct Case {
    const char* what;
    Operation op;
    float c;
    std::vector<double> values;
    Trouble trouble;
    // Counted from 1; 0 means that the constant itself was refused, whatever the values are.
    int position;
  };
  // The reciprocal of 1e-39 would be 1e39, above the largest float of about 3.4e38, and exp(710)
  // is just past the largest double. In the last case 3 could be multiplied and only 1e300 fails,
  // yet the 3 must stay as well, so a value may not be stored before all have passed.
  const Case cases[] = {
      {"divide by 0", Operation::kDivide, 0.0f, {1, 2}, Trouble::kZeroDivisor, 0},
      {"divisor too small for its reciprocal", Operation::kDivide, 1e-39f, {1},
       Trouble::kTinyDivisor, 0},
      {"log of a negative", Operation::kLog, 0.0f, {2, -3, 4}, Trouble::kLogOfNegative, 2},
      {"negative to a fractional power", Operation::kPower, 0.5f, {4, 9, -4},
       Trouble::kFractionalPowerOfNegative, 3},
      {"0 to a negative power", Operation::kPower, -1.0f, {2, 0}, Trouble::kNegativePowerOfZero,
       2},
      {"power beyond double range", Operation::kPower, 2.0f, {1e200}, Trouble::kOutOfRange, 1},
      {"exp beyond double range", Operation::kExp, 0.0f, {1, 710}, Trouble::kOutOfRange, 2},
      {"product beyond double range", Operation::kMultiply, 1e30f, {3, 1e300},
       Trouble::kOutOfRange, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> values = c.values;
    const editor::TransformOutcome outcome =
        editor::apply_transformation(c.op, c.c, values.data(), static_cast<int>(values.size()));
    EXPECT_EQ(outcome.trouble, c.trouble);
    EXPECT_EQ(outcome.position, c.position);
    // Position 0 names no value and would index before the start of the vector.
    if (c.position > 0) {
      EXPECT_EQ(outcome.value, c.values[c.position - 1]);
    }
    EXPECT_EQ(values, c.values);  // all or nothing
  }
  // Values beyond N are never looked at.
  std::vector<double> values = {1, -1};
  // With n = 1 the -1 in second place must not cause a refusal, and the logarithm of 1 is stored
  // as 0.
  EXPECT_EQ(editor::apply_transformation(Operation::kLog, 0.0f, values.data(), 1).trouble,
            Trouble::kNone);
  EXPECT_EQ(values, (std::vector<double>{0, -1}));
}

// Screen rows and columns of the transformation window's interior (rows 4-22, columns
// 18-63 with a border).
int WinRow(int row) { return 5 + row; }
// The border takes row 4 and column 18, so the interior's (0, 0) is (5, 19) on the screen.
int WinCol(int col) { return 19 + col; }

TEST_F(EditorTest, TransformationMenuWindow) {
  AddSet("MENU", {1});
  // These calls only queue keys and checks. They are played when Edit runs at the end of the test,
  // each check after the keys before it, and the final x leaves the editor so that Edit returns.
  term.Type("t")
      .Then([&] {
        // The title's 31 characters are centred in the 46 columns of the frame, which leaves 7
        // before it and puts its first bracket at column 25.
        EXPECT_EQ(RowPart(4, 18, 46).substr(7, 31), "[ VARNEX Data Transformations ]");
        EXPECT_EQ(Attr(4, 25), 0x0Fu);
        EXPECT_EQ(RowPart(WinRow(1), WinCol(2), 33), "A = Add a constant            i+C");
        EXPECT_EQ(RowPart(WinRow(3), WinCol(2), 33), "S = Subtract a constant       i-C");
        EXPECT_EQ(RowPart(WinRow(5), WinCol(2), 33), "M = Multiply by a constant    i*C");
        EXPECT_EQ(RowPart(WinRow(7), WinCol(2), 33), "D = Divide by a constant      i/C");
        EXPECT_EQ(RowPart(WinRow(9), WinCol(2), 33), "P = Power of a constant       i^C");
        EXPECT_EQ(RowPart(WinRow(11), WinCol(2), 36), "L = Log of data               log(i)");
        EXPECT_EQ(RowPart(WinRow(13), WinCol(2), 36), "E = Exponentiation of data    exp(i)");
        EXPECT_EQ(RowPart(WinRow(16), WinCol(2), 30), "[ESC] to cancel, [F1] for help");
        // The bar covers the quick-select letter too, so column 2 has the bar's colour here and
        // the letter's own colour on the next item.
        EXPECT_EQ(Attr(WinRow(1), WinCol(2)), 0x0Fu);  // the bar on the first item
        EXPECT_EQ(Attr(WinRow(3), WinCol(2)), 0x2Eu);  // a quick-select letter
        EXPECT_EQ(Attr(WinRow(3), WinCol(5)), 0x2Fu);
        EXPECT_EQ(Attr(23, 20), 0x08u);  // the shadow below
        EXPECT_EQ(Attr(10, 65), 0x08u);  // and to the right
        // The menu has its own help category while it is open. Closing it must bring back the
        // editor's, 15, or F1 would go on showing help for the menu.
        EXPECT_EQ(ui::CurrentHelpCategory(), 17);
      })
      .Key(ui::kKeyEsc)
      .Then([&] { EXPECT_EQ(ui::CurrentHelpCategory(), 15); })
      .Type("x");
  Edit(EditMode::kOld);
}

TEST_F(EditorTest, EscInTheMenuLeavesTheEditorAsItWas) {
  AddSet("SAME", {1, 2});
  std::string before;
  // Down first moves the highlight to 10. A finished transformation puts it at 0, so a cancelled
  // one that wrongly took the same path would be noticed.
  term.Key(ui::kKeyDown)
      .Then([&] { before = ScreenText(); })
      .Type("T")
      .Key(ui::kKeyEsc)
      .Then([&] {
        EXPECT_EQ(ScreenText(), before);
        EXPECT_EQ(Highlighted(), 10);
        // The drawing colour is shared state as well: the menu must put it back, or the editor's
        // next text would come out in the menu's colours.
        EXPECT_EQ(ui::TextAttribute(), 0x30u);
      })
      .Type("x");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).set_values[0], 1.0);
}

TEST_F(EditorTest, TransformationsThroughTheMenu) {
  struct Case {
    const char* keys;     // menu key, then the reply
    const char* heading;  // the window's first line ("" for none)
    std::vector<double> values;
    std::vector<double> expected;
    const char* first_cell;
  };
  // Menu keys work in either case. Log and exp ask for no constant, so their keys are a single
  // letter and no prompt is checked. The cell shows three decimals only: dividing 6 by 3 displays
  // 2.000, while the stored value keeps its small excess.
  const Case cases[] = {
      {"a1.5\r", " Add a constant.", {1, 2, 3}, {2.5, 3.5, 4.5}, "         2.500"},
      {"s2\r", " Subtract a constant.", {1, 2, 3}, {-1, 0, 1}, "        -1.000"},
      {"M-1\r", " Multiply by a constant.", {1, 2}, {-1, -2}, "        -1.000"},
      {"d3\r", " Divide by a constant.", {6}, {2.000000059604644775390625}, "         2.000"},
      {"P0.5\r", " Power of a constant.", {16, 2}, {4, std::sqrt(2.0)}, "         4.000"},
      {"l", "", {0, 1}, {0, 0}, "         0.000"},
      {"E", "", {0}, {1}, "         1.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // All cases run in one test and share the workspace, so it is emptied to make each case's set
    // number 0 again.
    workspace::reset_workspace();
    AddSet("TRANSFORM", c.values);
    // The slot just past the last value holds a marker. The check at the end of the loop finds it
    // changed if a transformation runs one value too far.
    workspace::TheWorkspace().sets[0].set_values[c.values.size()] = 8.0;  // beyond N
    const std::string keys = c.keys;
    // Only the menu letter is typed here; the reply follows further down, so that the prompt can
    // be checked between the two.
    term.Key(ui::kKeyDown).Key(ui::kKeyRight).Type("t").Type(keys.substr(0, 1));
    if (*c.heading) {
      // The check refers to the current case and runs later, inside Edit. That is sound because
      // Edit is called before this turn of the loop ends.
      term.Then([&] {
        EXPECT_EQ(RowPart(WinRow(1), WinCol(0), 44).substr(0, std::string(c.heading).size()),
                  c.heading);
        EXPECT_EQ(RowPart(WinRow(3), WinCol(0), 14), " Enter value: ");
      });
    }
    term.Type(keys.substr(1))
        .Then([&] {
          EXPECT_EQ(Cell(0, 0), c.first_cell);
          EXPECT_EQ(Highlighted(), 0);  // the whole screen again, cursor on value 1
          EXPECT_EQ(RowPart(4, 18, 46).find("Transformations"), std::string::npos);
        })
        .Type("X");
    Edit(EditMode::kOld);
    ASSERT_EQ(Set(0).value_count, static_cast<int>(c.values.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // Compared exactly, with no tolerance, so the power 0.5 of 2 must equal std::sqrt(2.0) to
      // the last bit.
      EXPECT_EQ(Set(0).set_values[i], c.expected[i]) << i;
    }
    EXPECT_EQ(Set(0).set_values[c.values.size()], 8.0);
  }
}

TEST_F(EditorTest, TransformationAtNZeroStillRedraws) {
  AddSet("EMPTY", {});
  // With no values there is nothing to multiply, but the constant is still asked for and the
  // editor still comes back with the highlight at 0.
  term.Key(ui::kKeyDown)
      .Type("tm2\r")
      .Then([&] { EXPECT_EQ(Highlighted(), 0); })
      .Type("x");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 0);
  EXPECT_EQ(Set(0).set_values[0], 0.0);
}

TEST_F(EditorTest, AReplyWithoutANumberAsksAgain) {
  AddSet("ASK", {1});
  // Each refused reply takes two rows, the message and then a new prompt. The first prompt is on
  // row 3, so messages fall on rows 4, 6, 8 and 10 and prompts on 5, 7 and 9. 1e39 would fit a
  // double but not the single-precision constant, and nan and -inf are refused as not being
  // numbers at all.
  term.Type("ta")
      .Type("abc\r")
      .Then([&] {
        EXPECT_EQ(RowPart(WinRow(4), WinCol(0), 24), " Please type a number.  ");
        EXPECT_EQ(RowPart(WinRow(5), WinCol(0), 14), " Enter value: ");
      })
      .Type("1e39\r")
      .Then([&] {
        EXPECT_EQ(RowPart(WinRow(6), WinCol(0), 32), " That number is out of range.   ");
        EXPECT_EQ(RowPart(WinRow(7), WinCol(0), 14), " Enter value: ");
      })
      .Type("nan\r")
      .Then([&] {
        EXPECT_EQ(RowPart(WinRow(8), WinCol(0), 24), " Please type a number.  ");
        EXPECT_EQ(RowPart(WinRow(9), WinCol(0), 14), " Enter value: ");
      })
      .Type("-inf\r")
      .Then([&] { EXPECT_EQ(RowPart(WinRow(10), WinCol(0), 24), " Please type a number.  "); })
      .Type("2\r")
      .Type("x");
  // The terminal's count runs on from whatever came before, so only the difference over Edit tells
  // the bells of this script: one for each of the four refused replies.
  const int beeps = term.beeps();
  Edit(EditMode::kOld);
  EXPECT_EQ(term.beeps() - beeps, 4);
  // The fifth reply, 2, is accepted and added to the 1.
  EXPECT_EQ(Set(0).set_values[0], 3.0);
}

// Esc, or Enter on an empty line, at the constant's prompt: the window closes, the set
// stays as it was and the editor goes on where it was, without a bell.
TEST_F(EditorTest, EscOrAnEmptyReplyAtTheConstantLeavesTheSetUnchanged) {
  // Only the five operations that ask for a constant; log and exp have no prompt to leave.
  for (const char* menu_key : {"s", "a", "m", "d", "p"}) {
    // A half-typed 12 is dropped by Esc and not used as the constant, and a reply of blanks alone
    // counts as empty, unlike "abc", which asks again.
    for (const char* reply : {"\x1b", "12\x1b", "\r", "   \r"}) {
      SCOPED_TRACE(std::string(menu_key) + " then " + reply);
      workspace::reset_workspace();
      AddSet("KEEP", {1, 2, 3});
      // Both texts are filled in while Edit runs and compared after it, so they must live until
      // then. Declared inside the loop, they start empty for each pair of key and reply.
      std::string before, after;
      term.Key(ui::kKeyDown).Then([&] { before = ScreenText(); }).Type("t").Type(menu_key);
      term.Then([&] { EXPECT_EQ(RowPart(WinRow(3), WinCol(0), 14), " Enter value: "); });
      term.Type(reply).Then([&] { after = ScreenText(); }).Type("x");
      const int beeps = term.beeps();
      Edit(EditMode::kOld);
      EXPECT_EQ(after, before);
      EXPECT_EQ(term.beeps(), beeps);
      EXPECT_EQ(Set(0).value_count, 3);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(Set(0).set_values[i], i + 1.0) << i;
    }
  }
}

TEST_F(EditorTest, UndefinedResultsAreReportedAndChangeNothing) {
  struct Case {
    const char* keys;
    std::vector<double> values;
    std::vector<std::string> lines;  // the window's lines from the message on
    int first_line;                  // window row of the message's first line
  };
  // Where a constant was asked for, the heading is on row 1 and the prompt on row 3, so the
  // message begins on row 5; log and exp start it on row 1. The divisor 1e-39 can still be held in
  // single precision, so the prompt takes it and the operation refuses it. Some cases list only
  // the first lines of the message, and just those are compared.
  const Case cases[] = {
      {"d0\r", {1, 2}, {" Division by 0 is not defined.", " Nothing was changed.", "",
                        " Press any key to continue:"}, 5},
      {"l", {2, -3}, {" Value 2 of the set is -3.", " A negative value has no logarithm.",
                      " Nothing was changed.", "", " Press any key to continue:"}, 1},
      {"p0.5\r", {-4}, {" Value 1 of the set is -4.",
                        " A negative value has no fractional power."}, 5},
      {"P-2\r", {3, 0}, {" Value 2 of the set is 0.", " 0 has no negative power."}, 5},
      {"e", {1, 2, 800}, {" Value 3 of the set is 800.", " The result is too large to be stored."},
       1},
      {"d1e-39\r", {1}, {" The divisor 1e-39 is too small.", " Nothing was changed."}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    workspace::reset_workspace();
    AddSet("UNDEFINED", c.values);
    std::string before;
    term.Key(ui::kKeyDown)
        .Then([&] { before = ScreenText(); })
        .Type("T")
        .Type(c.keys)
        .Then([&] {
          for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string& line = c.lines[i];
            // Padding to the interior's full 44 columns makes the check fail on text left over to
            // the right of a message, and makes an empty line demand a blank row.
            EXPECT_EQ(RowPart(WinRow(c.first_line + static_cast<int>(i)), WinCol(0), 44),
                      line + std::string(44 - line.size(), ' '))
                << i;
          }
        })
        .Key(ui::kKeyEnter)  // ends the key wait
        .Then([&] {
          // The saved screen was taken with the highlight already at 10, so a refusal has to
          // return to that very cell, where a success would go to 0.
          EXPECT_EQ(ScreenText(), before);  // the editor goes on unchanged
          EXPECT_EQ(Highlighted(), 10);
        })
        .Type("X");
    const int beeps = term.beeps();
    Edit(EditMode::kOld);
    // One bell for the refusal; the wait for a key and the return to the editor add none.
    EXPECT_EQ(term.beeps() - beeps, 1);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(Set(0).set_values[i], c.values[i]) << i;
    }
  }
}

}  // namespace
