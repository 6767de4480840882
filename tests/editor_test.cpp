// The data-set editor on the scripted terminal: starting in both modes, the name prompt,
// the screen's pieces, saving with the log listing, abandoning, renaming, auto mode and
// the help key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor_fixture.h"
#include "ui/kit.h"

namespace {

using editor::EditMode;
using editortest::EditorTest;
using editortest::HeaderText;
using editortest::kEntryRow;
using editortest::kHeaderRow;
using editortest::kLegendRow;
using editortest::Padded;

// Takes the editor from its start to its end with scripted keys and checks what the user sees and
// what the workspace and the log hold afterwards. A new set first asks for a name, while old mode
// picks an existing set; both then work on a copy that X writes back and lists in the log, and
// that Q followed by y drops. The auto mode flag and the workspace outlast a call, so several
// tests call Edit more than once to see what carries over. The script, and the log where one is
// read, must be ready before Edit.
const std::string kLegend =
    "(A)uto  (N)ame  (P)age  e(X)it/save  (Q)uit/no-save  (T)ransform  [F1]=Help";
// The '>' also ends the second \xCD: a hex escape takes in all the hex digits that follow it, so a
// digit or a letter from A to F here would change the byte.
const std::string kPrompt = "\xCD\xCD>";

TEST_F(EditorTest, NewSetTakesTheNextLetterAndShowsTheWholeScreen) {
  // The four sets take the letters A to D, so the new one must be E.
  for (int i = 0; i < 4; ++i) AddSet("SET", {1.0});
  term.Then([&] {
        EXPECT_EQ(RowPart(2, 0, 49), "Enter a name/title (optional) for this data set: ");
        EXPECT_EQ(RowPart(2, 49, 25), std::string(24, '.') + " ");
        EXPECT_EQ(ui::CursorRow(), 2);
        EXPECT_EQ(ui::CursorCol(), 49);  // on the first dot
        // Category 15 is in force as early as the name prompt, and it must be back at 0 when the
        // editor returns.
        EXPECT_EQ(ui::CurrentHelpCategory(), 15);
      })
      .Type("Weights\r")
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('E', "Weights", "  0", 1, true));
        EXPECT_EQ(Attr(kHeaderRow, 1), 0x31u);
        // The header text is exactly 76 characters long, from column 1 to column 76, so column 77
        // is the first one back in the window's own attribute.
        EXPECT_EQ(Attr(kHeaderRow, 76), 0x31u);
        EXPECT_EQ(Attr(kHeaderRow, 77), 0x30u);
        EXPECT_EQ(RowPart(kLegendRow, 1, 75), kLegend);
        EXPECT_EQ(Attr(kLegendRow, 1), 0x34u);
        EXPECT_EQ(RowPart(kEntryRow, 0, 5), " " + kPrompt + " ");
        EXPECT_EQ(Attr(kEntryRow, 1), 0x34u);
        EXPECT_EQ(ui::CursorRow(), kEntryRow);
        EXPECT_EQ(ui::CursorCol(), 4);  // after the prompt
        EXPECT_EQ(Cell(0, 0), "         0.000");
        EXPECT_EQ(Highlighted(), 0);
        EXPECT_EQ(CellAttr(0, 1), 0x30u);
        // Value 100 is row 19 of column 4: screen row 19 + 2 and screen column 4 * 15 + 1.
        EXPECT_EQ(RowPart(21, 61, 14), "         0.000");  // value 100
        EXPECT_EQ(SetCount(), 5);  // the slot is taken while the set is edited
      })
      .Type("X");
  OpenLog();
  // Taken before the run so that a window the editor opens and does not close shows up as a
  // difference.
  const int depth = ui::WindowDepth();
  Edit(EditMode::kNew);
  EXPECT_EQ(ui::WindowDepth(), depth);
  EXPECT_EQ(ui::CurrentHelpCategory(), 0);
  ASSERT_EQ(SetCount(), 5);
  EXPECT_EQ(std::string(Set(4).set_name), Padded("Weights"));
  EXPECT_EQ(Set(4).value_count, 0);
  // With no values the listing goes straight from the N line to its closing line ends.
  EXPECT_EQ(LogBody(), "\n\nData set E: " + Padded("Weights") + "  N=  0\n\r\n\n\r");
}

