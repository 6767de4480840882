// varnex-data import: a table of small CSV and TSV files against the data file written
// or the message of the refusal (and then no file at all).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv/commands.h"
#include "csv/import.h"
#include "tests/support/captured_output.h"
#include "tests/support/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Captured;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// One set as the data file holds it: the name padded to 24, N and the value lines.
std::string Set(const std::string& name, const std::vector<std::string>& values) {
  // The name has to be at most 24 bytes long: the subtraction is unsigned, so a longer one would
  // wrap to a huge count and the string constructor would throw. "a" gets 23 blanks. Bytes count
  // here, not characters, which is why names with letters beyond ASCII are given in the PC
  // character set, one byte a letter.
  std::string text = name + std::string(24 - name.size(), ' ') + "\n" +
                     std::to_string(values.size()) + "\n";
  for (const std::string& v : values) text += v + "\n";
  return text;
}

// Takes sets already formatted by Set and puts their number in front, so an import that makes one
// set too many or too few differs from the expected text in its first line. The order of the list
// is the order of the sets in the file and is compared too.
std::string Vds(const std::vector<std::string>& sets) {
  std::string text = std::to_string(sets.size()) + "\n";
  for (const std::string& s : sets) text += s;
  return text;
}

// The import's exit code and what it wrote to standard error.
Captured Import(const std::string& input, const csv::ImportOptions& options,
                const std::optional<std::string>& output = std::nullopt) {
  // The input goes to run_import as a bare name, while the tests write it under dir, so this works
  // only as long as the fixture has made dir the working directory. The bare name is also what the
  // expected messages begin with, as in "bad.csv:3:2".
  return testsupport::Capture(
      [&](std::FILE* err) { return csv::run_import(input, output, options, err); });
}

csv::ImportOptions Wide() { return {}; }
// Group is a list because several columns can form the groups together. This helper fills in one;
// cases with two columns set o.group themselves through With.
csv::ImportOptions Long(const std::string& group, const std::string& value) {
  csv::ImportOptions o;
  o.group = {group};
  o.value = value;
  return o;
}
// The parameter is a plain function pointer, so a lambda passed here must capture nothing. Options
// that the lambda leaves alone keep their defaults, which keeps a case down to what it is about.
csv::ImportOptions With(void (*change)(csv::ImportOptions&)) {
  csv::ImportOptions o;
  change(o);
  return o;
}

// A column "x" of the values 1..n, one a line.
std::string Counting(int n) {
  std::string text = "x\n";
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + "\n";
  return text;
}
// Both ends are included, and from above to gives an empty list. The values are spelled with the
// six decimals of the data file, since the comparison is by bytes and "1" would not match
// "1.000000".
std::vector<std::string> CountingValues(int from, int to) {
  std::vector<std::string> values;
  for (int i = from; i <= to; ++i) values.push_back(std::to_string(i) + ".000000");
  return values;
}

// One row of the table. What expected means depends on refused: without it the whole data file is
// compared, with it just the first line of standard error, as the lines after it are checked
// separately.
struct Case {
  const char* label;
  std::string file;  // the input's name: its extension can decide the separator
  // The bytes are written as they are. Texts that hold NUL bytes must be built with an explicit
  // length, as a string made from a bare literal would end at the first NUL.
  std::string text;
  csv::ImportOptions options;
  std::string expected;  // the data file, or the first line of the refusal
  // The default lets the accepted cases end their initializer after expected. A refusal case that
  // leaves out the true would be run as an accepted one and fail on its exit code.
  bool refused = false;
};

