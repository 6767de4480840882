// The help viewer on the scripted terminal, over small help files built with the help
// compiler's layout in the test folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "tests/support/kit_fixture.h"
#include "tools/help_compiler.h"
#include "ui/help_file_layout.h"
#include "ui/help_viewer.h"
#include "ui/kit.h"

namespace {

using tools::HelpCategory;

// Runs the help viewer on a scripted terminal over small files written to the test folder. A test
// queues keys and snapshots in the order they should happen, and then Show, or an input routine
// interrupted by F1, uses them up; the checks come last, on the recorded shots, because the help
// window is gone by then. Show also verifies that help leaves the screen, the category and the
// help key as it found them. Most files go through the compiler's unchecked layout, so they can
// hold text the compiler would refuse.
const std::string kLine9(9, '\xC4');
// Each indicator is nine characters wide and filled with the border's line character, so a shorter
// one overwrites whatever the longer one left on the border.
const std::string kPgDn = "\xC4\xC4\xC4\xC4\xC4PgDn";
const std::string kPgUp = "\xC4\xC4\xC4\xC4\xC4PgUp";
const std::string kBoth = "PgUp/PgDn";

// A copy of the screen and kit state at one wait for a key. Its helpers count from the window's
// interior, which starts at screen row 4, column 9, and is 62 columns wide.
struct Shot {
  ui::Screen screen;
  int mouse_level;
  bool help_key_active;

  // Interior row i of the help window, without trailing blanks.
  std::string Line(int i) const {
    std::string text = screen.RowText(4 + i).substr(9, 62);
    // On a blank row find_last_not_of gives npos, and adding 1 makes it 0, so the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string Indicator() const { return screen.RowText(21).substr(60, 9); }
  unsigned AttrAt(int i, int col) const { return screen.AttrAt(4 + i, 9 + col); }
};

// Compares cells only; the cursor's place and visibility are checked separately where they matter.
bool SameCells(const ui::Screen& a, const ui::Screen& b) {
  for (int r = 0; r < ui::kScreenRows; ++r) {
    for (int c = 0; c < ui::kScreenCols; ++c) {
      if (!(a.cells[r][c] == b.cells[r][c])) return false;
    }
  }
  return true;
}

// Handed to DefineHelp and run for the help window, whose bottom border then shows this text.
// Offset 2 from the corner at column 8 puts it at column 10.
void OpenRoutine() { ui::PutBorderText("[Esc] to return", ui::kEdgeBottom, 2, 0x71); }

class HelpViewerTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The name is given in small letters while the file is written as VARNEX2.HLP, so the kit must
    // convert it to capitals. Of the colours, 0x70 marks a cross-reference and 0x1F the one under
    // the bar.
    ASSERT_EQ(ui::DefineHelp({"varnex2.hlp", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, OpenRoutine}), 0);
    // Something beneath the help window, to see it come back.
    ui::OpenWindow({1, 5, 24, 74, ui::kBorderHalfBlock, 0x3F, 0x30});
    ui::PrintFormatted("\n   Under the help window\n");
  }

  void WriteHelp(const std::string& bytes) { testsupport::WriteFileBytes(dir / "VARNEX2.HLP", bytes); }
  void WriteHelp(const std::vector<HelpCategory>& categories) {
    WriteHelp(tools::LayOutHelpFile(categories));
  }

  // Shows help for category n with the keys scripted so far; the script must be used up.
  void Show(int n) {
    ui::MakeHelpCategoryCurrent(n);
    ui::Screen before = ui::TheScreen();
    ui::ShowHelp();
    EXPECT_EQ(term.remaining(), 0u);
    EXPECT_TRUE(SameCells(before, ui::TheScreen())) << ScreenText();
    EXPECT_EQ(ui::CurrentHelpCategory(), n);
    EXPECT_TRUE(ui::HelpKeyActive());
  }

  // At the next wait: records the screen and the kit's state.
  testsupport::ScriptedTerminal& Snap() {
    return term.Then([this] {
      shots.push_back({ui::TheScreen(), ui::MouseSupport(), ui::HelpKeyActive()});
    });
  }

  std::vector<Shot> shots;
};

