// Start-up, the main menu and exit, on the scripted terminal.
#include <gtest/gtest.h>

#include "app/banner.h"
#include "app/main_menu.h"
#include "app/main_menu_items.h"
#include "app/startup.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/results_log.h"
#include "workspace/same_file.h"
#include "workspace/workspace.h"

namespace {

using app::CommandLine;
using app::parse_command_line;

// The character after the first picks the option in either case and whatever the first one is, so
// "xisample" counts as /I, while a one-character argument, another letter or an empty value leaves
// both names empty. For input the extension is dropped, the base name upper-cased and .VDS added,
// with the directory untouched: "../data/sample" gives "../data/SAMPLE.VDS". The results name is
// kept exactly as typed. When an option is repeated the last one wins.
TEST(CommandLineTest, ArgumentsByTheirSecondCharacter) {
  struct Case {
    std::vector<std::string> args;
    std::string input, results;
  };
  const Case cases[] = {
      {{"/ODATA.TXT"}, "", "DATA.TXT"},
      {{"-iexample.abc"}, "EXAMPLE.VDS", ""},
      {{"/Isample"}, "SAMPLE.VDS", ""},
      {{"-isample.dat"}, "SAMPLE.VDS", ""},
      {{"I", "/X", "/"}, "", ""},
      {{"/Ia.b", "/Ib"}, "B.VDS", ""},
      {{"xisample"}, "SAMPLE.VDS", ""},
      {{"-oResults.Log", "/Oother.out"}, "", "other.out"},
      {{"-I../data/sample"}, "../data/SAMPLE.VDS", ""},
      {{"/I", "/O"}, "", ""},
      {{"--help-me"}, "", ""},
  };
  for (const Case& c : cases) {
    CommandLine line = parse_command_line(c.args);
    // The first argument labels a failure, so each case needs at least one argument.
    EXPECT_EQ(line.input_file, c.input) << c.args[0];
    EXPECT_EQ(line.results_file, c.results) << c.args[0];
  }
}

class CommandLineClashTest : public testsupport::KitTest {};

// The command line's files are refused in pairs before anything is written: the data file
// would be emptied before it is read, or two logs would interleave in one file.
TEST_F(CommandLineClashTest, TheDataFileTheLogAndTheResultsFileMustBeThreeFiles) {
  testsupport::WriteFileBytes(dir / "SLEEP.VDS", "0\n");
  // The name rule turns /Ilower into LOWER.VDS, so only a search that ignores case finds this
  // file; the expected message then shows the name as it is on disk.
  testsupport::WriteFileBytes(dir / "lower.vds", "0\n");
  struct Case {
    std::vector<std::string> args;
    std::string results_csv;
    std::optional<std::string> clash;
  };
  // Each message names the two roles and the two paths, so the wording is part of what is checked.
  // Paths that differ in spelling still clash when they reach one file, as lower.vds and
  // ./lower.vds do. /dev/null may serve as both outputs, since nothing is stored there to be mixed
  // up.
  const Case cases[] = {
      {{"/ISLEEP", "/OSLEEP.VDS"}, "",
       "the /I data file SLEEP.VDS and the /O results log SLEEP.VDS are the same file"},
      {{"/Osame.csv"}, "same.csv",
       "the /O results log same.csv and the --results file same.csv are the same file"},
      {{}, "VARNEX2.OUT",
       "the results log VARNEX2.OUT and the --results file VARNEX2.OUT are the same file"},
      {{"/Ilower", "/O./lower.vds"}, "",  // the I file is found in any case
       "the /I data file lower.vds and the /O results log ./lower.vds are the same file"},
      {{"/Isleep", "/Oout.txt"}, "SLEEP.VDS",
       "the /I data file SLEEP.VDS and the --results file SLEEP.VDS are the same file"},
      {{"/ISLEEP", "/Oout.txt"}, "out.csv", std::nullopt},
      {{"/O/dev/null"}, "/dev/null", std::nullopt},
      {{"/Ovarnex2.dat"}, "",  // the program's own table, read at every look-up
       "the /O results log varnex2.dat and the table file varnex2.dat are the same "
       "file"},
      {{}, "VARNEX2.HLP",
       "the --results file VARNEX2.HLP and the help file VARNEX2.HLP are the same file"},
  };
  // Two of the cases name the program's own table and help file, so both are put in place before
  // the loop.
  InstallTableFile();
  InstallHelpFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.results_csv);
    EXPECT_EQ(app::command_line_clash(parse_command_line(c.args), c.results_csv), c.clash);
  }
  // The report page of --report is one of the files too.
  EXPECT_EQ(app::command_line_clash(parse_command_line({"/Opage.html"}), "", "page.html"),
            "the /O results log page.html and the --report page page.html are the same file");
  EXPECT_EQ(app::command_line_clash(parse_command_line({}), "r.csv", "r.csv"),
            "the --results file r.csv and the --report page r.csv are the same file");
  EXPECT_EQ(app::command_line_clash(parse_command_line({}), "r.csv", "page.html"), std::nullopt);
}