// Accepted files come first, then refused ones, but no case depends on its place. A column may run
// out of values early without an option, as in pad.csv, and a row may miss its value in every
// column, as in gap.csv with "1,2", ",NA" and "3,4". It is a gap followed by more values, in a row
// where another column has one, that needs --pairs or --each.
std::vector<Case> Cases() {
  return {
      {"comma file, two columns", "two.csv", "a,b\n1,2\n3.5,-4\n", Wide(),
       Vds({Set("a", {"1.000000", "3.500000"}), Set("b", {"2.000000", "-4.000000"})})},
      {"R write.csv: row names skipped, quoted numbers read", "r.csv",
       "\"\",\"extra\",\"group\"\n\"1\",0.7,\"ctrl\"\n\"2\",-1.6,\"trt\"\n", Wide(),
       Vds({Set("extra", {"0.700000", "-1.600000"})})},
      {"quoted fields with separators, quotes and line breaks", "q.csv",
       "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\n\"1\",2,\"3\"\n", Wide(),
       Vds({Set("a,b", {"1.000000"}), Set("say \"hi\"", {"2.000000"}),
            Set("two lines", {"3.000000"})})},
      {"UTF-8 byte-order mark and CR LF line ends, no last line end", "bom.csv",
       "\xEF\xBB\xBFx,y\r\n1,2\r\n3,4", Wide(),
       Vds({Set("x", {"1.000000", "3.000000"}), Set("y", {"2.000000", "4.000000"})})},
      {"CR line ends, and CR LF inside a quoted field", "mac.csv", "\"x\r\ny\",b\r1,2\r\"\r\r\",3\n",
       Wide(),
       "varnex-data: mac.csv:4:1: column \"x??y\": \"??\" is neither a number nor a missing-value "
       "code (missing values are empty cells and NA, NaN, ., N/A; --missing adds codes)", true},
      {"CR line ends", "mac.csv", "x,y\r1,2\r3,4\r", Wide(),
       Vds({Set("x", {"1.000000", "3.000000"}), Set("y", {"2.000000", "4.000000"})})},
      {"each missing code, and a short row, with --each", "na.csv",
       "v,w\n1,9\n,9\nNA,9\nNaN,9\n.,9\nN/A,9\n 2 ,9\n3\n",
       With([](csv::ImportOptions& o) { o.missing = csv::Missing::kEach; }),
       Vds({Set("v", {"1.000000", "2.000000", "3.000000"}), Set("w", std::vector<std::string>(7, "9.000000"))})},
      {"--missing adds codes", "m.csv", "v\n-99\n5\nmissing\n",
       With([](csv::ImportOptions& o) { o.cells.missing_codes.push_back("-99");
                                        // Appending keeps the codes already in the list, where an
                                        // assignment would replace them. With -99 and missing read
                                        // as gaps just 5 is left. The column is alone, so no other
                                        // column can fall out of step with it and neither --pairs
                                        // nor --each is needed.
                                        o.cells.missing_codes.push_back("missing"); }),
       Vds({Set("v", {"5.000000"})})},
      {"--pairs leaves out whole rows", "p.csv", "x,y\n1,10\n2,NA\n,30\n4,40\n",
       With([](csv::ImportOptions& o) { o.missing = csv::Missing::kPairs; }),
       Vds({Set("x", {"1.000000", "4.000000"}), Set("y", {"10.000000", "40.000000"})})},
      {"--columns picks and orders", "c.csv", "a,b,c\n1,2,3\n",
       With([](csv::ImportOptions& o) { o.columns = {"c", " a"}; }),
       Vds({Set("c", {"3.000000"}), Set("a", {"1.000000"})})},
      {"long layout: one set per group in order of appearance", "long.csv",
       "weight,group\n4.17,ctrl\n4.81,trt1\n5.18,ctrl\nNA,trt1\n6.31,trt2\n7,\n", Long("group", "weight"),
       Vds({Set("ctrl", {"4.170000", "5.180000"}), Set("trt1", {"4.810000"}), Set("trt2", {"6.310000"})})},
      {"semicolon file found from the header, with --decimal-comma", "eu.csv", "a;b\n1,5;-2,25\n",
       With([](csv::ImportOptions& o) { o.cells.decimal_comma = true; }),
       Vds({Set("a", {"1.500000"}), Set("b", {"-2.250000"})})},
      {"TAB found from the header of a .csv file", "tab.csv", "a,b\tc\td\n1\t2\t3\n", Wide(),
       Vds({Set("a,b", {"1.000000"}), Set("c", {"2.000000"}), Set("d", {"3.000000"})})},
      {"TSV by its extension, though the header holds a comma", "t.tsv", "a,b\tc\n1\t2\n", Wide(),
       Vds({Set("a,b", {"1.000000"}), Set("c", {"2.000000"})})},
      {"names cut to 24, UTF-8 to the PC character set", "n.csv",
       "Gr\xC3\xB6\xC3\x9F" "e,abcdefghijklmnopqrstuvwxyz,\xE2\x98\xBA\xE2\x82\xAC,\xFFz\n1,2,3,4\n",
       Wide(),
       Vds({Set("Gr\x94\xE1" "e", {"1.000000"}), Set("abcdefghijklmnopqrstuvwx", {"2.000000"}),
            Set("??", {"3.000000"}), Set("?z", {"4.000000"})})},
      {"a shorter column, as export pads it, needs no option", "pad.csv", "x,y\n1,2\n3,\n,\n",
       Wide(), Vds({Set("x", {"1.000000", "3.000000"}), Set("y", {"2.000000"})})},
      {"a row missing in every column keeps the others together", "gap.csv",
       "x,y\n1,2\n,NA\n3,4\n", Wide(),
       Vds({Set("x", {"1.000000", "3.000000"}), Set("y", {"2.000000", "4.000000"})})},
      {"R's write.table: the header one field short, row names first", "wt.tsv",
       "\"a\"\t\"b\"\n\"r1\"\t1\t2\n\"r2\"\t3\tNA\n", Wide(),
       Vds({Set("a", {"1.000000", "3.000000"}), Set("b", {"2.000000"})})},
      {"UTF-16, big-endian, by its mark", "be.txt",
       std::string("\xFE\xFF\0x\0\t\0y\0\n\0" "1\0\t\0" "2\0\n", 18), Wide(),
       Vds({Set("x", {"1.000000"}), Set("y", {"2.000000"})})},
      {"UTF-16, little-endian, with a character beyond 16 bits", "le.txt",
       std::string("\xFF\xFE" "a\0\x3D\xD8\x00\xDE\n\0" "1\0\n\0", 14), Wide(),
       Vds({Set("a?", {"1.000000"})})},
      {"names alike after 24 characters are told apart", "n24.csv",
       "abcdefghijklmnopqrstuvwxyz1,abcdefghijklmnopqrstuvwxyz2,abcdefghijklmnopqrstu #2\n1,2,3\n",
       Wide(),
       Vds({Set("abcdefghijklmnopqrstuvwx", {"1.000000"}), Set("abcdefghijklmnopqrstu #3", {"2.000000"}),
            Set("abcdefghijklmnopqrstu #2", {"3.000000"})})},
      {"--where compares text, or numbers as numbers", "w.csv",
       "g,v,h\n21.0,1,a\n20,2,a\n21,3,a\n21,4,b\n",
       With([](csv::ImportOptions& o) { o.where = {{"g", "21"}, {" h", "a"}}; o.columns = {"v"}; }),
       Vds({Set("v", {"1.000000", "3.000000"})})},
      {"--group over two columns, a row missing a level left out", "g2.csv",
       "w,t,v\nA,L,1\nA,M,2\nB,L,3\nA,L,4\n,L,5\n",
       With([](csv::ImportOptions& o) { o.group = {"w", "t"}; o.value = "v"; }),
       Vds({Set("A L", {"1.000000", "4.000000"}), Set("A M", {"2.000000"}), Set("B L", {"3.000000"})})},
      {"two groups whose levels join alike stay two sets", "g2.csv",
       "w,t,v\na b,c,1\na,b c,2\n",
       With([](csv::ImportOptions& o) { o.group = {"w", "t"}; o.value = "v"; }),
       Vds({Set("a b c", {"1.000000"}), Set("a b c #2", {"2.000000"})})},
      {"a set of 200 values is taken", "200.csv", Counting(200), Wide(),
       Vds({Set("x", CountingValues(1, 200))})},
      {"--split cuts 201 values into sets of 200", "201.csv", Counting(201),
       With([](csv::ImportOptions& o) { o.split = true; }),
       Vds({Set("x 1", CountingValues(1, 200)), Set("x 2", {"201.000000"})})},

      {"more than 200 values", "201.csv", Counting(201), Wide(),
       "varnex-data: 201.csv:202:1: column \"x\" has more than 200 values, a set holds at most 200 "
       "(--split cuts it into sets of 200)", true},
      {"more than 26 sets", "wide.csv",
       "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z,aa\n"
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27\n", Wide(),
       "varnex-data: wide.csv:1:27: more than 26 sets would be made (one per numeric column; "
       "--columns picks them), a data file holds at most 26", true},
      {"more than 26 groups", "g.csv", [] {
         std::string t = "g,v\n";
         for (int i = 1; i <= 27; ++i) t += "L" + std::to_string(i) + ",1\n";
         return t;
       }(), Long("g", "v"),
       "varnex-data: g.csv:28:1: more than 26 sets would be made (one per group), a data file "
       "holds at most 26", true},
      {"columns that miss values in different rows", "gap.csv", "x,y\n1,2\n,3\n4,5\n", Wide(),
       "varnex-data: gap.csv:3:1: column \"x\" misses a value on line 3, where column \"y\" has "
       "one, and has values again from line 4: the sets would no longer pair row by row "
       "(--pairs leaves out every row with a missing value in a chosen column; --each drops "
       "missing values column by column)", true},
      {"a header without rows", "h.csv", "a,b\n", Wide(),
       "varnex-data: h.csv:1: the file holds only its header, no data rows: no column holds "
       "numbers", true},
      {"no number anywhere", "nf.csv", "a,b\nNA,\n,NA\n", Wide(),
       "varnex-data: nf.csv:1: no column holds numbers", true},
      {"no number in any group", "nfg.csv", "g,v\nx,NA\n", Long("g", "v"),
       "varnex-data: nfg.csv:1: no column holds numbers", true},
      {"NUL bytes", "nul.csv", std::string("a\n\0\0\0\0", 6), Wide(),
       "varnex-data: nul.csv:2: the file holds NUL bytes, so it is no text file (UTF-16 needs "
       "its byte-order mark)", true},
      {"UTF-16 cut short", "odd.txt", std::string("\xFF\xFE" "a\0\n", 5), Wide(),
       "varnex-data: odd.txt:1: the file is UTF-16 by its byte-order mark, but its length is "
       "odd (it is cut short)", true},
      {"UTF-16 with half a character", "half.txt",
       std::string("\xFF\xFE" "a\0\n\0\x00\xD8" "1\0", 10), Wide(),
       "varnex-data: half.txt:2: the file is UTF-16 by its byte-order mark, but it holds half "
       "of a character", true},
      {"--where matches no row", "w.csv", "g,v\n1,2\n",
       With([](csv::ImportOptions& o) { o.where = {{"g", "3"}, {"v", "2"}}; }),
       "varnex-data: w.csv:1:1: no row has g=3 and v=2 (--where)", true},
      {"--where names no column", "w.csv", "g,v\n1,2\n",
       With([](csv::ImportOptions& o) { o.where = {{"h", "3"}}; }),
       "varnex-data: w.csv:1: no column is named \"h\" (the columns are \"g\", \"v\")", true},
      {"--split past 26 sets names the split", "split.csv", [] {
         // Fourteen columns of 201 values give 2 sets each when split, 28 in all. Thirteen columns
         // fill the 26 sets exactly, so it is column 14 that passes the limit, and the refusal
         // points at 1:14, its header. The example it quotes is c1, the first column that was cut.
         std::string t = "c1";
         for (int c = 2; c <= 14; ++c) t += ",c" + std::to_string(c);
         // 201 rows are the fewest that cut a column in two. Each row brings its line end in
         // front, so the header above needs none and the text ends without one.
         for (int r = 0; r < 201; ++r) {
           t += "\n1";
           for (int c = 2; c <= 14; ++c) t += ",1";
         }
         return t;
       }(), With([](csv::ImportOptions& o) { o.split = true; }),
       "varnex-data: split.csv:1:14: more than 26 sets would be made (--split cuts column \"c1\" "
       "(201 values) into 2 sets, besides one per numeric column; --columns picks them), a data "
       "file holds at most 26", true},
      {"controls from the file never reach a message, raw or UTF-8", "c1.csv",
       "a\n1\n\xC2\x9B" "2J\x9B\x1B" "x\n", Wide(),
       "varnex-data: c1.csv:3:1: column \"a\": \"?2J??x\" is neither a number nor a "
       "missing-value code (missing values are empty cells and NA, NaN, ., N/A; --missing adds "
       "codes)", true},
      {"a bad cell", "bad.csv", "a,b\n1,2\n3,x7\n", Wide(),
       "varnex-data: bad.csv:3:2: column \"b\": \"x7\" is neither a number nor a missing-value "
       "code (missing values are empty cells and NA, NaN, ., N/A; --missing adds codes)", true},
      {"a long cell is cut in the message, never inside a character", "long.csv",
       "a\n1\n" + std::string(39, 'x') + "\xC3\xA9" + "yy\n", Wide(),
       "varnex-data: long.csv:3:1: column \"a\": \"" + std::string(39, 'x') +
       "...\" is neither a number nor a missing-value code (missing values are empty cells and "
       "NA, NaN, ., N/A; --missing adds codes)", true},
      {"a decimal comma in a TAB file", "eu.tsv", "a\tb\n1\t2,5\n", Wide(),
       "varnex-data: eu.tsv:2:2: column \"b\": \"2,5\" is not a number: the decimal mark is a "
       "point (--decimal-comma reads \"1,5\" as 1.5)", true},
      {"decimal commas beside decimal points leave a doubt", "eu.csv", "a;b\n1.5;2,5\n", Wide(),
       "varnex-data: eu.csv:2:2: column \"b\": \"2,5\" is not a number: the decimal mark is a "
       "point (--decimal-comma reads \"1,5\" as 1.5)", true},
      {"beyond single precision", "big.csv", "a\n1\n-3.5e38\n", Wide(),
       "varnex-data: big.csv:3:1: column \"a\": \"-3.5e38\" is beyond the range of single "
       "precision (about 3.4e38)", true},
      {"no numeric column", "text.csv", "name,town\nAnn,Oslo\n", Wide(),
       "varnex-data: text.csv:1: no column holds numbers", true},
      {"an empty file", "empty.csv", "", Wide(),
       "varnex-data: empty.csv:1: the file is empty: no column holds numbers", true},
      {"a quoted field not closed", "open.csv", "a\n1\n\"2\n3\n", Wide(),
       "varnex-data: open.csv:3:1: a quoted field is not closed before the end of the file", true},
      {"text after a closing quote", "after.csv", "a,b\n1,\"2\"x\n", Wide(),
       "varnex-data: after.csv:2:2: text follows the closing quote of a field (a quote inside a "
       "quoted field is written twice)", true},
      {"a row longer than the header", "long_row.csv", "x\n1\n1,5\n", Wide(),
       "varnex-data: long_row.csv:3:2: this row has 2 fields, the header 1 (fields are taken to be "
       "comma separated; --sep chooses the separator)", true},
      {"a separator at the end of each data row is no row name", "trail.csv", "a,b\n1,2,\n3,4,\n",
       Wide(),
       "varnex-data: trail.csv:2:3: this row has 3 fields, the header 2 (fields are taken to be "
       "comma separated; --sep chooses the separator)", true},
      {"a column named that is not there", "c.csv", "a,b\n1,2\n",
       With([](csv::ImportOptions& o) { o.columns = {"b", "z"}; }),
       "varnex-data: c.csv:1: no column is named \"z\" (the columns are \"a\", \"b\")", true},
      {"a text column chosen", "c.csv", "a,name\n1,Ann\n",
       With([](csv::ImportOptions& o) { o.columns = {"name"}; }),
       "varnex-data: c.csv:2:2: column \"name\": \"Ann\" is neither a number nor a missing-value "
       "code (missing values are empty cells and NA, NaN, ., N/A; --missing adds codes)", true},
  };
}

