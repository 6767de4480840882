// The export for Harvard Graphics: the file's bytes (CR LF, TAB pairs, end points only for
// a significant fit) and the dialogue's paths, each of which closes the regression window.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/graphics_export_run.h"
#include "stats/linear_regression_dialogue.h"
#include "tests/support/file_faults.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/regression_fixture.h"
#include "ui/kit.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

// Drives the regression dialogue with scripted keys and compares the file it leaves in the test
// folder, or the lack of one, with literal bytes. The sets must be in the workspace and the keys
// queued before RunToEnd, because the dialogue then runs to its end without further help. Two
// tests bypass the dialogue: they fill a RegressionFit by hand and let Written turn it into bytes,
// which allows values chosen freely. Set names reach the file padded with blanks, as these
// constants hold them.
const std::string kDoseName = "DOSE                    ";
const std::string kResponseName = "RESPONSE                ";

class GraphicsExport : public testsupport::RegressionTest {
 protected:
  // The qualified call goes straight to KitTest, so a SetUp defined in RegressionTest would not
  // run here. The installed table file is the varnex2.dat that the folder listings below expect.
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
  }
  // The bytes write_graphics_file produces for fit over the sets in the workspace.
  static std::string Written(const stats::RegressionFit& fit) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(stats::write_graphics_file(f, fit));
    std::string bytes;
    // One stream is written and then read, and C requires a flush or a repositioning between the
    // two. So write_graphics_file has to leave the stream open.
    std::rewind(f);
    // c is an int so that a byte 0xFF stays distinct from EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
  }
  std::vector<std::string> FilesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// Here r = 6 / sqrt(10 * 6) = 0.775, too weak for five pairs, so the pairs follow the blank line
// directly, without end points.
TEST_F(GraphicsExport, WorkedExampleIsNotSignificant) {
  AddSet("DOSE", {1, 2, 3, 4, 5});
  AddSet("RESPONSE", {2, 4, 5, 4, 5});
  term.Type("ABA" "N" "Y" "dose.txt\r");
  RunToEnd();
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "dose.txt"),
            kDoseName + " vs. " + kResponseName + "\r\n"
            "r=0.775, N=5, N.S.\r\n"
            "\r\n"
            "1.000000\t\t2.000000\r\n"
            "2.000000\t\t4.000000\r\n"
            "3.000000\t\t5.000000\r\n"
            "4.000000\t\t4.000000\r\n"
            "5.000000\t\t5.000000\r\n");
}

// The line is y = -0.2 + 0.8x. Each end-point row holds the extreme x, the measured y there and
// the fitted y: 0.6 at x = 1 and 3.8 at x = 5.
TEST_F(GraphicsExport, SignificantFitCarriesTheEndPoints) {
  AddSet("DOSE", {1, 2, 3, 4, 5});
  AddSet("RESPONSE", {1, 1, 2, 3, 4});  // t = 6.93 with df 3: p = .01
  term.Type("ABA" "N" "Y" "fit.txt\r");
  RunToEnd();
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "fit.txt"),
            kDoseName + " vs. " + kResponseName + "\r\n"
            "r=0.970, N=5, P<0.010\r\n"
            "\r\n"
            "1.000000\t\t1.000000\t\t0.600000\r\n"
            "5.000000\t\t4.000000\t\t3.800000\r\n"
            "1.000000\t\t1.000000\r\n"
            "2.000000\t\t1.000000\r\n"
            "3.000000\t\t2.000000\r\n"
            "4.000000\t\t3.000000\r\n"
            "5.000000\t\t4.000000\r\n");
}

// x = 1 occurs with y 20 and 40, and x = 5 with y 50 and 60; the earlier pair supplies the
// measured y. The fitted values are 1 + 2 * 1 = 3 and 1 + 2 * 5 = 11.
TEST_F(GraphicsExport, EndPointsTakeTheFirstOfEqualExtremes) {
  AddSet("X", {3, 1, 4, 1, 5, 5});
  AddSet("Y", {10, 20, 30, 40, 50, 60});
  stats::RegressionFit fit;
  fit.x_set = 0;
  fit.y_set = 1;
  fit.n = 6;
  fit.a = 1.0;
  fit.b = 2.0;
  fit.r = -0.8124;
  // The limit itself counts as significant. As a double, 0.05f is slightly more than 0.05, so
  // comparing it with a double 0.05 would lose the end points.
  fit.p = 0.05f;
  std::string bytes = Written(fit);
  EXPECT_NE(bytes.find("\r\nr=-0.812, N=6, P<0.050\r\n\r\n"
                       "1.000000\t\t20.000000\t\t3.000000\r\n"
                       "5.000000\t\t50.000000\t\t11.000000\r\n"
                       "3.000000\t\t10.000000\r\n"),
            std::string::npos)
      << bytes;
  // 23 bytes are one CR LF plus the last row with its own, which shows that nothing follows the
  // final pair.
  EXPECT_EQ(bytes.substr(bytes.size() - 23), "\r\n5.000000\t\t60.000000\r\n");
}

