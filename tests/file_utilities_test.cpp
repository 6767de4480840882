// The utilities menu (main-menu item U) on the scripted terminal: the window, Read, Write,
// Copy, Delete, Print and Start, with picked and typed names.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/file_utilities.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using workspace::TheWorkspace;

// Set names have a fixed width in data files and in the workspace, so expected text needs the same
// padding. A longer name would be cut.
std::string Pad(const std::string& name) {
  std::string padded = name;
  padded.resize(workspace::kNameLength, ' ');
  return padded;
}

// A complete data file: the number of sets, then for the set its padded name, its N and its
// values. The six decimals match what Write produces, so a set that is read and written back can
// be compared byte for byte.
const std::string kOneSet = "1\n" + Pad("from file") + "\n2\n7.250000\n8.000000\n";

class FileUtilitiesTest : public testsupport::KitTest {
 protected:
  // Runs the utilities once; the script must hold every key it needs and no wait may be
  // left over (a key wait after the operation would run out of script).
  void Run() {
    EXPECT_NO_THROW(workspace::file_utilities());
    EXPECT_EQ(ui::WindowDepth(), 0);
    EXPECT_EQ(term.remaining(), 0u);
  }
  // Fills the workspace with recognisable contents. Later checks for five sets, or for a third
  // value of 3, show whether an operation left it alone.
  void FiveSets() {
    for (const char* name : {"a", "b", "c", "d", "e"}) AddSet(name, {1, 2, 3});
  }
  // The screen at the next wait, kept in screen_.
  testsupport::ScriptedTerminal& Snapshot() {
    // Each snapshot overwrites the one before, so after Run screen_ holds the last one taken. It
    // returns the terminal so that the keys for that wait can be chained on.
    return term.Then([this] { screen_ = ScreenText(); });
  }
  std::string screen_;
};