class CsvImportTest : public testsupport::KitTest {};

TEST_F(CsvImportTest, FixturesGiveTheDataFileOrTheRefusal) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    // A result left by the case before would make the emptiness check below fail for a refusal, or
    // be compared in place of a file that was not written. The folder is made again at once
    // because import does not create missing folders.
    fs::remove_all(dir / "out");
    fs::create_directory(dir / "out");
    // Some cases share an input name, such as g2.csv and long.csv, and the later text takes the
    // place of the earlier one.
    WriteFileBytes(dir / c.file, c.text);
    // The output is named in lower case and without an extension on purpose: the file to look for
    // is out/RESULT.VDS, so each accepted case also checks that the last part of the path is put
    // in capitals and given its extension while the folder keeps its spelling.
    Captured run = Import(c.file, c.options, "out/result");
    if (c.refused) {
      EXPECT_EQ(run.code, csv::kExitRefused);
      // Just the first line is compared, up to its line end. If there is no line end, find gives
      // npos and substr returns the whole text, so a message cut short still shows up in the
      // failure.
      EXPECT_EQ(run.text.substr(0, run.text.find('\n')), c.expected);
      EXPECT_NE(run.text.find("nothing was written"), std::string::npos) << run.text;
      // Looking at the whole folder rather than for RESULT.VDS also catches a temporary file left
      // there under another name.
      EXPECT_TRUE(fs::is_empty(dir / "out")) << "a refused import wrote a file";
    } else {
      EXPECT_EQ(run.code, csv::kExitDone) << run.text;
      EXPECT_EQ(ReadFileBytes(dir / "out/RESULT.VDS"), c.expected);
    }
  }
}