// Without a usable p the end points are left out too, since the pairs come right after the blank
// line. An undefined r takes precedence over the missing p in the heading.
TEST_F(GraphicsExport, NoVerdictWithoutOne) {
  AddSet("X", {2, 2, 2});
  AddSet("Y", {1, 2, 3});
  stats::RegressionFit fit;
  fit.x_set = 0;
  fit.y_set = 1;
  fit.n = 3;
  fit.r = 0.9;
  fit.p_available = false;  // the table could not be consulted
  EXPECT_NE(Written(fit).find("\r\nr=0.900, N=3, P unavailable\r\n\r\n2.000000\t\t1.000000\r\n"),
            std::string::npos);
  fit.r_undefined = stats::Undefined::kXNoSpread;
  fit.line_undefined = stats::Undefined::kXNoSpread;
  EXPECT_NE(Written(fit).find("\r\nr undefined, N=3\r\n\r\n2.000000\t\t1.000000\r\n"),
            std::string::npos);
}

TEST_F(GraphicsExport, NoFileWhenDeclined) {
  // Esc has to count as a no. Both rounds share one folder, so a file left by the first would also
  // fail the second.
  for (const char* answer : {"N", "\x1b"}) {
    workspace::reset_workspace();
    ui::InitVideo();
    AddSet("DOSE", {1, 2, 3, 4, 5});
    AddSet("RESPONSE", {2, 4, 5, 4, 5});
    term.Type("ABA" "N").Type(answer);
    RunToEnd();
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"varnex2.dat"}) << answer;
  }
}

// Every way an export can fail is told with the bell and a key wait, and any earlier file
// of that name is kept as it was, with no temporary file left beside it.
TEST_F(GraphicsExport, AFailedExportKeepsTheEarlierFileAndSaysWhy) {
  enum Fault { kNone, kDiskFull, kRename };
  struct Case {
    const char* name;
    Fault fault;
    const char* message;
  } cases[] = {
      {"no/such/folder/out.txt", kNone, " Cannot open file no/such/folder/out.txt!"},
      {"no/such/folder/out.txt", kNone, " No such file or directory."},
      {"", kNone, " Cannot open file !"},
      {"", kNone, " it names no file."},
      {"OLD.TXT", kDiskFull, " Cannot write file OLD.TXT: File too large."},
      {"OLD.TXT", kRename, " Cannot write file OLD.TXT: Input/output error."},
      {"PIPE", kNone, " Cannot write file PIPE: it is a FIFO (a named pipe)."},
      {"FOLDER", kNone, " Cannot write file FOLDER: it is a folder."},
  };
  // Opening a FIFO for writing normally blocks until a reader appears, so the export has to
  // recognise it beforehand or this test would hang.
  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  fs::create_directory(dir / "FOLDER");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFileBytes(dir / "OLD.TXT", "earlier");
    workspace::reset_workspace();
    ui::InitVideo();
    AddSet("DOSE", {1, 2, 3, 4, 5});
    AddSet("RESPONSE", {2, 4, 5, 4, 5});
    // The terminal's count runs on through the cases, so only the difference belongs to this one.
    int bells_before = term.beeps();
    std::string screen;
    term.Type("ABA" "N" "Y" + std::string(c.name) + "\r");
    // The message has to be read while the dialogue waits for a key; the Enter that follows lets
    // it close the window.
    term.Then([&] { screen = ScreenText(); }).Key(ui::kKeyEnter);
    {
      // 100 bytes: the export of the five pairs needs about 180.
      std::optional<testsupport::FileSizeLimit> full;
      std::optional<testsupport::FailingRename> failing_rename;
      // The faults last until the inner block ends. They must be gone before the next round
      // rewrites OLD.TXT.
      if (c.fault == kDiskFull) full.emplace(100);
      if (c.fault == kRename) failing_rename.emplace();
      RunToEnd();
    }
    EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Press any key to continue:"), std::string::npos);
    EXPECT_EQ(term.beeps() - bells_before, 1);
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "OLD.TXT"), "earlier");
    std::vector<std::string> files = FilesHere();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"FOLDER", "OLD.TXT", "PIPE", "varnex2.dat"}));
  }
  EXPECT_TRUE(fs::is_fifo(dir / "PIPE"));
  EXPECT_TRUE(fs::is_empty(dir / "FOLDER"));
}

// A successful export replaces an earlier file, and writes through a link to its target.
TEST_F(GraphicsExport, ReplacesAnEarlierFileThroughALink) {
  testsupport::WriteFileBytes(dir / "REAL.TXT", "earlier");
  // The link's target is relative to the link's own folder. Renaming a finished file onto the
  // link's name would replace the link, hence the check that it is still one.
  fs::create_symlink("REAL.TXT", dir / "LINK.TXT");
  AddSet("DOSE", {1, 2, 3, 4, 5});
  AddSet("RESPONSE", {2, 4, 5, 4, 5});
  term.Type("ABA" "N" "Y" "LINK.TXT\r");
  RunToEnd();
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.TXT"));
  std::string bytes = testsupport::ReadFileBytes(dir / "REAL.TXT");
  EXPECT_EQ(bytes.rfind(kDoseName + " vs. " + kResponseName + "\r\n", 0), 0u) << bytes;
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(GraphicsExport, FileNameIsBoundedBy79Characters) {
  AddSet("DOSE", {1, 2, 3, 4, 5});
  AddSet("RESPONSE", {2, 4, 5, 4, 5});
  const std::string name(79, 'n');
  // The Enter is still accepted after the three refused keys, and the name used is the first 79
  // characters.
  term.Type("ABA" "N" "Y" + name + "xyz\r");
  RunToEnd();
  EXPECT_EQ(term.beeps(), 3);  // one for each key past the room
  EXPECT_TRUE(fs::exists(dir / name));
}

}  // namespace