TEST(BannerTest, SevenFadingRowsOf72And67Characters) {
  std::vector<std::string> rows = app::banner_title_rows();
  ASSERT_EQ(rows.size(), 7u);
  // Rows share a shade in pairs, 0-1, 2-3 and 4-5, and row 6 has the last one to itself.
  const char shades[] = {'\xDB', '\xDB', '\xB2', '\xB2', '\xB1', '\xB1', '\xB0'};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(rows[r].size(), r == 0 ? 72u : 67u) << r;
    EXPECT_EQ(rows[r].substr(0, 3), "   ");
    // The three-space margin is skipped here because it was compared just above; the rest of a row
    // may hold blanks and its own shade only.
    for (char ch : rows[r].substr(3)) EXPECT_TRUE(ch == ' ' || ch == shades[r]) << r;
    // A row of nothing but blanks would pass the loop above, so the shade must also turn up at
    // least once.
    EXPECT_NE(rows[r].find(shades[r]), std::string::npos);
  }
}

class StartupTest : public testsupport::KitTest {
 protected:
  // The log's first line carries the date, so it is fixed before the session starts. The keys and
  // callbacks must already be queued on term, because the session runs to its end inside this
  // call.
  int Run(const std::vector<std::string>& args = {}) {
    workspace::set_log_date_for_testing(3, 14, 2026);
    return app::run_session(args);
  }
};

TEST_F(StartupTest, BannerMenuAndExit) {
  std::string banner, menu;
  unsigned bar_attr = 0, item_attr = 0, shade_attr = 0;
  // Callbacks run in their place between the keys: the banner is read before the space dismisses
  // it, and the menu before x ends the session. The values are kept in locals and compared after
  // Run returns.
  term.Then([&] { banner = ScreenText(); })
      .Type(" ")
      .Then([&] {
        menu = ScreenText();
        // Row 8 holds the first item, where the bar starts, and row 9 an item without the bar;
        // cell (0, 0) belongs to the backdrop outside the window.
        bar_attr = Attr(8, 24);
        item_attr = Attr(9, 24);
        shade_attr = Attr(0, 0);
      })
      .Type("x");
  EXPECT_EQ(Run(), 0);

  EXPECT_NE(banner.find("Version 2.0"), std::string::npos);
  EXPECT_NE(banner.find("08/29/89"), std::string::npos);
  EXPECT_NE(banner.find("No mouse detected."), std::string::npos);
  EXPECT_NE(banner.find(" Press any key to continue:"), std::string::npos);
  // ScreenText gives each 80-column row 81 characters, so the cell at row r, column c is at r * 81
  // + c; here 3 * 81 + 3 = 246.
  EXPECT_EQ(banner.substr(3 * 81 + 3, 5), "   \xDB\xDB");  // row 1 of the letters

  EXPECT_NE(menu.find("VARNEX version 2.0"), std::string::npos);
  EXPECT_NE(menu.find("Number of data sets currently active = 0"), std::string::npos);
  EXPECT_NE(menu.find("Enter selection (or [F1] for help):"), std::string::npos);
  // Inside the frame, window row 6 is screen row 8 and column 18 is screen column 24.
  for (const ui::MenuRow& item : app::kMainMenuItems) {
    const std::string text = item.text;
    // The same offsets as numbers: an item in window row 6 is looked for at 8 * 81 + 24 = 672.
    EXPECT_EQ(menu.substr((item.row + 2) * 81 + app::kMainMenuItemColumn + 6, text.size()), text);
  }
  EXPECT_EQ(menu.substr(17 * 81 + 24, 10), "          ");
  EXPECT_EQ(bar_attr, 0x03u);
  EXPECT_EQ(item_attr, 0x30u);
  EXPECT_EQ(shade_attr, 0x03u);
  EXPECT_EQ(menu[0], '\xB2');

  // The exit message is still on the screen after the session has returned; 32 is its full length.
  EXPECT_EQ(RowPart(11, 24, 32), "Output saved in file VARNEX2.OUT");
  EXPECT_EQ(app::exit_message(), "Output saved in file VARNEX2.OUT");
  // A session without any analysis leaves just the heading in the log, and the bytes are compared
  // whole, including the closing carriage return.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "VARNEX2.OUT"), "VARNEX2 output file   3/14/2026\n\n\r");
}