TEST_F(CsvImportTest, ReportNamesEachSetWithNAndDroppedAndTheSkippedColumns) {
  // The column extra holds 0.7, NA and an empty cell, hence N = 1 and dropped 2. No option is
  // needed, because both gaps come after its last value. The quoted numbers of group and ID are
  // read as numbers, while note holds letters and is skipped.
  WriteFileBytes(dir / "sleep.csv",
                 "\"\",\"extra\",\"group\",\"ID\",\"note\"\n"
                 "\"1\",0.7,\"1\",\"1\",\"a\"\n\"2\",NA,\"1\",\"2\",\"b\"\n\"3\",,\"2\",\"3\",\n");
  Captured run = Import("sleep.csv", Wide());
  ASSERT_EQ(run.code, csv::kExitDone) << run.text;
  // The whole report is compared, so the order of its parts and the padding of names and counts
  // are fixed here. No output was given, and the last line shows the name made from the input,
  // SLEEP.VDS.
  EXPECT_EQ(run.text,
            "Read sleep.csv: 3 rows, comma separated.\n"
            "Skipped column 1: it has no header, so it holds row names.\n"
            "Skipped columns that hold text: \"note\" (5). --group COLUMN --value COLUMN makes "
            "one set per level of such a column.\n"
            "A  extra                     N =   1  dropped 2\n"
            "B  group                     N =   3  dropped 0\n"
            "C  ID                        N =   3  dropped 0\n"
            "Wrote SLEEP.VDS: 3 sets.\n");
}