// Three shots are taken: the menu with the bar on the second item, the help window over it, and
// the menu again. The first and last must match cell for cell, and the final Enter must still
// choose item 2.
TEST_F(HelpViewerTest, F1InAMenuShowsTheBarredItemsCategoryAndNeverReachesTheMenu) {
  WriteHelp({{1, "Input", {"Input help"}},
             {2, "Summary", {"Summary page one", "second line", "*P", "Summary page two"}}});
  ui::BeginMenu();
  ui::AddMenuItem(5, 18, "I = Input a data set.", 'I', 1, 1);
  ui::AddMenuItem(6, 18, "S = Summary statistics (Mean,SD,SEM).", 'S', 2, 2);
  ui::EndMenu(1, ui::kMenuDown, 0x30, 0x30, 0x30, 0x03);
  term.Key(ui::kKeyDown);
  Snap().Key(ui::kKeyF1);
  Snap().Key(ui::kKeyEsc);
  Snap().Key(ui::kKeyEnter);
  EXPECT_EQ(ui::RunMenu(), 2);  // neither F1 nor the Esc that closed help reached the menu
  ASSERT_EQ(shots.size(), 3u);

  const Shot& help = shots[1];
  // The top border is 1 + 27 + 8 + 27 + 1 = 64 characters, columns 8 to 71, so the title begins at
  // column 36.
  EXPECT_EQ(help.screen.RowText(3).substr(8, 64),
            "\xDA" + std::string(27, '\xC4') + "[ Help ]" + std::string(27, '\xC4') + "\xBF");
  EXPECT_EQ(help.screen.AttrAt(3, 36), 0x71u);
  EXPECT_EQ(help.screen.RowText(21).substr(8, 18), "\xC0\xC4[Esc] to return\xC4");
  EXPECT_EQ(help.screen.AttrAt(21, 10), 0x71u);
  EXPECT_EQ(help.screen.RowText(12)[8], '\xB3');
  EXPECT_EQ(help.screen.RowText(12)[71], '\xB3');
  EXPECT_EQ(help.Line(0), "Summary page one");
  EXPECT_EQ(help.Line(1), "second line");
  EXPECT_EQ(help.AttrAt(0, 0), 0x71u);
  // Row 16, column 61 is the last interior cell, which shows that the whole window is filled with
  // the text colour.
  EXPECT_EQ(help.AttrAt(16, 61), 0x71u);
  EXPECT_EQ(help.Indicator(), kPgDn);
  EXPECT_EQ(help.screen.AttrAt(21, 60), 0x71u);
  EXPECT_FALSE(help.screen.cursor_visible);
  EXPECT_FALSE(help.help_key_active);

  EXPECT_TRUE(SameCells(shots[0].screen, shots[2].screen));
  EXPECT_EQ(ui::CurrentHelpCategory(), 2);
  EXPECT_TRUE(ui::HelpKeyActive());
}

// Category 2 lies behind another that has a page marker of its own, so counting from the start of
// the file would show wrong pages. Keys without a meaning, and PgUp or PgDn with no page to go to,
// leave the page as it is.
TEST_F(HelpViewerTest, PagesTurnByCountingPageMarkersFromTheCategoryStart) {
  WriteHelp({{1, "Other", {"not this", "*P", "nor this"}},
             {2, "Three", {"one", "one b", "*P", "two", "*P", "three"}},
             {3, "Single", {"alone"}},
             {4, "Empty end", {"only", "*p"}}});
  struct Step {
    ui::Key key;  // 0: none (the first page)
    std::string first, second, indicator;
  };
  struct Case {
    int category;
    std::vector<Step> steps;
  };
  const ui::Key F1 = ui::kKeyF1, Up = ui::kKeyPgUp, Dn = ui::kKeyPgDn;
  const std::vector<Case> cases = {
      {2, {{0, "one", "one b", kPgDn}, {Up, "one", "one b", kPgDn}, {Dn, "two", "", kBoth},
           {'q', "two", "", kBoth}, {F1, "two", "", kBoth}, {Dn, "three", "", kPgUp},
           {Dn, "three", "", kPgUp}, {Up, "two", "", kBoth}, {Up, "one", "one b", kPgDn}}},
      {3, {{0, "alone", "", kLine9}, {Dn, "alone", "", kLine9}, {Up, "alone", "", kLine9}}},
      // A page marker right before the end: an empty last page.
      {4, {{0, "only", "", kPgDn}, {Dn, "", "", kPgUp}, {Dn, "", "", kPgUp}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(c.category));
    shots.clear();
    for (const Step& s : c.steps) {
      // The first step has no key because its shot shows the page that appears on opening. This
      // keeps the shots in step with the list.
      if (s.key) term.Key(s.key);
      Snap();
    }
    term.Key(ui::kKeyEsc);
    Show(c.category);
    ASSERT_EQ(shots.size(), c.steps.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(shots[i].Line(0), c.steps[i].first);
      EXPECT_EQ(shots[i].Line(1), c.steps[i].second);
      // Row 2 stays empty on these pages, so neither a page marker nor an end marker is ever
      // printed as text.
      EXPECT_EQ(shots[i].Line(2), "");
      EXPECT_EQ(shots[i].Indicator(), c.steps[i].indicator);
    }
  }
}

TEST_F(HelpViewerTest, ALastLineWithoutLineEndEndsTheCategoryUnshown) {
  std::string bytes = tools::LayOutHelpFile({{1, "Cut", {"first", "second"}}});
  // Cuts off six bytes, the line end of "second" and the whole end marker. A line counts only when
  // its line end is found, so "second" is not shown and there is no further page to turn to.
  bytes.resize(bytes.size() - std::string("\r\n*E\r\n").size());  // ends in "second"
  WriteHelp(bytes);
  Snap().Key(ui::kKeyPgDn);
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].Line(0), "first");
  EXPECT_EQ(shots[0].Line(1), "");
  EXPECT_EQ(shots[0].Indicator(), kLine9);
  EXPECT_EQ(shots[1].Line(0), "first");
}

