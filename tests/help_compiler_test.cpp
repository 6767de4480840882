// The help file compiler: the binary layout, the source format, every refusal, the
// command-line program, and the help file the build ships.
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "tools/help_compiler.h"
#include "ui/help_file_layout.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Checks the help compiler against layouts written out by hand, then its refusals, its
// command-line program and the help file in the build folder. Compile and Refusals wrap the same
// call for the two outcomes: the first expects bytes, the second expects problems and an output
// string left alone. Record builds an index record independently of the compiler, so that offsets
// and byte order are really compared. The shipped file is first compared with a fresh compilation,
// then taken apart by ReadShippedFile, whose result is checked for page limits and for references
// that lead nowhere.
std::string Compile(const std::string& source) {
  std::string bytes;
  std::vector<tools::HelpProblem> problems;
  EXPECT_TRUE(tools::CompileHelpSource(source, bytes, problems))
      << (problems.empty() ? "" : problems[0].message);
  return bytes;
}

// The output string starts with a known text, so a compiler that wrote part of a file before
// finding a problem would be caught.
std::vector<tools::HelpProblem> Refusals(const std::string& source) {
  std::string bytes = "untouched";
  std::vector<tools::HelpProblem> problems;
  EXPECT_FALSE(tools::CompileHelpSource(source, bytes, problems));
  EXPECT_EQ(bytes, "untouched");
  return problems;
}