TEST_F(FileUtilitiesTest, TheMenuWindowAndEscAsExit) {
  unsigned bar = 0, letter = 0, text = 0, title = 0, shadow = 0;
  // Both callbacks run at the menu's first wait, before Esc is read and the window closes.
  Snapshot().Then([&] {
    bar = Attr(5, 11);
    letter = Attr(7, 11);
    text = Attr(7, 13);
    title = Attr(2, 15);
    shadow = Attr(21, 12);
  });
  term.Key(ui::kKeyEsc);
  Run();
  auto row = [&](int r, int c, int n) { return screen_.substr(r * 81 + c, n); };
  EXPECT_EQ(row(2, 8, 1), "\xC9");
  EXPECT_EQ(row(20, 51, 1), "\xBC");
  EXPECT_EQ(row(2, 15, 30), "[ VARNEX Data file Utilities ]");
  const std::pair<int, const char*> items[] = {
      {5, "R = Read data file"},      {7, "W = Write data file"},
      {9, "C = Copy a file"},         {11, "D = Delete a file"},
      {13, "P = Print output (results) file."}, {15, "S = Start a new output file."},
      {18, "X = Exit to main menu"},
  };
  for (const auto& [r, item] : items) EXPECT_EQ(row(r, 11, std::strlen(item)), item);
  // The bar opens on the first item at row 5. Row 7 is not selected, so it shows the plain
  // colours, with the item's letter set off from its text.
  EXPECT_EQ(bar, 0x0Fu);
  EXPECT_EQ(letter, 0x2Eu);
  EXPECT_EQ(text, 0x2Fu);
  EXPECT_EQ(title, 0x0Fu);
  EXPECT_EQ(shadow, 0x08u);
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(FileUtilitiesTest, ReadAPickedFileReplacesTheWorkspaceWithoutAKeyWait) {
  FiveSets();
  WriteFileBytes(dir / "SMALL.VDS", kOneSet);
  OpenLog();
  // SMALL.VDS is the only match, so Enter picks it.
  term.Type("r").Key(ui::kKeyEnter);
  Run();
  const workspace::Workspace& ws = TheWorkspace();
  EXPECT_EQ(ws.set_count, 1);
  EXPECT_EQ(std::string(ws.sets[0].set_name), Pad("from file"));
  EXPECT_EQ(ws.sets[0].set_values[0], 7.25);
  // This slot held 3 in the old set A. The new set has two values, so the zero shows that the old
  // third value was cleared.
  EXPECT_EQ(ws.sets[0].set_values[2], 0.0);
  EXPECT_EQ(ws.sets[1].value_count, 0);
  EXPECT_NE(CloseLogAndRead().find("\n\nData set A: " + Pad("from file") + "  N=  2\n\r"),
            std::string::npos);
}

TEST_F(FileUtilitiesTest, ATypedNameAfterEscGetsTheNameRule) {
  WriteFileBytes(dir / "SAMPLE.VDS", kOneSet);
  WriteFileBytes(dir / "OTHER.VDS", "0\n");
  // The typed name is put in upper case and its extension replaced, giving SAMPLE.VDS. OTHER.VDS
  // holds no sets, so opening it by mistake would leave the count at 0.
  term.Type("R").Key(ui::kKeyEsc).Type("sample.txt\r");
  Run();
  EXPECT_EQ(TheWorkspace().set_count, 1);
  EXPECT_EQ(TheWorkspace().sets[0].set_values[1], 8.0);
}

TEST_F(FileUtilitiesTest, ATypedPathKeepsItsFoldersAsTyped) {
  fs::create_directory(dir / "Sub");
  WriteFileBytes(dir / "Sub" / "DATA.VDS", kOneSet);
  // Only the last part of the path becomes DATA.VDS. The folder keeps its mixed case.
  term.Type("r").Type("Sub/data\r");  // nothing matches here: the picker does not open
  Run();
  EXPECT_EQ(TheWorkspace().set_count, 1);
}

TEST_F(FileUtilitiesTest, AnEmptyNameEndsTheOperationSilently) {
  FiveSets();
  WriteFileBytes(dir / "A.VDS", kOneSet);
  const char* operations[] = {"r", "w", "c", "d"};
  for (const char* op : operations) {
    // A.VDS makes the picker open, so Esc is needed to reach the typed name. For a copy, an empty
    // source name ends the operation before a destination is asked for.
    term.Type(op).Key(ui::kKeyEsc).Type("\r");
    Run();
    EXPECT_EQ(TheWorkspace().set_count, 5) << op;
    EXPECT_EQ(ReadFileBytes(dir / "A.VDS"), kOneSet) << op;
  }
  EXPECT_EQ(term.beeps(), 0);
}

// "." or "dir/" would give the hidden name ".VDS" under the name rule.
TEST_F(FileUtilitiesTest, ANameWithNothingBeforeItsDotNamesNoFile) {
  FiveSets();
  for (const char* typed : {".", "sub/", ".hidden"}) {
    SCOPED_TRACE(typed);
    term.Type("w").Key(ui::kKeyEsc).Type(std::string(typed) + "\r");
    // Taken while the message waits for a key; the space then dismisses it.
    Snapshot().Type(" ");
    Run();
    EXPECT_NE(screen_.find(" it names no file."), std::string::npos) << screen_;
  }
  // One beep for each of the three refused names.
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_TRUE(fs::is_empty(dir)) << "a hidden .VDS was written";
}

TEST_F(FileUtilitiesTest, AFileThatCannotBeOpenedIsReported) {
  FiveSets();
  Snapshot().Type("r").Type("nothere\r");
  // Replaces the snapshot taken at the menu with the one showing the message.
  Snapshot().Type(" ");
  Run();
  EXPECT_NE(screen_.find(" Cannot open file NOTHERE.VDS!"), std::string::npos) << screen_;
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(TheWorkspace().set_count, 5);
}

TEST_F(FileUtilitiesTest, AMalformedFileIsRefusedAndTheWorkspaceKept) {
  FiveSets();
  // The file stops after its N of 250. The reason shown is still the range of N, so the count is
  // checked before any value is read.
  WriteFileBytes(dir / "BAD.VDS", "1\n" + Pad("x") + "\n250\n");
  OpenLog();
  term.Type("r").Key(ui::kKeyEnter);
  Snapshot().Type(" ");
  Run();
  EXPECT_NE(screen_.find(" Reading file "), std::string::npos) << screen_;
  EXPECT_NE(screen_.find(" Cannot read file "), std::string::npos);
  EXPECT_NE(screen_.find(" set A: N is outside 0 to 200."), std::string::npos);
  EXPECT_NE(screen_.find(" The data sets are unchanged."), std::string::npos);
  EXPECT_EQ(term.beeps(), 1);
  const workspace::Workspace& ws = TheWorkspace();
  EXPECT_EQ(ws.set_count, 5);
  // The third value of each set is compared as well, because a count of 5 alone would not show a
  // partly overwritten workspace.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ws.sets[i].set_values[2], 3.0) << i;
  // A refused read must leave no data set entry in the log.
  EXPECT_EQ(CloseLogAndRead().find("Data set"), std::string::npos);
}

TEST_F(FileUtilitiesTest, WriteATypedNameAndOverwriteAPickedFile) {
  AddSet("kept", {1.5, 2});
  OpenLog();
  // No data file exists yet, so the name is typed straight away, and out.dat becomes OUT.VDS.
  Snapshot().Type("w").Type("out.dat\r");
  Run();
  const std::string expected = "1\n" + Pad("kept") + "\n2\n1.500000\n2.000000\n";
  EXPECT_EQ(ReadFileBytes(dir / "OUT.VDS"), expected);

  WriteFileBytes(dir / "OUT.VDS", "old contents\n");
  term.Type("w").Key(ui::kKeyEnter);  // picked, and replaced without a question
  Run();
  EXPECT_EQ(ReadFileBytes(dir / "OUT.VDS"), expected);
  std::string log = CloseLogAndRead();
  // Writing also lists the set in the results log, in the same number format as the file.
  EXPECT_NE(log.find("\nSet A     " + Pad("kept") + "\nN = 2\n1.500000\n2.000000\n"),
            std::string::npos)
      << log;
}

TEST_F(FileUtilitiesTest, CopyToATypedNameAndOntoItself) {
  WriteFileBytes(dir / "A.VDS", kOneSet);
  std::string asked;
  term.Type("c").Key(ui::kKeyEnter);  // the source, picked
  // Captured while the second picker waits, with the destination prompt already on the screen. Esc
  // then leaves that picker for a typed name.
  term.Then([&] { asked = ScreenText(); }).Key(ui::kKeyEsc).Type("copy\r");
  Run();
  EXPECT_EQ(ReadFileBytes(dir / "COPY.VDS"), kOneSet);
  EXPECT_NE(asked.find(" File to copy to? "), std::string::npos) << asked;

  // A.VDS sorts before COPY.VDS, so Enter picks it both times. The contents must survive: opening
  // the destination for writing before the source was read would empty the file.
  term.Type("c").Key(ui::kKeyEnter).Key(ui::kKeyEnter);  // A.VDS onto A.VDS
  Run();
  EXPECT_EQ(ReadFileBytes(dir / "A.VDS"), kOneSet);
  EXPECT_EQ(term.beeps(), 0);
}

// A picked file's full path is longer than the rest of the prompt's row: it is shown
// shortened at the left, on that row, and the next prompt follows on the next row.
TEST_F(FileUtilitiesTest, APickedPathIsShortenedToTheWindow) {
  const std::string name = "A_RATHER_LONG_NAME_FOR_A_DATA_FILE.VDS";
  WriteFileBytes(dir / name, kOneSet);
  // The name alone has 38 characters, and the test means nothing unless the full path is too long
  // for the row.
  ASSERT_GT((dir / name).string().size(), 40u);
  std::string from_row, to_row;
  term.Type("c").Key(ui::kKeyEnter).Then([&] {
    from_row = RowPart(7, 9, 42);
    to_row = RowPart(8, 9, 42);
  });
  term.Key(ui::kKeyEsc).Type("\r");  // no destination: the copy ends
  Run();
  const std::string path = (dir / name).string();
  // The row is 42 columns wide. The prompt takes 20, the dots 3 and the closing blank 1, which
  // leaves 18 for the end of the path.
  EXPECT_EQ(from_row, " File to copy from? ..." + path.substr(path.size() - 18) + " ");
  EXPECT_EQ(to_row.substr(0, 18), " File to copy to? ");
}

// A FIFO or a folder under a data file's name is refused at once: opening a FIFO to read
// would wait for a writer for ever.
TEST_F(FileUtilitiesTest, ReadingOrCopyingWhatIsNotARegularFileIsRefused) {
  ASSERT_EQ(mkfifo("PIPE.VDS", 0644), 0);
  fs::create_directory(dir / "FOLDER.VDS");
  FiveSets();
  struct Case {
    const char* keys;  // no regular file matches, so the picker does not open
    const char* message;
    const char* reason;
  };
  // The copy case also types a destination, because that is asked for before the source is opened.
  const Case cases[] = {
      {"rpipe\r", " Cannot open file PIPE.VDS:", " it is a FIFO (a named pipe)."},
      {"cpipe\rcopy\r", " Cannot open file PIPE.VDS:", " it is a FIFO (a named pipe)."},
      {"rfolder\r", " Cannot open file FOLDER.VDS:", " it is a folder."},
  };
  for (const Case& c : cases) {
    Snapshot().Type(c.keys);
    Snapshot().Type(" ");
    Run();
    EXPECT_NE(screen_.find(c.message), std::string::npos) << screen_;
    EXPECT_NE(screen_.find(c.reason), std::string::npos);
  }
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_EQ(TheWorkspace().set_count, 5);
  // A refused source must not leave an empty destination behind.
  EXPECT_FALSE(fs::exists(dir / "COPY.VDS"));
  EXPECT_TRUE(fs::is_fifo(dir / "PIPE.VDS"));
}

// Files from other systems are often named in lower case: a typed name whose upper-case
// form does not exist reads the one file that has it in another case. What is written
// keeps the upper-case name.
TEST_F(FileUtilitiesTest, ATypedNameFindsItsFileInAnyCase) {
  WriteFileBytes(dir / "lower.vds", kOneSet);
  OpenLog();
  // The picker ignores case and so lists lower.vds. Esc leaves it to test the typed name, which
  // becomes LOWER.VDS and has no exact match.
  term.Type("r").Key(ui::kKeyEsc).Type("lower\r");
  Run();
  EXPECT_EQ(TheWorkspace().set_count, 1);
  EXPECT_NE(CloseLogAndRead().find("Data set A: " + Pad("from file")), std::string::npos);

  // Two pickers open here, one for each name, so each typed name has its own Esc.
  term.Type("c").Key(ui::kKeyEsc).Type("lower.dat\r").Key(ui::kKeyEsc).Type("copy\r");
  Run();
  EXPECT_EQ(ReadFileBytes(dir / "COPY.VDS"), kOneSet);

  term.Type("w").Key(ui::kKeyEsc).Type("lower\r");
  Run();
  // The workspace still holds the set read at the start, so the new upper-case file has the same
  // bytes. The lower-case file stays beside it.
  EXPECT_EQ(ReadFileBytes(dir / "LOWER.VDS"), kOneSet);
  EXPECT_EQ(ReadFileBytes(dir / "lower.vds"), kOneSet);
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(FileUtilitiesTest, TwoFilesMatchingInAnyCaseAreNeitherOpened) {
  WriteFileBytes(dir / "lower.vds", kOneSet);
  // This needs a file system that tells upper from lower case. Elsewhere the second write would
  // replace the first file and leave only one match.
  WriteFileBytes(dir / "Lower.Vds", kOneSet);
  FiveSets();
  for (const char* op : {"r", "c"}) {
    // For a copy, an ambiguous source is refused before the destination is asked for, so the
    // script types no second name. A missing file or a FIFO is reported only after both names.
    Snapshot().Type(op).Key(ui::kKeyEsc).Type("lower\r");
    Snapshot().Type(" ");
    Run();
    EXPECT_NE(screen_.find(" Cannot open file LOWER.VDS:"), std::string::npos) << op << screen_;
    EXPECT_NE(screen_.find(" 2 files match it in upper or lower case."), std::string::npos);
  }
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_EQ(TheWorkspace().set_count, 5);
  EXPECT_FALSE(fs::exists(dir / "COPY.VDS"));
}

TEST_F(FileUtilitiesTest, CopyFromAMissingFileIsReported) {
  term.Type("c").Type("none\r").Type("copy\r");
  Snapshot().Type(" ");
  Run();
  EXPECT_NE(screen_.find(" Cannot open file NONE.VDS!"), std::string::npos) << screen_;
  // The failed open of the source must come before the destination is created.
  EXPECT_FALSE(fs::exists(dir / "COPY.VDS"));
}

TEST_F(FileUtilitiesTest, DeleteOnlyWithY) {
  struct Case {
    const char* what;
    std::vector<ui::Key> answer;
    bool kept;
  };
  // The bar starts on N, so Enter alone keeps the file. Deleting takes a y, or a move to the right
  // before Enter.
  const Case cases[] = {
      {"N", {ui::KeyForChar('n')}, true},
      {"Esc", {ui::kKeyEsc}, true},
      {"Enter on the first item, N", {ui::kKeyEnter}, true},
      {"Y", {ui::KeyForChar('y')}, false},
      {"Right then Enter", {ui::kKeyRight, ui::kKeyEnter}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again in each round, because the Y cases delete it.
    WriteFileBytes(dir / "DEL.VDS", kOneSet);
    unsigned n_attr = 0, y_attr = 0;
    term.Type("d").Key(ui::kKeyEnter);
    Snapshot().Then([&] {
      n_attr = Attr(11, 39);
      y_attr = Attr(11, 41);
    });
    for (ui::Key key : c.answer) term.Key(key);
    Run();
    EXPECT_EQ(fs::exists(dir / "DEL.VDS"), c.kept);
    // The question starts at column 10 and is 29 characters long, which puts N at column 39 and Y
    // at column 41, the cells whose colours were captured.
    EXPECT_EQ(screen_.substr(11 * 81 + 10, 29), " Delete file - Are you sure? ");
    EXPECT_EQ(screen_.substr(11 * 81 + 39, 3), "N Y");
    EXPECT_EQ(n_attr, 0x70u);
    EXPECT_EQ(y_attr, 0x2Fu);
  }
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(FileUtilitiesTest, PrintAndStartWorkOnTheResultsLog) {
  // The command takes the printed text on its standard input, so cat with a redirection catches it
  // in a file.
  ui::SetPrinterCommand("cat > printed.txt");
  OpenLog();
  workspace::log_printf("a result\n");
  term.Type("p");
  Run();
  // The line was logged with a bare line feed and reaches the printer with a carriage return
  // before it.
  EXPECT_NE(ReadFileBytes(dir / "printed.txt").find("a result\r\n"), std::string::npos);

  term.Type("s").Type("NEW.OUT\r");
  Run();
  EXPECT_EQ(workspace::results_file_name(), "NEW.OUT");
  // The new file holds its heading and nothing else, so the earlier result was not carried over.
  EXPECT_EQ(CloseLogAndRead(), "VARNEX output file   1/2/2026\n\n\r");
}

TEST_F(FileUtilitiesTest, TheMainMenuUItemOpensTheUtilities) {
  workspace::set_log_date_for_testing(1, 2, 2026);
  term.Type(" ").Type("u");
  // The first x leaves the utilities and the second leaves the main menu, which ends the session
  // with code 0.
  Snapshot().Type("x").Type("x");
  EXPECT_EQ(app::run_session({}), 0);
  EXPECT_NE(screen_.find("[ VARNEX Data file Utilities ]"), std::string::npos) << screen_;
}

}  // namespace