TEST_F(HelpViewerTest, TheFirstOfTwoNumbersWinsAndARecordAfterTheEndRecordIsNeverFound) {
  std::string bytes = tools::LayOutHelpFile(
      {{1, "First", {"first one"}}, {1, "Second", {"second one"}}, {5, "Late", {"late"}}});
  // Put the end record before the third record.
  constexpr int kRecord = ui::kHelpRecordBytes;
  // Records have equal size, so swapping two of them moves no text and their offsets stay valid.
  // Category 5 then lies behind the end record, where the search must not reach it.
  std::string third = bytes.substr(ui::HelpRecordAt(2), kRecord);
  std::string end = bytes.substr(ui::HelpRecordAt(3), kRecord);
  bytes.replace(ui::HelpRecordAt(2), kRecord, end);
  bytes.replace(ui::HelpRecordAt(3), kRecord, third);
  WriteHelp(bytes);

  Snap().Key(ui::kKeyEsc);
  Show(1);
  // The message is closed by an ordinary key; Esc is not needed.
  Snap().Type("x");
  Show(5);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].Line(0), "first one");
  EXPECT_EQ(shots[1].Line(0), "Help category not found:  5");
  EXPECT_EQ(shots[1].Line(1), "Press a key to continue.");
}

TEST_F(HelpViewerTest, CrossReferencesAreAMenuThatLeadsToOtherCategories) {
  WriteHelp({{1, "Start", {"See ^Alpha^ and ^Beta^.", "x ^^ y ^Beta^", "*P", "start two"}},
             {2, "Alpha", {"Alpha text", "*P", "Alpha two"}},
             {3, "beta", {"Beta text"}}});
  // Right moves the bar from "Alpha" to "Beta", the letter changes nothing, and Enter follows the
  // reference.
  Snap().Key(ui::kKeyRight);
  Snap().Type("b").Key(ui::kKeyEnter);  // a letter chooses nothing
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 3u);
  const Shot& page = shots[0];
  EXPECT_EQ(page.Line(0), "See Alpha and Beta.");
  EXPECT_EQ(page.Line(1), "x ^ y Beta");
  EXPECT_EQ(page.AttrAt(0, 0), 0x71u);
  // Columns count shown characters, not bytes: "See " puts "Alpha" at columns 4 to 8, and "Beta"
  // starts at 14.
  EXPECT_EQ(page.AttrAt(0, 4), 0x1Fu);  // the bar starts on the first cross-reference
  EXPECT_EQ(page.AttrAt(0, 8), 0x1Fu);
  EXPECT_EQ(page.AttrAt(0, 9), 0x71u);
  EXPECT_EQ(page.AttrAt(0, 14), 0x70u);
  EXPECT_EQ(page.AttrAt(1, 6), 0x70u);  // the column counts "^^" as the one caret shown
  EXPECT_EQ(page.AttrAt(1, 5), 0x71u);
  EXPECT_EQ(page.Indicator(), kPgDn);
  EXPECT_EQ(shots[1].AttrAt(0, 4), 0x70u);
  EXPECT_EQ(shots[1].AttrAt(0, 14), 0x1Fu);
  // "Beta" found as "beta": its first page, the window cleared first.
  EXPECT_EQ(shots[2].Line(0), "Beta text");
  EXPECT_EQ(shots[2].Line(1), "");
  EXPECT_EQ(shots[2].Indicator(), kLine9);

  // Pages of the category reached are counted from its own start.
  shots.clear();
  // The bar starts on "Alpha", so Enter alone follows it. PgDn must then reach Alpha's own second
  // page, not the "start two" of the category left behind.
  term.Key(ui::kKeyEnter);
  Snap().Key(ui::kKeyPgDn);
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].Line(0), "Alpha text");
  EXPECT_EQ(shots[0].Indicator(), kPgDn);
  EXPECT_EQ(shots[1].Line(0), "Alpha two");
  EXPECT_EQ(shots[1].Indicator(), kPgUp);
}