// What the data file's six decimals do to the values, and how names that came out alike
// were told apart, is said before the sets.
TEST_F(CsvImportTest, RoundingAndRenamedSetsAreReported) {
  // Both headers cut to 24 characters give "a very long name for a c". To make room for " #2" the
  // second is cut to 21, which ends in a blank; that blank goes too, leaving a name of 23
  // characters. Of the values, 1e-7 becomes 0 and changes by 1.0e-07, 1.23456789 changes by
  // 1.1e-07, so the second is the one reported.
  WriteFileBytes(dir / "r.csv",
                 "a very long name for a column,a very long name for a column too\n"
                 "1e-7,2\n0.5,1.23456789\n");
  Captured run = Import("r.csv", Wide());
  ASSERT_EQ(run.code, csv::kExitDone) << run.text;
  EXPECT_EQ(run.text,
            "Read r.csv: 2 rows, comma separated.\n"
            "Named set B \"a very long name for #2\": the name of column \"a very long name "
            "for a column too\", cut to 24 characters, is that of set A.\n"
            "The data file's six decimals round 2 values; the largest change is 1.1e-07 "
            "(1.23456789 becomes 1.234568).\n"
            "A  a very long name for a c  N =   2  dropped 0\n"
            "B  a very long name for #2   N =   2  dropped 0\n"
            "Wrote R.VDS: 2 sets.\n");
}