// Number and offset are stored low byte first, whatever the machine: 300 becomes 2C 01. The name
// is filled with zero bytes to the field's width, and resize would cut a longer one.
std::string Record(int number, const std::string& name, std::uint32_t offset) {
  std::string r;
  r += static_cast<char>(number & 0xFF);
  r += static_cast<char>((number >> 8) & 0xFF);
  std::string field = name;
  field.resize(ui::kHelpNameField, '\0');
  r += field;
  for (int i = 0; i < 4; ++i) r += static_cast<char>((offset >> (8 * i)) & 0xFF);
  return r;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Category 300 needs both bytes of the number. The source mixes LF and CR LF, while the output
// uses CR LF throughout; blank lines at the end of a page are dropped, and "@@" gives one at sign.
TEST(HelpCompilerTest, LaysOutIndexRecordsEndRecordAndTexts) {
  std::string bytes = Compile(
      "@# the two categories\n"
      "@category 3 t-test\n"
      "Compares ^Summary^.\n"
      "\n"
      "@page\n"
      "Page two\n"
      "\n"
      "\n"
      "@category 300 Summary\r\n"
      "@@ starts with one at\r\n"
      "\r\n");
  const std::string texts_3 = "Compares ^Summary^.\r\n*P\r\nPage two\r\n*E\r\n";
  const std::string texts_300 = "@ starts with one at\r\n*E\r\n";
  // Two category records and the end record take places 0 to 2, so the texts start where a record
  // 3 would be. The first text is 21 + 4 + 10 + 4 = 39 bytes long, which puts the second 39 bytes
  // further on.
  const std::uint32_t first_text = ui::HelpRecordAt(3);
  std::string expected = "*I\r\n" + Record(3, "t-test", first_text) +
                         Record(300, "Summary", first_text + texts_3.size()) +
                         Record(0, "", 0xFFFFFFFFu) + texts_3 + texts_300;
  EXPECT_EQ(bytes, expected);
}

// The viewer's tests depend on this: they lay out duplicate numbers and unclosed references that
// CompileHelpSource would refuse.
TEST(HelpCompilerTest, LayOutWritesWhatItIsGivenUnchecked) {
  std::string bytes = tools::LayOutHelpFile({{7, "Same", {"a"}}, {7, "Same", {"^open"}}});
  EXPECT_EQ(bytes.substr(0, 4), "*I\r\n");
  // The first text is "a", CR LF and the four-byte end marker, 7 bytes in all, hence the second
  // offset.
  const long texts = ui::HelpRecordAt(3);
  EXPECT_EQ(bytes.substr(ui::HelpRecordAt(0), ui::kHelpRecordBytes), Record(7, "Same", texts));
  EXPECT_EQ(bytes.substr(ui::HelpRecordAt(1), ui::kHelpRecordBytes),
            Record(7, "Same", texts + 7));
  EXPECT_EQ(bytes.substr(texts), "a\r\n*E\r\n^open\r\n*E\r\n");
}

TEST(HelpCompilerTest, AcceptsWhatJustFits) {
  std::string name29(29, 'n');
  std::string sixteen = Repeat("line\n", 16);
  // Ten references on each of two lines reach the page's limit of 20. The small "^a^" also shows
  // that letter case does not matter when a name is looked up.
  std::string twenty_refs = Repeat("^A^ ", 10) + "\n" + Repeat("^a^ ", 10) + "\n";
  // The last line of category 1 meets two limits at once: 8 * 4 + 45 = 77 bytes with markup, and 8
  // * 2 + 45 = 61 characters shown. The line ending in "^^" shows 61 as well, the pair counting as
  // one.
  std::string bytes = Compile("@category 1 A\n" + sixteen + "@page\n" + twenty_refs +
                              std::string(61, 'x') + "\n" + std::string(60, 'y') + "^^\n" +
                              "@page\n" + Repeat("^A^ ", 8) + std::string(45, 'z') + "\n" +
                              "@category 32767 " + name29 + "\n");
  // The first 32 bytes hold the number, the 29 characters and a zero byte. The offset is left out
  // because the test does not work it out.
  EXPECT_NE(bytes.find(Record(32767, name29, 0).substr(0, 32)), std::string::npos);
  EXPECT_NE(bytes.find(std::string(60, 'y') + "^^\r\n"), std::string::npos);
}

TEST(HelpCompilerTest, RefusesWithTheLineAndAClearMessage) {
  struct Case {
    std::string source;
    int line;
    std::string message;
  };
  const std::string head = "@category 1 Alpha\n";
  const std::vector<Case> cases = {
      {head + Repeat("x\n", 17), 18, "has 17 lines, more than 16"},
      {head + "@page\n" + Repeat("x\n", 16) + "\n\nlast\n", 19, "has 19 lines"},
      {head + std::string(62, 'x') + "\n", 2, "shows 62 characters, more than 61"},
      {head + std::string(61, 'x') + "^^\n", 2, "shows 62 characters"},
      {head + Repeat("^Alpha^ ", 10) + "\n", 2, "has 80 bytes with its markup, more than 77"},
      {head + Repeat("^Alpha^ ", 7) + "\n" + Repeat("^Alpha^ ", 7) + "\n" +
           Repeat("^Alpha^ ", 7) + "\n", 4, "more than 20 cross-references on one page"},
      {head + "See ^Beta^.\n", 2, "cross-reference \"Beta\" names no category"},
      {head + "See ^Alpha\nand more^\n", 2, "cross-reference not closed on its line"},
      {head + "See ^Al^^pha^\n", 2, "a caret inside a cross-reference"},
      {head + "@category 1 Beta\n", 2, "category number 1 is already used on line 1"},
      {head + "@category 2 ALPHA\n", 2, "category name \"ALPHA\" is already used on line 1"},
      {"@category 5 " + std::string(30, 'n') + "\n", 1, "has 30 characters, more than 29"},
      {"@category 0 Zero\n", 1, "category number 0 is not in 1..32767"},
      {"@category 32768 Big\n", 1, "is not in 1..32767"},
      {"@category Alpha\n", 1, "@category needs a number and a name"},
      {"@category 4\n", 1, "category 4 has no name"},
      {"@category 4 Up^Down\n", 1, "contains a caret"},
      {"Stray text\n" + head, 1, "text before the first @category"},
      {head + "@pgae\n", 2, "unknown directive \"@pgae\""},
      {head + "a\tb\n", 2, "character 0x09 is not allowed"},
      {head + "*p\n", 2, "would be read as a page or end marker"},
      {head + "*E\n", 2, "would be read as a page or end marker"},
      {"\n@# nothing else\n", 1, "no @category in the source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::vector<tools::HelpProblem> problems = Refusals(c.source);
    // Only the first problem is compared; a source may give rise to more.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].line, c.line);
    EXPECT_THAT(problems[0].message, HasSubstr(c.message));
  }
}

TEST(HelpCompilerTest, ReportsEveryProblemInLineOrder) {
  std::vector<tools::HelpProblem> problems = Refusals(
      "@category 1 Alpha\n"
      "See ^Gamma^\n"
      "@category 1 Beta\n"
      + std::string(70, 'x') + "\n");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[1].line, 3);
  EXPECT_EQ(problems[2].line, 4);
  EXPECT_EQ(tools::FormatHelpProblem("data/help.txt", problems[1]),
            "data/help.txt:3: category number 1 is already used on line 1");
}

// The command-line program, as the build runs it.
class HelpCompilerProgramTest : public testsupport::KitTest {
 protected:
  // The names are passed as given and resolve against the current folder, so the test folder must
  // be the current one. Each run overwrites stderr.txt, which therefore has to be read before the
  // next. A program ended by a signal gives -1, which no exit status can equal.
  int Run(const std::string& source, const std::string& output) {
    std::string command = std::string(VARNEX_BUILD_DIR) + "/varnex_help_compiler " + source +
                          " " + output + " 2>" + (dir / "stderr.txt").string();
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(HelpCompilerProgramTest, WritesTheFileOrRefusesWithFileAndLine) {
  testsupport::WriteFileBytes(dir / "good.txt", "@category 2 Summary\nMean\n");
  EXPECT_EQ(Run("good.txt", "OUT.HLP"), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "OUT.HLP"), Compile("@category 2 Summary\nMean\n"));

  testsupport::WriteFileBytes(dir / "bad.txt", "@category 2 Summary\n\nSee ^Nothing^\n");
  EXPECT_EQ(Run("bad.txt", "BAD.HLP"), 1);
  EXPECT_THAT(testsupport::ReadFileBytes(dir / "stderr.txt"),
              HasSubstr("bad.txt:3: cross-reference \"Nothing\" names no category"));
  EXPECT_FALSE(fs::exists(dir / "BAD.HLP"));

  EXPECT_EQ(Run("missing.txt", "X.HLP"), 1);
  // An empty output name vanishes in the shell's command line, so the program gets one argument
  // and reports wrong usage with 2, as distinct from 1 for a source it cannot use.
  EXPECT_EQ(Run("good.txt", ""), 2);
}

// An independent reading of the shipped help file.
struct ShippedCategory {
  std::string name;
  std::vector<std::vector<std::string>> pages;  // lines without CR LF
};

// Reads the index up to the end record, and for each record follows its offset to the text. It
// uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
std::map<int, ShippedCategory> ReadShippedFile(const std::string& bytes) {
  std::map<int, ShippedCategory> categories;
  EXPECT_EQ(bytes.substr(0, 4), "*I\r\n");
  for (std::size_t at = ui::HelpRecordAt(0); at + ui::kHelpRecordBytes <= bytes.size();
       at += ui::kHelpRecordBytes) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    constexpr int kOffset = ui::kHelpOffsetAt, kNumber = ui::kHelpNumberAt;
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
    // not fit in an int. The end record's FF FF FF FF becomes -1.
    const auto offset = static_cast<std::int32_t>(
        byte(kOffset) | (byte(kOffset + 1) << 8) | (byte(kOffset + 2) << 16) |
        (static_cast<std::uint32_t>(byte(kOffset + 3)) << 24));
    if (offset == ui::kHelpEndOffset) break;
    int number = static_cast<std::int16_t>(byte(kNumber) | (byte(kNumber + 1) << 8));
    ShippedCategory c;
    c.name = std::string(bytes.c_str() + at + ui::kHelpNameAt);
    EXPECT_LE(c.name.size(), static_cast<std::size_t>(ui::kHelpNameLength));
    // A category begins with one page and each "*P" opens another, so n markers give n + 1 pages,
    // the last possibly empty.
    c.pages.emplace_back();
    std::size_t pos = static_cast<std::size_t>(offset);
    for (;;) {
      std::size_t end = bytes.find("\r\n", pos);
      EXPECT_NE(end, std::string::npos) << "category " << number << " has no end marker";
      // Without this exit pos would wrap round to 1 and the search would start again near the
      // beginning of the file.
      if (end == std::string::npos) break;
      std::string line = bytes.substr(pos, end - pos);
      pos = end + 2;
      if (line == "*E") break;
      if (line == "*P") {
        c.pages.emplace_back();
      } else {
        c.pages.back().push_back(line);
      }
    }
    // emplace keeps the first entry and reports false for a number already present.
    EXPECT_TRUE(categories.emplace(number, c).second) << "number " << number << " twice";
  }
  return categories;
}

TEST(ShippedHelpFileTest, HasEveryCategoryAndEveryCrossReferenceResolves) {
  const std::string bytes =
      testsupport::ReadFileBytes(fs::path(VARNEX_BUILD_DIR) / "VARNEX2.HLP");
  ASSERT_FALSE(bytes.empty());
  // Built from the current source.
  EXPECT_EQ(bytes, Compile(testsupport::ReadFileBytes(fs::path(VARNEX_SOURCE_DIR) /
                                                      "data" / "help.txt")));
  std::map<int, ShippedCategory> categories = ReadShippedFile(bytes);
  std::set<std::string> names;
  for (const auto& [number, c] : categories) {
    std::string lower;
    // tolower is undefined for negative values other than EOF, so a character above 0x7F has to go
    // through unsigned char.
    for (char ch : c.name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    names.insert(lower);
  }
  bool several_pages = false;
  for (int n = 1; n <= 17; ++n) {
    SCOPED_TRACE("category " + std::to_string(n));
    // This has to stop the test, because categories[n] below would quietly add an empty category
    // without any page.
    ASSERT_TRUE(categories.count(n));
    const ShippedCategory& c = categories[n];
    EXPECT_FALSE(c.name.empty());
    EXPECT_FALSE(c.pages[0].empty());
    several_pages = several_pages || c.pages.size() > 1;
  }
  EXPECT_TRUE(several_pages);
  int references = 0;
  for (const auto& [number, c] : categories) {
    for (const auto& page : c.pages) {
      EXPECT_LE(page.size(), 16u) << c.name;
      int on_page = 0;
      for (const std::string& line : page) {
        std::size_t shown = 0;
        std::size_t pos = 0;
        while (pos < line.size()) {
          // The pair must be tried before the single caret, or "^^" would be taken for a reference
          // with an empty name. For "x ^^ y ^Beta^" the count is 6 + 4 = 10 characters.
          if (line.compare(pos, 2, "^^") == 0) {
            ++shown;
            pos += 2;
          } else if (line[pos] == '^') {
            std::size_t close = line.find('^', pos + 1);
            ASSERT_NE(close, std::string::npos) << line;
            std::string name = line.substr(pos + 1, close - pos - 1);
            std::string lower;
            for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(names.count(lower)) << "\"" << name << "\" in " << c.name;
            shown += name.size();
            pos = close + 1;
            ++on_page;
          } else {
            ++shown;
            ++pos;
          }
        }
        EXPECT_LE(shown, 61u) << line;
      }
      EXPECT_LE(on_page, 20);
      references += on_page;
    }
  }
  EXPECT_GT(references, 17);
}

}  // namespace