// The caret after "here" has no partner on its line, so that word stays in the text colour. On the
// next line the text from the line's start up to its first caret, "Target", becomes the reference.
// The compiler refuses such a source.
TEST_F(HelpViewerTest, ACrossReferenceLeftOpenIsClosedByALaterLinesFirstCaret) {
  WriteHelp({{1, "Start", {"Open ^here", "Target^ rest"}}, {2, "Target", {"Arrived"}}});
  Snap().Key(ui::kKeyEnter);
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].Line(0), "Open here");
  EXPECT_EQ(shots[0].Line(1), "Target rest");
  EXPECT_EQ(shots[0].AttrAt(0, 5), 0x71u);
  EXPECT_EQ(shots[0].AttrAt(1, 0), 0x1Fu);
  EXPECT_EQ(shots[0].AttrAt(1, 6), 0x71u);
  EXPECT_EQ(shots[1].Line(0), "Arrived");
}

TEST_F(HelpViewerTest, EscPgUpAndPgDnActAtOnceWithCrossReferencesOnThePage) {
  WriteHelp({{1, "Start", {"^Start^ one", "*P", "^Start^ two", "*P", "^Start^ three"}}});
  // This key has no shot of its own. It is used up before the first snapshot, which therefore also
  // proves that PgUp on the first page changes nothing.
  term.Key(ui::kKeyPgUp);  // no earlier page: the menu goes on
  Snap().Key(ui::kKeyPgDn);
  Snap().Key(ui::kKeyPgDn);
  Snap().Key(ui::kKeyPgDn);  // no later page: the menu goes on
  Snap().Key(ui::kKeyPgUp);
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 5u);
  // The third and fourth shots are equal because PgDn on the last page stays there. The bar stands
  // on the page's first reference each time.
  const std::vector<std::string> lines = {"Start one", "Start two", "Start three",
                                          "Start three", "Start two"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(shots[i].Line(0), lines[i]) << i;
    EXPECT_EQ(shots[i].AttrAt(0, 0), 0x1Fu) << i;
  }
  // The keys pushed back for the page loop are gone: the next key is the user's.
  term.Type("z");
  EXPECT_EQ(ui::GetKey(), 'z');
}

// The failures differ in their text but share one ending: a key closes the window, and Show finds
// the old screen again. The last case is a success and marks the limit of the index check.
TEST_F(HelpViewerTest, EveryFailureIsToldAndTheWindowClosesAfterAKey) {
  struct Case {
    std::string bytes;  // "" for no file
    int category;
    std::string first, second, third;
  };
  const std::string good = tools::LayOutHelpFile({{2, "Two", {"two"}}});
  std::string no_index = good;
  // Byte 1 is the letter of the "*I" marker. A wrong letter makes the whole index unusable, though
  // the record for category 2 is intact; a small "i" is accepted.
  no_index[1] = 'X';
  std::string lower_index = good;
  lower_index[1] = 'i';
  const std::vector<Case> cases = {
      {"", 2, "Help file not found:  VARNEX2.HLP",
       "Tried ./VARNEX2.HLP and " VARNEX_DATA_DIR "/VARNEX2.HLP.", "Press a key to continue."},
      {good, 0, "No help category defined.", "Press a key to continue.", ""},
      {no_index, 2, "Help category not found:  2", "Press a key to continue.", ""},
      {good, 9, "Help category not found:  9", "Press a key to continue.", ""},
      {lower_index, 2, "two", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // The file of the previous case has to go first, or the case without a file would find it.
    std::filesystem::remove(dir / "VARNEX2.HLP");
    if (!c.bytes.empty()) WriteHelp(c.bytes);
    shots.clear();
    Snap().Key(ui::kKeyEsc);
    Show(c.category);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].Line(0), c.first);
    EXPECT_EQ(shots[0].Line(1), c.second);
    EXPECT_EQ(shots[0].Line(2), c.third);
    EXPECT_EQ(shots[0].AttrAt(0, 0), 0x71u);
  }
}