TEST_F(CsvImportTest, SplitAndPairsAndGroupsAreReported) {
  // 401 values with one missing after the 200th: the gap counts for the second set.
  std::string text = "x,y\n";
  for (int i = 1; i <= 402; ++i) text += (i == 201 ? std::string("NA") : std::to_string(i)) + ",1\n";
  // This row has a value for x but none for y, so --pairs leaves it out as well as row 201: 2 rows
  // in all. Its 5 is not counted among the 401 values of x.
  text += "5,NA\n";
  WriteFileBytes(dir / "many.csv", text);
  csv::ImportOptions o;
  o.split = true;
  o.missing = csv::Missing::kPairs;
  Captured run = Import("many.csv", o);
  ASSERT_EQ(run.code, csv::kExitDone) << run.text;
  EXPECT_NE(run.text.find("--pairs: left out 2 rows that miss a value in a chosen column.\n"),
            std::string::npos) << run.text;
  EXPECT_NE(run.text.find("Cut column \"x\" (401 values) into 3 sets of at most 200.\n"),
            std::string::npos) << run.text;
  // Values 1 to 200 fill the first set. The gap at row 201 is charged to the second, which takes
  // 202 to 401; 402 is alone in the third, which also bears the row left out at the end. Dropped
  // therefore counts rows lost to --pairs even where x itself had a value.
  EXPECT_NE(run.text.find("A  x 1                       N = 200  dropped 0\n"
                         "B  x 2                       N = 200  dropped 1\n"
                         "C  x 3                       N =   1  dropped 1\n"
                         "D  y 1                       N = 200  dropped 0\n"),
            std::string::npos) << run.text;

  // An empty cell and NA both count as no group, so two rows are left out. Group a has a level but
  // no number and still becomes a set with N = 0; that is accepted because b holds a number,
  // whereas a file with no number in any group is refused. Sets follow first appearance, so b
  // comes before a.
  WriteFileBytes(dir / "g.csv", "g,v\nb,1\n,2\nNA,3\na,NA\n");
  run = Import("g.csv", Long("g", "v"));
  ASSERT_EQ(run.code, csv::kExitDone) << run.text;
  EXPECT_NE(run.text.find("Left out 2 rows without a group.\n"
                         "A  b                         N =   1  dropped 0\n"
                         "B  a                         N =   0  dropped 1\n"),
            std::string::npos) << run.text;
}