TEST_F(EditorTest, NewNameIsCutAt24AndPaddedWithSpaces) {
  struct Case {
    std::string typed;
    std::string stored;
    int beeps;
  };
  // The first name has 30 characters: 24 are kept and each of the other 6 rings once. Spaces typed
  // before or after a name are kept as they are.
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWX", 6},
      {"", std::string(24, ' '), 0},
      {"  Dose mg/kg  ", Padded("  Dose mg/kg  "), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case must start with no sets, or the header would show a later letter than A.
    workspace::reset_workspace();
    // The terminal's count runs on through the loop, so each case looks at the difference.
    const int beeps = term.beeps();
    term.Type(c.typed + "\r")
        .Then([&] { EXPECT_EQ(Header(), HeaderText('A', c.stored, "  0", 1, true)); })
        .Type("X");
    Edit(EditMode::kNew);
    EXPECT_EQ(std::string(Set(0).set_name), c.stored);
    EXPECT_EQ(term.beeps() - beeps, c.beeps);
  }
}

TEST_F(EditorTest, NoRoomForA27thSet) {
  // One set for each letter from A to Z, which leaves no letter for another.
  for (int i = 0; i < 26; ++i) AddSet("FULL", {});
  term.Then([&] {
        EXPECT_EQ(RowPart(1, 0, 35), "Oops! No room for additional sets. ");
        EXPECT_EQ(RowPart(2, 0, 28), " Press any key to continue: ");
      })
      .Key(ui::kKeyEnter);
  const int depth = ui::WindowDepth();
  Edit(EditMode::kNew);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(SetCount(), 26);
  EXPECT_EQ(ui::WindowDepth(), depth);
  EXPECT_EQ(ui::CurrentHelpCategory(), 0);
  EXPECT_EQ(term.remaining(), 0u);
}

TEST_F(EditorTest, OldModeWithoutSetsReturnsAtOnce) {
  // The screen is compared before and after because old mode with nothing to edit should not even
  // open a window.
  const std::string before = ScreenText();
  Edit(EditMode::kOld);  // the empty script would throw at any wait
  EXPECT_EQ(ScreenText(), before);
  EXPECT_EQ(ui::CurrentHelpCategory(), 0);
}

TEST_F(EditorTest, OldModeEditsSetAWhenAloneAndAsksOtherwise) {
  AddSet("ONLY", {4.5});
  // With a single set no chooser appears: the first thing checked is already that set's header.
  term.Then([&] { EXPECT_EQ(Header(), HeaderText('A', "ONLY", "  1", 1, false)); }).Type("x");
  Edit(EditMode::kOld);

  AddSet("SECOND", {1, 2});
  term.Then([&] { EXPECT_NE(ScreenText().find("[ Available Data Sets ]"), std::string::npos); })
      .Type("b")
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('B', "SECOND", "  2", 1, false));
        EXPECT_EQ(Cell(1, 0), "         2.000");
      })
      .Type("x");
  Edit(EditMode::kOld);

  // Esc in the chooser: back at once, nothing changed.
  term.Key(ui::kKeyEsc);
  Edit(EditMode::kOld);
  EXPECT_EQ(SetCount(), 2);
  EXPECT_EQ(ui::CurrentHelpCategory(), 0);
}

TEST_F(EditorTest, SaveCopiesTheWorkingCopyAndListsTheSet) {
  AddSet("Heights", {1.5, 2.25});
  // Two steps down lead to value 3, one past the data, so the entry raises N from 2 to 3. The
  // rename comes before X, so the one save has to carry both changes.
  term.Key(ui::kKeyDown).Key(ui::kKeyDown).Type("3\r").Type("N").Type("Tall\r").Type("X");
  OpenLog();
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 3);
  EXPECT_EQ(Set(0).set_values[2], 3.0);
  EXPECT_EQ(std::string(Set(0).set_name), Padded("Tall"));
  EXPECT_EQ(LogBody(), "\n\nData set A: " + Padded("Tall") +
                           "  N=  3\n\r         1.500          2.250          3.000 "
                           "\n\n\r");
}