// The message is printed below the page's text without clearing it. After a key the category
// starts again at its first page, with the message gone and the bar back on the reference at
// column 3.
TEST_F(HelpViewerTest, AnUnknownCrossReferenceIsToldThenTheFirstPageComesBack) {
  WriteHelp({{1, "Start", {"Go ^Nowhere^", "*P", "start two"}}});
  Snap().Key(ui::kKeyEnter);
  Snap().Type("k");
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[1].Line(0), "Go Nowhere");
  EXPECT_EQ(shots[1].Line(1), "Help category not found:  Nowhere");
  EXPECT_EQ(shots[1].Line(2), "Press a key to continue.");
  EXPECT_EQ(shots[2].Line(0), "Go Nowhere");
  EXPECT_EQ(shots[2].Line(1), "");
  EXPECT_EQ(shots[2].AttrAt(0, 3), 0x1Fu);
  EXPECT_EQ(shots[2].Indicator(), kPgDn);
}

TEST_F(HelpViewerTest, TextGoesThroughTheKitsOutputSoCarriageReturnAndWrapWork) {
  // A carriage return inside a line goes back to column 0, so X replaces the a. The 62nd w fills
  // the row and wraps, and the line's own end then moves one row further. The compiler's limit of
  // 61 shown characters keeps its files clear of this.
  WriteHelp({{1, "Text", {"abc\rX", std::string(62, 'w'), "after"}}});
  Snap().Key(ui::kKeyEsc);
  Show(1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].Line(0), "Xbc");
  EXPECT_EQ(shots[0].Line(1), std::string(62, 'w'));
  EXPECT_EQ(shots[0].Line(2), "");  // the 62nd character filled the row: one empty row
  EXPECT_EQ(shots[0].Line(3), "after");
}

// F1 is pressed in the middle of a line; "ab" typed before it and "c" after it must end up as one
// entry of three characters. Inside help the mouse level drops to 1 and the help key is off, and
// both must be restored afterwards.
TEST_F(HelpViewerTest, TheInterruptedLineInputGoesOnUndisturbed) {
  WriteHelp({{7, "Seven", {"seven"}}});
  ui::SetHelpCategory(7);
  term.set_mouse(true);
  ui::SetMouseSupport(3);
  ui::PlaceCursor(10, 2);
  ui::PrintFormatted("Name? ");
  char line[20];
  term.Type("ab").Key(ui::kKeyF1);
  Snap().Key(ui::kKeyF1).Key(ui::kKeyEsc);  // F1 inside help is an ordinary, ignored key
  term.Type("c\r");
  EXPECT_EQ(ui::ReadLine(line, sizeof line), 3);
  EXPECT_STREQ(line, "abc");
  // The window's interior begins at screen row 2, column 6, so window row 10 is screen row 12 and
  // the prompt stands two columns in.
  EXPECT_EQ(RowPart(12, 6, 12), "  Name? abc ");
  EXPECT_EQ(ui::CursorRow(), 11);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].Line(0), "seven");
  EXPECT_EQ(shots[0].mouse_level, 1);
  EXPECT_FALSE(shots[0].help_key_active);
  EXPECT_EQ(ui::MouseSupport(), 3);
  EXPECT_EQ(ui::CurrentHelpCategory(), 7);
  EXPECT_TRUE(ui::HelpKeyActive());
}

// After help the cursor is shown or hidden exactly as the interrupted input had it.
TEST_F(HelpViewerTest, TheCursorComesBackAsItWas) {
  WriteHelp({{7, "Seven", {"seven"}}});
  ui::SetHelpCategory(7);
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    shown ? ui::ShowCursor() : ui::HideCursor();
    // Both start with the value that would fail, so a snapshot that never ran cannot pass for a
    // correct one.
    bool in_help = true, after = !shown;
    term.Key(ui::kKeyF1);
    term.Then([&] { in_help = ui::TheScreen().cursor_visible; }).Key(ui::kKeyEsc);
    term.Then([&] { after = ui::TheScreen().cursor_visible; }).Type("\r");
    char line[8];
    ui::ReadLine(line, sizeof line);
    EXPECT_FALSE(in_help);
    EXPECT_EQ(after, shown);
    EXPECT_EQ(ui::CursorShown(), shown);
  }
}