// A failed write leaves the earlier file as it was, and the default name follows the
// program's data-file name rule.
TEST_F(CsvImportTest, RefusalsAndFailedWritesKeepAnEarlierFile) {
  WriteFileBytes(dir / "data.v1.csv", "a\n1\n");
  WriteFileBytes(dir / "DATA.VDS", "earlier");
  WriteFileBytes(dir / "bad.csv", "a\nx\n");
  // The bad cell is found before the output is replaced, so the named file must still hold its old
  // text. That text is no valid data file, which makes any rewriting visible.
  EXPECT_EQ(Import("bad.csv", Wide(), "DATA.VDS").code, csv::kExitRefused);
  EXPECT_EQ(ReadFileBytes(dir / "DATA.VDS"), "earlier");

  fs::create_directory(dir / "BUSY.VDS");  // rename cannot put a file over a folder
  Captured run = Import("data.v1.csv", Wide(), "busy");
  EXPECT_EQ(run.code, csv::kExitRefused);
  EXPECT_NE(run.text.find("varnex-data: cannot write BUSY.VDS: "), std::string::npos) << run.text;
  EXPECT_NE(run.text.find("any earlier file of that name is unchanged"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir / "BUSY.VDS"));
  // The four entries are data.v1.csv, DATA.VDS, bad.csv and the folder BUSY.VDS. A file added to
  // dir earlier in this test changes the number.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 4)
      << "the temporary file was left behind";

  // Here the failure comes earlier than with BUSY.VDS: the folder does not exist, so no file can
  // be created at all, and the message says create instead of write.
  run = Import("data.v1.csv", Wide(), "missing/dir/out");
  EXPECT_EQ(run.code, csv::kExitRefused);
  EXPECT_NE(run.text.find("varnex-data: cannot create missing/dir/OUT.VDS: "), std::string::npos)
      << run.text;

  // The default name drops what follows the first dot of data.v1.csv, giving DATA.VDS. This import
  // has to come after the checks above, as it replaces the earlier file they rely on.
  run = Import("data.v1.csv", Wide());
  EXPECT_EQ(run.code, csv::kExitDone) << run.text;
  EXPECT_EQ(ReadFileBytes(dir / "DATA.VDS"), Vds({Set("a", {"1.000000"})}));

  run = Import("nowhere.csv", Wide());
  EXPECT_EQ(run.code, csv::kExitRefused);
  // The whole text is compared: an input that cannot be read gives this single line, without the
  // "nothing was written" that follows other refusals. The reason is the system's own wording for
  // a missing file.
  EXPECT_EQ(run.text, "varnex-data: cannot read nowhere.csv: No such file or directory\n");
}

}  // namespace

