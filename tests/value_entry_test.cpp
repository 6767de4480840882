// Number entry in the editor: the conversion of the typed text, and the entry line on the
// scripted terminal (echo, Backspace, the bell, the room of 49 characters, refused entries).
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "editor/value_entry.h"
#include "tests/editor_fixture.h"
#include "ui/kit.h"

namespace {

using editor::EditMode;
using editortest::EditorTest;
using editortest::HeaderText;
using editortest::kEntryRow;

TEST(ConvertEntryTest, ReadsTheLeadingDecimalNumber) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"12.5", 12.5},
      {"1e3", 1000.0},
      {"-1.5E2", -150.0},
      {"+.25", 0.25},
      {"7.", 7.0},
      {"-", 0.0},
      {".", 0.0},
      {"", 0.0},
      {"  42", 42.0},
      {"3.5abc", 3.5},
      {"2e", 2.0},     // an exponent letter without digits is not part of the number
      {"2e+", 2.0},
      {"1-2", 1.0},
      {std::string("35", 1) + '\0' + "9", 3.0},  // a key without a character ends it
      {"-inf", 0.0},   // no words
      {"+nan", 0.0},
      {"0x1A", 0.0},   // no hexadecimal
      {"1e-400", 0.0},  // too small: 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = editor::convert_entry(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
}

TEST(ConvertEntryTest, NumbersBeyondDoubleRangeAreRefused) {
  EXPECT_FALSE(editor::convert_entry("1e309").has_value());
  EXPECT_FALSE(editor::convert_entry("-2e400").has_value());
  EXPECT_EQ(editor::convert_entry("1.7e308"), 1.7e308);
}

// Each entry is typed at value 1 of an empty set, with Enter; the value and N are checked.
TEST_F(EditorTest, EntriesAreStoredAsTheirLeadingNumberAndCountThePosition) {
  struct Case {
    std::string keys;
    const char* shown;
    double stored;
    int beeps;
  };
  const Case cases[] = {
      {"1e3\r", "      1000.000", 1000.0, 0},
      {"-\r", "         0.000", 0.0, 0},
      {"5\b\r", "         0.000", 0.0, 0},  // erased entirely
      {"5\b\b\r", "         0.000", 0.0, 1},  // Backspace on an empty entry rings
      {"12\b3\r", "        13.000", 13.0, 0},
      {"+4.5x6\r", "         4.500", 4.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    workspace::reset_workspace();
    AddSet("ENTRY", {});
    const int beeps = term.beeps();
    term.Type(c.keys)
        .Then([&] {
          EXPECT_EQ(Cell(0, 0), c.shown);
          EXPECT_EQ(CellAttr(0, 0), 0x03u);
          EXPECT_EQ(Header(), HeaderText('A', "ENTRY", "  1", 1, false));
        })
        .Type("X");
    Edit(EditMode::kOld);
    EXPECT_EQ(Set(0).value_count, 1);
    EXPECT_EQ(Set(0).set_values[0], c.stored);
    EXPECT_EQ(term.beeps() - beeps, c.beeps);
  }
}

TEST_F(EditorTest, EntryIsEchoedAfterThePromptAndErasedByBackspace) {
  AddSet("ECHO", {});
  term.Type("-12.")
      .Then([&] {
        EXPECT_EQ(RowPart(kEntryRow, 1, 8), "\xCD\xCD>-12. ");
        EXPECT_EQ(ui::CursorCol(), 8);
      })
      .Type("\b")
      .Then([&] {
        EXPECT_EQ(RowPart(kEntryRow, 4, 4), "-12 ");
        EXPECT_EQ(ui::CursorCol(), 7);
      })
      .Type("5\r")
      .Then([&] { EXPECT_EQ(RowPart(kEntryRow, 1, 6), "\xCD\xCD>   "); })  // cleared again
      .Type("x");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).set_values[0], -125.0);
}

TEST_F(EditorTest, EntryHoldsAtMost49Characters) {
  AddSet("ROOM", {});
  const std::string digits = "1" + std::string(48, '0');  // 1e48 in 49 characters
  term.Type(digits + "99")
      .Then([&] {
        EXPECT_EQ(RowPart(kEntryRow, 4, 50), digits + " ");
        EXPECT_EQ(ui::CursorCol(), 53);
      })
      .Type("\b5\r")
      .Type("x");
  const int beeps = term.beeps();
  Edit(EditMode::kOld);
  EXPECT_EQ(term.beeps() - beeps, 2);  // the two keys past the room
  // "1", 47 zeros and the 5 typed after Backspace: 49 characters.
  EXPECT_DOUBLE_EQ(Set(0).set_values[0], 1e48);
}

// Typed on past the room without a Backspace after the bell, an entry is refused rather
// than stored cut: 1.5e+0000...0003 (1500) would otherwise be taken as 1.5.
TEST_F(EditorTest, EntryLongerThanItsRoomIsRefused) {
  AddSet("LONG", {2.0});
  const std::string typed = "1.5e+" + std::string(44, '0') + "3";  // 50 characters
  term.Type(typed + "\r")
      .Then([&] {
        EXPECT_EQ(RowPart(kEntryRow, 55, 23), "Too long: not stored.  ");
        EXPECT_EQ(Cell(0, 0), "         2.000");
      })
      .Type("x");
  const int beeps = term.beeps();
  Edit(EditMode::kOld);
  EXPECT_EQ(term.beeps() - beeps, 2);  // the key past the room, and the refusal
  EXPECT_EQ(Set(0).set_values[0], 2.0);
}

TEST_F(EditorTest, EntryBeyondDoubleRangeIsRefused) {
  AddSet("HUGE", {2.0});
  term.Type("1e999\r")
      .Then([&] {
        EXPECT_EQ(RowPart(kEntryRow, 55, 23), "Too large: not stored. ");
        EXPECT_EQ(Cell(0, 0), "         2.000");
        EXPECT_EQ(Header(), HeaderText('A', "HUGE", "  1", 1, false));
      })
      .Key(ui::kKeyDown)
      .Then([&] { EXPECT_EQ(RowPart(kEntryRow, 55, 23), std::string(23, ' ')); })
      .Type("x");
  const int beeps = term.beeps();
  Edit(EditMode::kOld);
  EXPECT_EQ(term.beeps() - beeps, 1);
  EXPECT_EQ(Set(0).value_count, 1);
  EXPECT_EQ(Set(0).set_values[0], 2.0);
}

}  // namespace
