// Data files: the format, the checking reader, the safe writer and the start-up read.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "tests/support/data_file_bytes.h"
#include "tests/support/file_faults.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/data_file_format.h"
#include "workspace/data_files.h"
#include "workspace/results_log.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using workspace::TheWorkspace;
using workspace::Workspace;

// resize both fills with blanks and cuts, so the result has exactly kNameLength characters:
// "Empty" comes out as its 5 letters and 19 blanks, while a longer name would lose its tail.
std::string Pad(const std::string& name) {
  std::string padded = name;
  padded.resize(workspace::kNameLength, ' ');
  return padded;
}

// Field by field, all 200 values of all 26 slots included.
::testing::AssertionResult SameWorkspace(const Workspace& a, const Workspace& b) {
  // Comparing the fields instead of the raw memory of the whole struct keeps any padding between
  // them out of the result. The values are compared as numbers, so 0.0 equals -0.0, and a NaN
  // would differ even from itself.
  if (a.set_count != b.set_count) {
    return ::testing::AssertionFailure() << "set_count " << a.set_count << " vs " << b.set_count;
  }
  for (int i = 0; i < workspace::kMaxSets; ++i) {
    const workspace::DataSet& x = a.sets[i];
    const workspace::DataSet& y = b.sets[i];
    // The whole array is compared, so bytes left over behind the terminator count as a difference
    // too.
    if (std::memcmp(x.set_name, y.set_name, sizeof x.set_name) != 0) {
      return ::testing::AssertionFailure() << "name of slot " << i;
    }
    if (x.value_count != y.value_count) return ::testing::AssertionFailure() << "N of slot " << i;
    for (int k = 0; k < workspace::kMaxValues; ++k) {
      if (x.set_values[k] != y.set_values[k]) {
        return ::testing::AssertionFailure() << "value " << k << " of slot " << i;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The data-file bytes of ws, as the writer makes them.
std::string Formatted(const Workspace& ws) {
  // EXPECT_TRUE records a failure but goes on, so value_or gives the caller an empty string to
  // compare instead of reading an optional without a value.
  std::optional<std::string> bytes = testsupport::DataFileBytes(ws);
  EXPECT_TRUE(bytes);
  return bytes.value_or("");
}

// What parse_data_file says of bytes, read into ws.
std::optional<std::string> Parse(const std::string& bytes, Workspace& ws) {
  // An answer without a value means that the bytes were read, so the tests check for success with
  // ASSERT_FALSE or EXPECT_FALSE. Otherwise the answer is the text of what is wrong.
  return testsupport::ParseDataFileBytes(bytes, ws);
}

// At the full length of a name it needs no padding, so kExample can use it without Pad. It has to
// stay above kExample, because these strings are built in the order in which they are defined.
const std::string kNameA = "Weights of mice, week 12";  // 24 characters
// The set count comes first, then for each set its name line, its N and its N values. Set B has N
// = 0, so no value line follows it and the file ends after the count.
const std::string kExample = "2\n" + kNameA + "\n2\n1.500000\n2.000000\n" + Pad("Empty") + "\n0\n";

// The tests name one file in two ways, as "EX.VDS" for the program and as dir / "EX.VDS" for their
// own checks, so the fixture's folder must be the current one while a test runs.
class DataFilesTest : public testsupport::KitTest {
 protected:
  // Reads the file name through read_data_file, answering its key wait when there is one.
  bool Read(const std::string& name, bool clear_first) {
    // The file must exist before the call. Its name is passed along with the stream because a
    // refusal quotes it on the screen.
    workspace::FilePtr in(std::fopen(name.c_str(), "r"));
    EXPECT_TRUE(in) << name;
    return workspace::read_data_file(in.get(), clear_first, name);
  }
};

// ---- Writing ----

TEST_F(DataFilesTest, WritesTheExampleAndListsItInTheLog) {
  AddSet(kNameA, {1.5, 2});
  // This name goes in with 5 letters and must come out padded to 24 characters, both in the file
  // and in the log.
  AddSet("Empty", {});
  OpenLog();
  EXPECT_TRUE(workspace::write_data_file("EX.VDS"));
  EXPECT_EQ(ReadFileBytes(dir / "EX.VDS"), kExample);
  std::string log = CloseLogAndRead();
  EXPECT_NE(log.find("\nSet A     " + kNameA + "\nN = 2\n1.500000\n2.000000\n\nSet B     " +
                     Pad("Empty") + "\nN = 0\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(term.beeps(), 0);
  // Nothing but the file and the log is left in the folder (no temporary file).
  int entries = 0;
  // exists() gives 1 for an entry that is there, so the sum counts the entries: EX.VDS and the log
  // make 2, and a leftover temporary file would make 3.
  for (const auto& entry : fs::directory_iterator(dir)) entries += entry.exists();
  EXPECT_EQ(entries, 2);
}

TEST(DataFileFormat, ValuesAreWrittenWithSixDecimals) {
  struct Case {
    double value;
    const char* line;
  };
  // The sixth decimal is rounded, not cut: 2/3 ends in 7. A negative value that rounds to zero
  // keeps its sign, as printf does it, so -0.0000004 gives "-0.000000".
  const Case cases[] = {
      {0.0000004, "0.000000"},  {-0.0000004, "-0.000000"},       {-12.5, "-12.500000"},
      {1000000, "1000000.000000"}, {2.0 / 3.0, "0.666667"},      {0, "0.000000"},
  };
  for (const Case& c : cases) {
    auto ws = std::make_unique<Workspace>();
    ws->set_count = 1;
    std::snprintf(ws->sets[0].set_name, sizeof ws->sets[0].set_name, "%s", Pad("x").c_str());
    ws->sets[0].value_count = 1;
    ws->sets[0].set_values[0] = c.value;
    EXPECT_EQ(Formatted(*ws), "1\n" + Pad("x") + "\n1\n" + c.line + "\n") << c.value;
  }
}

TEST(DataFileFormat, AFullDeviceIsReported) {
  auto ws = std::make_unique<Workspace>();
  ws->set_count = 1;
  ws->sets[0].value_count = 3;
  // Every write to this device fails for lack of space, but the few bytes of one small set fit
  // into the stream's buffer. The error shows only when the buffer is flushed, so format_data_file
  // has to flush and check before it answers, not leave that to fclose.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(workspace::format_data_file(full, *ws));
  std::fclose(full);
}

// The names in the test folder, sorted.
std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  // The iterator returns entries in no fixed order, hence the sort below. It does not follow
  // links, so a broken link is listed as well.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A write that fails on the way (the disk fills up, the rename fails) keeps the old file,
// leaves no temporary file behind and lists nothing.
TEST_F(DataFilesTest, AFailedWriteLeavesTheEarlierFileAsItWas) {
  struct Case {
    const char* what;
    bool disk_full;  // else the rename fails
    const char* reason;
  };
  // The reasons are the system's own texts for EFBIG and EIO. The full disk is played by a limit
  // on the size of a file, which is why the message speaks of a file too large and not of missing
  // space.
  const Case cases[] = {
      {"disk full", true, "File too large"},  // 2000 bytes: the 26 full sets need far more
      {"rename", false, "Input/output error"},
  };
  // Each value is written as "123456.500000" and a line end, 14 bytes, so the 200 values of the
  // first set alone take 2800 bytes and pass the limit of 2000.
  for (int i = 0; i < workspace::kMaxSets; ++i) AddSet("big", std::vector<double>(200, 123456.5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(dir / "OLD.VDS", kExample);
    OpenLog();
    std::string screen;
    // The beep count runs on through both cases, so each case looks at the difference.
    int bells_before = term.beeps();
    // The failing write waits for a key before it returns, so the script must be queued before the
    // call. At that wait the callback copies the screen with the message on it, and then the blank
    // answers the wait.
    term.Then([&] { screen = ScreenText(); }).Type(" ");
    // Optionals let each case switch on just one fault and end it at a chosen point instead of at
    // the end of the scope.
    std::optional<testsupport::FileSizeLimit> full;
    std::optional<testsupport::FailingRename> failing_rename;
    if (c.disk_full) {
      full.emplace(2000);
    } else {
      failing_rename.emplace();
    }
    bool written = workspace::write_data_file("OLD.VDS");
    // Both faults end before the checks, so that closing the log and preparing the file for the
    // next case run under normal conditions.
    full.reset();
    failing_rename.reset();
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(dir / "OLD.VDS"), kExample);
    EXPECT_NE(screen.find(std::string(" Cannot write file OLD.VDS: ") + c.reason + "."),
              std::string::npos) << screen;
    EXPECT_NE(screen.find(" Any earlier file of that name is unchanged."), std::string::npos);
    EXPECT_NE(screen.find(" Press any key to continue:"), std::string::npos);
    EXPECT_EQ(term.beeps() - bells_before, 1);
    EXPECT_EQ(CloseLogAndRead().find("\nSet A"), std::string::npos);  // nothing listed
    EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"OLD.VDS", "VARNEX2.OUT"}));
  }
}

// Only regular files are replaced: a folder, a FIFO, a device and a broken link are refused
// before anything is written, and stay what they were.
TEST_F(DataFilesTest, ATargetThatIsNotARegularFileIsRefused) {
  // Opening a FIFO for writing blocks until a reader comes, so the refusal has to come before the
  // open. Without it this test would hang instead of failing.
  ASSERT_EQ(mkfifo("PIPE.VDS", 0644), 0);
  fs::create_symlink("PIPE.VDS", dir / "TOPIPE.VDS");
  fs::create_directory(dir / "FOLDER.VDS");
  // Following this link for writing would create MISSING.VDS. The list of names at the end shows
  // that this did not happen.
  fs::create_symlink("MISSING.VDS", dir / "DANGLING.VDS");
  struct Case {
    const char* name;
    const char* reason;
  };
  // TOPIPE.VDS is refused as a FIFO and not as a link: the kind is judged at the end of the link.
  // Only a link that leads nowhere is reported as a link.
  const Case cases[] = {
      {"PIPE.VDS", "it is a FIFO (a named pipe)"},
      {"TOPIPE.VDS", "it is a FIFO (a named pipe)"},
      {"FOLDER.VDS", "it is a folder"},
      {"DANGLING.VDS", "it is a broken symbolic link"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A device node of its own (the null device's numbers), where the tests may make one.
  const bool device = mknod("NULL.VDS", S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device) all.push_back({"NULL.VDS", "it is not a regular file"});
  AddSet("a", {1});
  for (const Case& c : all) {
    std::string screen;
    term.Then([&] { screen = ScreenText(); }).Type(" ");
    EXPECT_FALSE(workspace::write_data_file(c.name));
    EXPECT_NE(screen.find(std::string(" Cannot write file ") + c.name + ": " + c.reason + "."),
              std::string::npos) << screen;
  }
  // One beep for each refusal, with the device case counted only where the node could be made.
  EXPECT_EQ(term.beeps(), static_cast<int>(all.size()));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(dir / "NULL.VDS"));
    // The node goes before the names are listed, so the list below is the same whether or not it
    // could be made.
    fs::remove(dir / "NULL.VDS");
  }
  EXPECT_TRUE(fs::is_fifo(dir / "PIPE.VDS"));
  EXPECT_TRUE(fs::is_symlink(dir / "TOPIPE.VDS"));
  EXPECT_TRUE(fs::is_directory(dir / "FOLDER.VDS"));
  EXPECT_TRUE(fs::is_empty(dir / "FOLDER.VDS"));
  EXPECT_TRUE(fs::is_symlink(dir / "DANGLING.VDS"));
  EXPECT_EQ(NamesIn(dir),
            (std::vector<std::string>{"DANGLING.VDS", "FOLDER.VDS", "PIPE.VDS", "TOPIPE.VDS"}));
}

TEST_F(DataFilesTest, WritingIntoAMissingFolderCannotOpenTheFile) {
  AddSet("a", {1});
  std::string screen;
  term.Then([&] { screen = ScreenText(); }).Type(" ");
  EXPECT_FALSE(workspace::write_data_file("nofolder/A.VDS"));
  // A failure to open has a wording of its own, with the system's reason on a separate line,
  // unlike the "Cannot write file" of the refusals and of failures during the write.
  EXPECT_NE(screen.find(" Cannot open file nofolder/A.VDS!"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" No such file or directory."), std::string::npos) << screen;
  EXPECT_EQ(term.beeps(), 1);
}

// Writing a data file over the open results log (or the results file) would leave the log
// writing into a file that is gone.
TEST_F(DataFilesTest, TheOpenResultsLogIsNotWrittenOver) {
  workspace::set_results_file_name("LOG.VDS");
  ASSERT_TRUE(workspace::open_results_log());
  AddSet("a", {1});
  std::string screen;
  term.Then([&] { screen = ScreenText(); }).Type(" ");
  EXPECT_FALSE(workspace::write_data_file("LOG.VDS"));
  EXPECT_NE(screen.find(" Cannot write file LOG.VDS: it is the results log LOG.VDS."),
            std::string::npos) << screen;
  workspace::log_printf("still the log\n");
  // The line is looked for only after the close, when buffered output has reached the file.
  EXPECT_TRUE(workspace::close_results_log());
  EXPECT_NE(ReadFileBytes(dir / "LOG.VDS").find("still the log\n"), std::string::npos);
}

TEST_F(DataFilesTest, RewritingKeepsPermissionsAndWritesThroughALink) {
  WriteFileBytes(dir / "REAL.VDS", "old");
  // This mode differs from the 0644 that a new file gets under the common umask of 022, so a
  // replacement that did not take over the old mode would be noticed.
  ASSERT_EQ(chmod("REAL.VDS", 0640), 0);
  fs::create_symlink("REAL.VDS", dir / "LINK.VDS");
  AddSet(kNameA, {1.5, 2});
  AddSet("Empty", {});
  EXPECT_TRUE(workspace::write_data_file("LINK.VDS"));
  // A rename onto the link's own name would turn LINK.VDS into a regular file and leave "old" in
  // REAL.VDS, so the writer has to find the link's target first.
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.VDS"));
  EXPECT_EQ(ReadFileBytes(dir / "REAL.VDS"), kExample);
  struct stat st {};
  ASSERT_EQ(stat("REAL.VDS", &st), 0);
  // The mask drops the file type bits, which st_mode holds beside the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// ---- Reading ----

TEST_F(DataFilesTest, ReadingTheExampleBackRestoresAndListsBothSets) {
  WriteFileBytes(dir / "EX.VDS", kExample);
  OpenLog();
  EXPECT_TRUE(Read("EX.VDS", true));
  const Workspace& ws = TheWorkspace();
  ASSERT_EQ(ws.set_count, 2);
  EXPECT_EQ(std::string(ws.sets[0].set_name), kNameA);
  EXPECT_EQ(ws.sets[0].value_count, 2);
  EXPECT_EQ(ws.sets[0].set_values[0], 1.5);
  EXPECT_EQ(ws.sets[0].set_values[1], 2.0);
  EXPECT_EQ(std::string(ws.sets[1].set_name), Pad("Empty"));
  EXPECT_EQ(ws.sets[1].value_count, 0);
  // Reading lists the sets in another layout than writing does: three decimals, each value
  // right-aligned in 14 columns and followed by a blank, so 1.500000 from the file shows as 1.500.
  // A set with N = 0 keeps its heading and has no values under it.
  EXPECT_EQ(LogBody(),
            "\n\nData set A: " + kNameA + "  N=  2\n\r         1.500          2.000 \n\n\r"
            "\n\nData set B: " + Pad("Empty") + "  N=  0\n\r\n\n\r");
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(DataFilesTest, WrittenValuesReadBackEvenAtTheEndsOfTheRange) {
  // The second value is the lowest finite double. It takes a sign, 309 digits, the point and 6
  // decimals, 317 characters in all, which stays within the reader's limit of 320. The first four
  // values need no more than six decimals, so they come back exactly.
  AddSet("extremes", {1e300, -1.7976931348623157e308, 123456789.125, -0.5, 4.9e-7});
  Workspace before = TheWorkspace();
  ASSERT_TRUE(workspace::write_data_file("X.VDS"));
  // With the workspace emptied, the values checked below can only come from the file. The copy
  // above has to be taken before this.
  workspace::reset_workspace();
  EXPECT_TRUE(Read("X.VDS", true));
  const workspace::DataSet& set = TheWorkspace().sets[0];
  EXPECT_EQ(set.value_count, 5);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(set.set_values[k], before.sets[0].set_values[k]) << k;
  EXPECT_EQ(set.set_values[4], 0.0);  // below 0.0000005: written as 0.000000
}

TEST_F(DataFilesTest, AOneSetFileReplacesFiveSets) {
  for (const char* name : {"a", "b", "c", "d", "e"}) AddSet(name, {1, 2, 3, 4, 5, 6});
  WriteFileBytes(dir / "ONE.VDS", "1\n" + Pad("only") + "\n2\n7\n8\n");
  EXPECT_TRUE(Read("ONE.VDS", true));
  const Workspace& ws = TheWorkspace();
  EXPECT_EQ(ws.set_count, 1);
  EXPECT_EQ(std::string(ws.sets[0].set_name), Pad("only"));
  EXPECT_EQ(ws.sets[0].value_count, 2);
  EXPECT_EQ(ws.sets[0].set_values[1], 8.0);
  EXPECT_EQ(ws.sets[0].set_values[2], 0.0);  // the old 3 was cleared
  // With a set count of 1 these slots are out of use, but clearing must still empty them, both N
  // and the values.
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(ws.sets[i].value_count, 0) << i;
    for (double v : ws.sets[i].set_values) EXPECT_EQ(v, 0.0) << i;
  }
}

TEST_F(DataFilesTest, WithoutClearingOnlyTheSetsReadChange) {
  AddSet("a", {1, 2, 3});
  AddSet("b", {4});
  WriteFileBytes(dir / "ONE.VDS", "1\n" + Pad("new") + "\n1\n9\n");
  EXPECT_TRUE(Read("ONE.VDS", false));
  const Workspace& ws = TheWorkspace();
  // The count is taken from the file even without clearing, so it falls from 2 to 1.
  EXPECT_EQ(ws.set_count, 1);
  EXPECT_EQ(ws.sets[0].set_values[0], 9.0);
  EXPECT_EQ(ws.sets[0].set_values[1], 2.0);  // left over, beyond N
  EXPECT_EQ(ws.sets[1].value_count, 1);      // inactive now, but untouched
}

TEST(DataFileParse, LineEndsAndLayoutsThatReadAlike) {
  auto expected = std::make_unique<Workspace>();
  ASSERT_FALSE(Parse(kExample, *expected));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string b = Pad("Empty");
  // Numbers may be separated by blanks, tabs or line ends in any mix, but a name takes a line of
  // its own. A short name is padded, and the CR of a CR LF does not become part of it. Reading
  // stops after the last set that the count announces, so later text does no harm.
  const Case cases[] = {
      {"CR LF line ends", "2\r\n" + kNameA + "\r\n2\r\n1.500000\r\n2.000000\r\n" + b + "\r\n0\r\n"},
      {"values several to a line", "2\n" + kNameA + "\n2\n1.5 2\n" + b + "\n0\n"},
      {"values on the count line", "2\n" + kNameA + "\n2 1.5\t2\n" + b + "\n0\n"},
      {"short name lines, LF and CR LF", "2\n" + kNameA + "\n2\n1.5\n2\nEmpty\r\n0\n"},
      {"a short name line with LF", "2\n" + kNameA + "\n2\n1.5\n2\nEmpty\n0\n"},
      {"blanks and blank lines before numbers", "  2 \n" + kNameA + "\n\n 2\n\n1.5\n 2.0 \n" + b + "\n0"},
      {"no line end at the end", kExample.substr(0, kExample.size() - 1)},
      {"signs and exponents", "2\n" + kNameA + "\n+2\n+1.5\n2e0\n" + b + "\n-0\n"},
      {"text after the last set is not read", kExample + "3\nmore\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ws = std::make_unique<Workspace>();
    std::optional<std::string> wrong = Parse(c.bytes, *ws);
    // The text after << is evaluated only when the check fails, that is when wrong has a value, so
    // the dereference does not meet an empty optional.
    EXPECT_FALSE(wrong) << *wrong;
    EXPECT_TRUE(SameWorkspace(*ws, *expected));
  }
  auto empty = std::make_unique<Workspace>();
  // A count other than 0 beforehand shows that the 0 really comes from the file.
  empty->set_count = 3;
  EXPECT_FALSE(Parse("0\n", *empty));
  EXPECT_EQ(empty->set_count, 0);
}

// wrong is the bare text as the parser returns it. On the screen it stands between a leading blank
// and a period.
struct BadFile {
  std::string bytes;
  const char* wrong;
};

std::vector<BadFile> BadFiles() {
  const std::string a = Pad("a");
  // The limits are tried one step outside: 27 sets, N = 201, a name of 25 characters, a number of
  // 321 digits. A count too large for 64 bits is out of range, not malformed, and the 321 digits
  // are refused for their length although the number would overflow as well. Sets are named by
  // letter from A, and values are counted from 1.
  return {
      {"", "the file ends before the set count"},
      {" \n\n", "the file ends before the set count"},
      {"x\n", "the set count is not a whole number"},
      {"2x\n", "the set count is not a whole number"},
      {"1.5\n", "the set count is not a whole number"},
      {"27\n", "the set count is outside 0 to 26"},
      {"-1\n", "the set count is outside 0 to 26"},
      {"99999999999999999999\n", "the set count is outside 0 to 26"},
      {"1", "the file ends before the name of set A"},
      {"1\n", "the file ends before the name of set A"},
      {"1 2\n" + a + "\n0\n", "set A: its name does not start a new line"},
      {"1\n" + a + "x\n0\n", "set A: its name is longer than 24 characters"},
      {"1\n" + a + "\n", "the file ends before N of set A"},
      {"1\nshort", "the file ends before N of set A"},
      {"1\n" + a + "\nten\n", "set A: N is not a whole number"},
      {"1\n" + a + "\n201\n", "set A: N is outside 0 to 200"},
      {"1\n" + a + "\n-1\n", "set A: N is outside 0 to 200"},
      {"1\n" + a + "\n3\n1\n2\n", "the file ends before value 3 of set A"},
      {"1\n" + a + "\n1\nabc\n", "set A: value 1 is not a finite number"},
      {"1\n" + a + "\n2\n1\n1.5abc\n", "set A: value 2 is not a finite number"},
      {"1\n" + a + "\n1\nnan\n", "set A: value 1 is not a finite number"},
      {"1\n" + a + "\n1\n-inf\n", "set A: value 1 is not a finite number"},
      {"1\n" + a + "\n1\n1e999\n", "set A: value 1 is not a finite number"},
      {"1\n" + a + "\n1\n" + std::string(321, '1') + "\n", "set A: value 1 is longer than 320 characters"},
      {"2\n" + a + "\n1\n1 2\n" + a + "\n0\n", "set B: its name does not start a new line"},
      {"3\n" + a + "\n0\n" + a + "\n0\n", "the file ends before the name of set C"},
  };
}

TEST(DataFileParse, MalformedFilesSayWhatIsWrong) {
  for (const BadFile& bad : BadFiles()) {
    auto ws = std::make_unique<Workspace>();
    std::optional<std::string> wrong = Parse(bad.bytes, *ws);
    // The loop must not go on to read wrong when it has no value, hence ASSERT and not EXPECT.
    ASSERT_TRUE(wrong) << bad.bytes;
    EXPECT_EQ(*wrong, bad.wrong) << bad.bytes;
  }
}

TEST_F(DataFilesTest, MalformedFilesAreRefusedAndTheWorkspaceStaysAsItWas) {
  AddSet("kept one", {1, 2, 3});
  AddSet("kept two", {4});
  const Workspace before = TheWorkspace();
  OpenLog();
  int expected_beeps = 0;
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.bytes);
    WriteFileBytes(dir / "BAD.VDS", bad.bytes);
    // Both ways matter: the old sets may be neither cleared nor partly overwritten before the
    // whole file has passed. In the case with a count of 3, two good sets are read before the file
    // turns out to be too short.
    for (bool clear_first : {true, false}) {
      // Each message must start at the top of the window, because the checks below look at fixed
      // rows.
      ui::ClearWindow();
      term.Type(" ");
      EXPECT_FALSE(Read("BAD.VDS", clear_first));
      EXPECT_TRUE(SameWorkspace(TheWorkspace(), before));
      EXPECT_EQ(term.beeps(), ++expected_beeps);
      EXPECT_EQ(Row(1).substr(0, 27), " Cannot read file BAD.VDS: ");
      // The 2 added to the length stands for the leading blank and the period.
      EXPECT_EQ(Row(2).substr(0, std::strlen(bad.wrong) + 2), " " + std::string(bad.wrong) + ".");
      EXPECT_EQ(Row(3).substr(0, 30), " The data sets are unchanged. ");
      EXPECT_EQ(Row(4).substr(0, 27), " Press any key to continue:");
    }
  }
  EXPECT_EQ(LogBody(), "");  // nothing listed
}

TEST_F(DataFilesTest, AReadErrorIsNotTakenForAnEarlyEnd) {
  AddSet("kept", {1});
  const Workspace before = TheWorkspace();
  workspace::FilePtr folder(std::fopen(".", "r"));  // opens, but every read fails
  ASSERT_TRUE(folder);
  std::string screen;
  term.Then([&] { screen = ScreenText(); }).Type(" ");
  EXPECT_FALSE(workspace::read_data_file(folder.get(), true, "DIR.VDS"));
  // Reading a folder fails at once, before a single byte. Without a check for a read error this
  // would look like an empty file and be reported as one that ends before the set count.
  EXPECT_NE(screen.find(" the file could not be read to its end."), std::string::npos) << screen;
  EXPECT_TRUE(SameWorkspace(TheWorkspace(), before));
}

// Control bytes in a name would reach the screen and the results log as they are (an
// escape sequence there is a terminal command for cat or less -r): each becomes a blank.
TEST(DataFileParse, ControlBytesInANameBecomeBlanks) {
  auto ws = std::make_unique<Workspace>();
  const std::string name = "\x1b[31mred\x07\tbell\x7f\rend";  // 19 bytes; the CR ends no line
  ASSERT_FALSE(Parse("1\n" + name + "\n1\n5\n", *ws));
  // Each control byte gives exactly one blank, so the bell and the tab after "red" become two, and
  // the 19 bytes are then padded to 24.
  EXPECT_EQ(std::string(ws->sets[0].set_name), Pad(" [31mred  bell  end"));
  // Bytes of the PC character set above 127 are glyphs, and stay.
  ASSERT_FALSE(Parse("1\n" + Pad("\xe6g/l \xfd") + "\n0\n", *ws));
  // Where char is signed these bytes are negative, so a plain test for values below the blank
  // would take them for control bytes.
  EXPECT_EQ(std::string(ws->sets[0].set_name), Pad("\xe6g/l \xfd"));
}

// ---- The I argument at start-up ----

class StartupReadTest : public testsupport::KitTest {
 protected:
  // Runs the program with args up to the main menu, keeps its screen and leaves with X.
  std::string RunToMenu(const std::vector<std::string>& args, bool refusal_wait) {
    std::string menu;
    // A fixed date keeps the log independent of the day on which the test runs.
    workspace::set_log_date_for_testing(1, 2, 2026);
    term.Then([&] { banner_ = ScreenText(); }).Type(" ");
    // A refused file adds a second key wait. Its screen replaces the first one, so banner_ ends up
    // with the refusal on it.
    if (refusal_wait) term.Then([&] { banner_ = ScreenText(); }).Type(" ");
    term.Then([&] { menu = ScreenText(); }).Type("x");
    // run_session returns only after the x, so all keys have to be queued before it. The exit code
    // is 0 even after a refused input file, because the session goes on to the menu.
    EXPECT_EQ(app::run_session(args), 0);
    return menu;
  }
  // The screen at the last key wait before the menu, filled in by the queued callbacks during
  // run_session.
  std::string banner_;
};

// A name the rule upper-cases finds the one file that has it in lower case.
TEST_F(StartupReadTest, TheIArgumentFindsItsFileInAnyCase) {
  WriteFileBytes(dir / "sample.vds", kExample);
  std::string menu = RunToMenu({"/Isample"}, false);
  EXPECT_NE(menu.find("Number of data sets currently active = 2"), std::string::npos) << menu;
}

TEST_F(StartupReadTest, TheIArgumentReadsItsFileAndListsTheSets) {
  WriteFileBytes(dir / "SAMPLE.VDS", kExample);
  // The dash and the small i work like /I, and the name is put in upper case with its extension
  // replaced: sample.dat stands for SAMPLE.VDS.
  std::string menu = RunToMenu({"-isample.dat"}, false);
  EXPECT_NE(menu.find("Number of data sets currently active = 2"), std::string::npos) << menu;
  EXPECT_EQ(TheWorkspace().sets[0].set_values[0], 1.5);
  std::string log = ReadFileBytes(dir / "VARNEX2.OUT");
  EXPECT_NE(log.find("\n\nData set A: " + kNameA + "  N=  2\n\r"), std::string::npos) << log;
  EXPECT_NE(log.find("\n\nData set B: " + Pad("Empty") + "  N=  0\n\r"), std::string::npos);
}

TEST_F(StartupReadTest, AMalformedInputFileIsRefusedInTheBanner) {
  WriteFileBytes(dir / "BAD.VDS", "1\n" + Pad("a") + "\n300\n");
  // The position checked below counts 81 characters to a screen row, 80 columns and a line end, so
  // 11 * 81 + 27 is column 27 of row 11, both counted from 0.
  std::string menu = RunToMenu({"/Ibad"}, true);
  // The refusal stands in the banner window (rows 2-21, columns 3-77) under the name line.
  EXPECT_EQ(banner_.substr(11 * 81 + 27, 23), " Reading file: BAD.VDS ") << banner_;
  EXPECT_NE(banner_.find(" Cannot read file BAD.VDS:"), std::string::npos) << banner_;
  EXPECT_NE(banner_.find(" set A: N is outside 0 to 200."), std::string::npos);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_NE(menu.find("Number of data sets currently active = 0"), std::string::npos);
  // Every listing of a set that was read starts with "Data set", so its absence shows that nothing
  // of the refused file reached the log.
  EXPECT_EQ(ReadFileBytes(dir / "VARNEX2.OUT").find("Data set"), std::string::npos);
}

}  // namespace