namespace {

// A limit of the data file is refused at the line that passes it, before what comes
// later is read (an unclosed quote at the end here); until the layout is settled (a
// semicolon file without a decimal point yet), the whole text is read first.
TEST(CsvImportStreamTest, ALimitIsRefusedAtTheLineThatPassesIt) {
  std::string rows = "x,y\n";
  for (int i = 1; i <= 250; ++i) rows += std::to_string(i) + "," + std::to_string(i * 2) + "\n";
  const csv::Imported early = csv::import_table(rows + "\"never closed\n", "t.csv", {});
  ASSERT_TRUE(early.refusal);
  EXPECT_EQ(early.refusal->line, 202);
  EXPECT_EQ(early.refusal->what,
            "column \"x\" has more than 200 values, a set holds at most 200 (--split cuts it "
            "into sets of 200)");
  // The values are whole numbers, so each comma in the text is a separator and swapping them
  // changes nothing else. No number shows a decimal mark either, which leaves the layout open to
  // the end, and the same open quote is now what gets reported.
  std::string semicolons = rows;
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  const csv::Imported late = csv::import_table(semicolons + "\"never closed\n", "t.csv", {});
  ASSERT_TRUE(late.refusal);
  EXPECT_EQ(late.refusal->what, "a quoted field is not closed before the end of the file");
  csv::ImportOptions split;
  split.split = true;
  const csv::Imported whole = csv::import_table(rows, "t.csv", split);
  ASSERT_FALSE(whole.refusal) << whole.refusal->what;
  // Each column of 250 values is cut into 200 and 50, so two columns make four sets. Both parts of
  // x come before y, and index 1 is its remainder of 50.
  EXPECT_EQ(whole.sets->set_count, 4);
  EXPECT_EQ(whole.sets->sets[1].value_count, 50);
}

}  // namespace