TEST_F(EditorTest, AbandonAsksAndOnlyYesLeaves) {
  AddSet("KEEP", {1, 2, 3});
  const workspace::DataSet before = Set(0);
  // An n, Esc and a space each count as no; the Q and Y at the end of the script then leave for
  // good.
  for (const char* answer : {"n", "\x1b", " "}) {
    SCOPED_TRACE(answer);
    term.Type("9\r")
        .Type("q")
        .Then([&] {
          EXPECT_EQ(RowPart(kEntryRow, 0, 44), " Abandon edit without saving changes (y/n)? ");
        })
        .Type(answer)
        .Then([&] {
          // Still editing: the entry line is back and the typed value is kept.
          EXPECT_EQ(RowPart(kEntryRow, 0, 5), " " + kPrompt + " ");
          EXPECT_EQ(Cell(0, 0), "         9.000");
        })
        .Type("Q")
        .Type("Y");
    const int beeps = term.beeps();
    OpenLog();
    Edit(EditMode::kOld);
    // One ring for the question that was refused and one for the question answered with Y.
    EXPECT_EQ(term.beeps() - beeps, 2);  // each question rings
    EXPECT_EQ(SetCount(), 1);
    EXPECT_EQ(Set(0).value_count, 3);
    // The typed 9 went into the working copy only. The next round relies on this as well, as it
    // edits the same set again.
    EXPECT_EQ(Set(0).set_values[0], 1.0);
    EXPECT_EQ(std::string(Set(0).set_name), std::string(before.set_name));
    EXPECT_EQ(LogBody(), "");  // nothing listed
  }
}

TEST_F(EditorTest, AbandoningANewSetGivesItsLetterBack) {
  AddSet("FIRST", {1});
  // Auto mode is on for a new set, so 5 and 6 go into the first two cells without a cursor key.
  term.Type("Draft\r").Type("5\r6\r").Type("q").Type("y");
  Edit(EditMode::kNew);
  // The slot was taken while the draft was being edited; abandoning must free it, or the next set
  // would become C.
  EXPECT_EQ(SetCount(), 1);
  // The next new set gets the same letter.
  term.Type("Final\r").Then([&] { EXPECT_EQ(Header().substr(0, 7), " Set B:"); }).Type("x");
  Edit(EditMode::kNew);
  EXPECT_EQ(SetCount(), 2);
  EXPECT_EQ(std::string(Set(1).set_name), Padded("Final"));
}

TEST_F(EditorTest, RenameOverTheLegend) {
  AddSet("OLD NAME", {1});
  term.Type("n")
      .Then([&] {
        EXPECT_EQ(RowPart(kLegendRow, 0, 62),
                  " Enter new name (or RETURN to skip): " + std::string(24, '.') + " ");
        EXPECT_EQ(ui::CursorRow(), kLegendRow);
        // The question is 37 characters long, so the dots start in column 37.
        EXPECT_EQ(ui::CursorCol(), 37);  // on the first dot
      })
      .Type("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r")
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('A', "ABCDEFGHIJKLMNOPQRSTUVWX", "  1", 1, false));
        // The question was drawn over the legend, so both the text and its attribute must be put
        // back after the reply.
        EXPECT_EQ(RowPart(kLegendRow, 1, 75), kLegend);
        EXPECT_EQ(Attr(kLegendRow, 1), 0x34u);
      })
      .Type("N\r")  // an empty reply keeps the name
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('A', "ABCDEFGHIJKLMNOPQRSTUVWX", "  1", 1, false));
      })
      .Type("N")
      .Type("short\r")
      .Type("X");
  const int beeps = term.beeps();
  Edit(EditMode::kOld);
  EXPECT_EQ(term.beeps() - beeps, 2);  // Y and Z found no room
  // The shorter name is padded to the full 24 characters, which leaves no tail of the long name
  // behind.
  EXPECT_EQ(std::string(Set(0).set_name), Padded("short"));
}