// The interrupted input's own key handlers (here an Esc that cancels a prompt) neither act
// inside help nor are lost to the viewer's handlers for the same key; the viewer's
// handlers are gone once help closes.
TEST_F(HelpViewerTest, KeyHandlersOfTheInterruptedInputWaitOutsideHelp) {
  // The two pages take different ways through the viewer: without references it waits for a key
  // itself, with them it runs a menu. The handler has to be kept out of both.
  const std::vector<std::string> pages[] = {{"no references here"}, {"See ^Seven^ again"}};
  for (const std::vector<std::string>& page : pages) {
    SCOPED_TRACE(page[0]);
    WriteHelp({{7, "Seven", page}});
    ui::SetHelpCategory(7);
    int cancels = 0;
    // The handler counts its calls and pushes an Enter, which ends the line with the two
    // characters typed so far. The first Esc closes help and must leave the count at 0; the second
    // reaches the prompt and makes it 1.
    ui::InstallKeyHandler(ui::kKeyEsc, [&cancels] {
      ++cancels;
      ui::PushKey(ui::kKeyEnter);
    });
    term.Type("ab").Key(ui::kKeyF1);
    Snap().Key(ui::kKeyEsc);  // leaves help
    term.Then([&] { EXPECT_EQ(cancels, 0); }).Key(ui::kKeyEsc);  // cancels the line
    char line[8];
    EXPECT_EQ(ui::ReadLine(line, sizeof line), 2);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(term.remaining(), 0u);
    // The handler refers to this round's local cancels, so it must be removed before the round
    // ends.
    ui::RemoveKeyHandler(ui::kKeyEsc);
    // Nothing of the viewer is left: PgDn is an ordinary key again.
    term.Key(ui::kKeyPgDn);
    EXPECT_EQ(ui::GetKey(), ui::kKeyPgDn);
  }
}

TEST_F(HelpViewerTest, TheRightButtonLeavesHelpWhenTheMouseIsOn) {
  WriteHelp({{7, "Seven", {"See ^Seven^"}}});
  term.set_mouse(true);
  ui::SetMouseSupport(3);
  // The script holds no Esc, so the click alone has to close help for Show to return normally.
  term.Click(10, 10, 3);
  Show(7);
  EXPECT_EQ(ui::MouseSupport(), 3);
}

}  // namespace

// The shipped help file over the program's own main menu.
class ShippedHelpTest : public testsupport::KitTest {};

TEST_F(ShippedHelpTest, F1OnTheMainMenuShowsTheBarredItemsHelpAndTheBarStays) {
  InstallHelpFile();
  ASSERT_EQ(ui::DefineHelp({"VARNEX2.HLP", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, OpenRoutine}), 0);
  std::vector<Shot> shots;
  auto snap = [&] { shots.push_back({ui::TheScreen(), ui::MouseSupport(), ui::HelpKeyActive()}); };
  ui::OpenWindow({0, 0, 24, 80, ui::kBorderNone, 0x3F, 0x3F});
  term.Key(ui::kKeyDown).Key(ui::kKeyDown);  // the bar on "T = t-test between two data sets."
  term.Then(snap).Key(ui::kKeyF1);
  term.Then(snap).Key(ui::kKeyPgDn);
  term.Then(snap).Key(ui::kKeyEsc);
  // The last shot is taken before "x" is delivered, so it shows the menu just after help closed.
  // The "x" then ends the menu, which would otherwise go on waiting for keys.
  term.Then(snap).Type("x");
  app::run_main_menu();
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[1].Line(0).substr(0, 20), "The t-test compares ");
  EXPECT_EQ(shots[1].Indicator(), kPgDn);
  EXPECT_EQ(shots[2].Line(0), "Example: A = 4, 5, 6 and B = 7, 8, 9.");
  // PgUp without PgDn means that this second page is the category's last.
  EXPECT_EQ(shots[2].Indicator(), kPgUp);
  // The comparison covers the whole menu, so a bar that had moved while help was open would show
  // up here.
  EXPECT_TRUE(SameCells(shots[0].screen, shots[3].screen));
  EXPECT_EQ(shots[3].screen.RowText(10).substr(24, 8), "T = t-te");
  EXPECT_EQ(shots[3].screen.AttrAt(10, 24), 0x03u);  // the bar
  EXPECT_EQ(app::last_menu_choice(), 10);
}