TEST_F(StartupTest, MenuRemembersTheLastChoiceAndEscGoesBackToTheFirstItem) {
  // Each pair holds the attribute of the t-test's row 10 and then that of the first item's row 8.
  // The space after "t" dismisses the message, so the first pair is read back in the menu. End and
  // Enter then leave through the last item instead of its letter.
  std::vector<unsigned> bar_on_t, bar_on_i;
  term.Type(" ")
      .Type("t")  // with no data sets the t-test only says so
      .Type(" ")
      .Then([&] { bar_on_t = {Attr(10, 24), Attr(8, 24)}; })
      .Key(ui::kKeyEsc)
      .Then([&] { bar_on_i = {Attr(10, 24), Attr(8, 24)}; })
      .Key(ui::kKeyEnd)
      .Key(ui::kKeyEnter);
  EXPECT_EQ(Run(), 0);
  // 0x03 marks the row under the bar and 0x30 a row without it, so the two pairs are mirror
  // images.
  EXPECT_EQ(bar_on_t, (std::vector<unsigned>{0x03, 0x30}));
  EXPECT_EQ(bar_on_i, (std::vector<unsigned>{0x30, 0x03}));
}

TEST_F(StartupTest, OArgumentSendsTheResultsElsewhere) {
  term.Type(" x");
  EXPECT_EQ(Run({"/Oresults.txt"}), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "results.txt"), "VARNEX2 output file   3/14/2026\n\n\r");
  // The default log must not be created beside the one that was asked for.
  EXPECT_FALSE(std::filesystem::exists(dir / "VARNEX2.OUT"));
  EXPECT_EQ(RowPart(11, 24, 32), "Output saved in file results.txt");
}

// varnex -Isleep.csv reads SLEEP.VDS by the name rule; when there is none, the table
// named is meant, and its import makes exactly that file.
TEST_F(StartupTest, AMissingInputNamedAsATableSaysHowToImportIt) {
  struct Case {
    const char* arg;
    const char* lines[3];
  };
  // The missing data file appears under its converted name, but the table keeps the spelling that
  // was typed. A path with a space is put in single quotes in the suggested command, so that a
  // shell takes it as one argument.
  const Case cases[] = {
      {"-Isleep.csv", {" Cannot open file SLEEP.VDS!", " sleep.csv is a table; import it first with",
                       "   varnex-data import sleep.csv"}},
      {"/Idata/My Table.TSV", {" Cannot open file data/MY TABLE.VDS!",
                               " data/My Table.TSV is a table; import it first with",
                               "   varnex-data import 'data/My Table.TSV'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    std::string seen;
    // The first space leaves the banner and the second dismisses the message. The callback refers
    // to this round's seen, so Run has to use up the script before the round ends.
    term.Type(" ").Then([&] { seen = ScreenText(); }).Type(" x");
    EXPECT_EQ(Run({c.arg}), 0);
    for (const char* line : c.lines) EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
  }
}

// The table and the help file are read while the program runs: a new results log (or any
// other write) under their name is refused, and they stay as they were.
TEST_F(StartupTest, TheProgramsOwnFilesAreNotWrittenOver) {
  InstallTableFile();
  // The contents are kept from before the session, to show afterwards that the refused name was
  // not even emptied.
  const std::string table = testsupport::ReadFileBytes(dir / "varnex2.dat");
  std::string seen;
  // The keys go through the menu to a prompt for a file name, where the table's own name is
  // entered; the refusal is read before the next space dismisses it.
  term.Type(" ").Type("u").Type("s").Type("varnex2.dat\r").Then([&] { seen = ScreenText(); });
  term.Type(" ").Type("x");
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(seen.find(" Cannot open file varnex2.dat!"), std::string::npos) << seen;
  EXPECT_NE(seen.find(" it is the table file varnex2.dat."), std::string::npos) << seen;
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "varnex2.dat"), table);
  EXPECT_TRUE(workspace::held_outputs().empty());  // all let go at exit
}

TEST_F(StartupTest, MissingInputFileIsReportedAndStartUpGoesOn) {
  std::string seen;
  term.Type(" ").Then([&] { seen = ScreenText(); }).Type(" x");
  // A missing data file costs one beep and one message; the menu still opens, and the exit code
  // stays 0.
  EXPECT_EQ(Run({"-Inothere"}), 0);
  EXPECT_NE(seen.find("Cannot open file NOTHERE.VDS!"), std::string::npos);
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(StartupTest, UncreatableResultsFileRunsOnAndExitSaysNotSaved) {
  // The second space answers the message about the log. The session goes on without a log file,
  // and the failure shows again at exit, in both the return code and the message.
  term.Type(" ").Type(" ").Type("x");
  EXPECT_EQ(Run({"/Ono/such/dir/out.txt"}), app::kExitLogNotSaved);
  // Only the first 20 cells are compared on the screen; the full sentence with the path is checked
  // through exit_message.
  EXPECT_EQ(RowPart(11, 24, 20), "Output NOT saved: fi");
  EXPECT_EQ(app::exit_message(),
            "Output NOT saved: file no/such/dir/out.txt could not be written");
}

TEST_F(StartupTest, MouseIsAnnouncedWhenTheTerminalHasOne) {
  // Set before Run, because the banner already reports whether there is a mouse.
  term.set_mouse(true);
  std::string banner;
  // A click dismisses the banner just as a key does.
  term.Then([&] { banner = ScreenText(); }).Click(3, 3).Type("x");
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(banner.find("Mouse detected & initialized."), std::string::npos);
}

}  // namespace