TEST_F(EditorTest, AutoModeIsKeptAcrossCallsAndSwitchedOnForNewSets) {
  AddSet("A SET", {1});
  // The fixture resets the editor's state before each test, so auto mode starts off here.
  term.Then([&] { EXPECT_EQ(Header(), HeaderText('A', "A SET", "  1", 1, false)); })
      .Type("a")
      .Then([&] { EXPECT_EQ(Header(), HeaderText('A', "A SET", "  1", 1, true)); })
      .Type("x");
  Edit(EditMode::kOld);
  EXPECT_TRUE(editor::auto_mode());

  term.Then([&] { EXPECT_EQ(Header(), HeaderText('A', "A SET", "  1", 1, true)); })
      .Type("A")
      .Type("q")
      .Type("y");  // the flag is kept even when the edit is abandoned
  Edit(EditMode::kOld);
  // This call began with the flag on, A turned it off, and dropping the set's changes did not
  // bring it back.
  EXPECT_FALSE(editor::auto_mode());

  // The flag was off just before, so it is new mode itself that turns it on.
  term.Type("\r").Then([&] { EXPECT_EQ(Header(), HeaderText('B', "", "  0", 1, true)); }).Type("x");
  Edit(EditMode::kNew);
  EXPECT_TRUE(editor::auto_mode());
}

TEST_F(EditorTest, F1ShowsTheEditorHelpAndTheNextKeyIsIgnored) {
  InstallHelpFile();
  // F1 does something only once help has been defined, and the help file has to be in place first.
  // A result other than 0 ends the test here, as the script below counts on the help window.
  ASSERT_EQ(ui::DefineHelp({"VARNEX2.HLP", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, nullptr}), 0);
  AddSet("HELPED", {1});
  term.Key(ui::kKeyF1)
      .Then([&] {
        EXPECT_NE(ScreenText().find("The grid shows one data set"), std::string::npos)
            << ScreenText();
      })
      .Key(ui::kKeyEsc)
      .Type("5")  // the key after help is ignored: no entry begins
      .Then([&] {
        EXPECT_EQ(Header(), HeaderText('A', "HELPED", "  1", 1, false));
        EXPECT_EQ(Cell(0, 0), "         1.000");
        // Showing the help must leave the editor's own category in force, or the next F1 would
        // look up another topic.
        EXPECT_EQ(ui::CurrentHelpCategory(), 15);
      })
      .Type("x");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).set_values[0], 1.0);
}

TEST_F(EditorTest, F1WithoutHelpDoesNothing) {
  AddSet("PLAIN", {1});
  term.Key(ui::kKeyF1).Type("7\r").Type("x");
  Edit(EditMode::kOld);
  // Unlike the case where help was shown, the 7 is taken as the start of an entry.
  EXPECT_EQ(Set(0).set_values[0], 7.0);  // the key after F1 was not swallowed
}

TEST_F(EditorTest, IgnoredKeysChangeNothing) {
  AddSet("STILL", {1, 2, 3});
  // Declared outside the script because one step fills it and a later step compares with it, both
  // while Edit runs.
  std::string before;
  term.Key(ui::kKeyDown).Then([&] { before = ScreenText(); });
  // Enter belongs in this list because auto mode is off; with auto mode on it would move the
  // cursor.
  for (ui::Key key : {ui::kKeyEsc, ui::kKeyBackspace, ui::KeyForChar(' '), ui::Key{0x3C00},
                      ui::Key{0x4400}, ui::kKeyPgDn, ui::kKeyTab, ui::kKeyEnter}) {
    term.Key(key);
  }
  // A single comparison after all the keys: a failure shows that one of them changed the text, but
  // not which.
  term.Then([&] { EXPECT_EQ(ScreenText(), before); }).Type("x");
  Edit(EditMode::kOld);
  EXPECT_EQ(Set(0).value_count, 3);
  // Value 2 is the one under the cursor after the step down, so a key wrongly taken as an entry or
  // a delete would show here.
  EXPECT_EQ(Set(0).set_values[1], 2.0);
}

}  // namespace
