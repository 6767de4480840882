// varnex-data import of the files R writes (tests/fixtures/csv/r, made by
// make_fixtures.R there): write.csv, write.table with TABs, write.csv2, UTF-16 text, and
// the layouts that need --pairs, --each, --group with two columns and --where. Each case
// must make the sets R's expected.csv lists, with their N and mean.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv/commands.h"
#include "csv/set_names.h"
#include "csv/table_reader.h"
#include "tests/support/captured_output.h"
#include "tests/support/data_file_bytes.h"
#include "tests/support/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
// The path comes from a macro set by the build, because the tests name their own files relative to
// dir and cannot reach the source tree that way.
const fs::path kFiles = fs::path(VARNEX_SOURCE_DIR) / "tests/fixtures/csv/r";

// One set as R computed it. The name is plain text without padding, so a set name has to go
// through header_from_set_name before the two can be compared.
struct Expected {
  std::string name;
  int n = 0;
  double mean = 0;
};

// expected.csv by case: the sets in order.
std::map<std::string, std::vector<Expected>> ReadExpected() {
  csv::Table t = csv::read_table(testsupport::ReadFileBytes(kFiles / "expected.csv"), ',');
  std::map<std::string, std::vector<Expected>> cases;
  // Row 0 is the header. The columns are used by position: case, set name, N, mean. Rows of one
  // case are appended in file order, which must be the order of the sets, and a count or mean that
  // is no number throws and fails the test.
  for (std::size_t r = 1; r < t.rows.size(); ++r) {
    const csv::Row& row = t.rows[r];
    cases[row[0].text].push_back({row[1].text, std::stoi(row[2].text), std::stod(row[3].text)});
  }
  return cases;
}

csv::ImportOptions Options(void (*change)(csv::ImportOptions&)) {
  csv::ImportOptions o;
  change(o);
  return o;
}

struct Case {
  const char* file;
  csv::ImportOptions options;
  const char* expected;  // the case in expected.csv
  // Compared together with the line end after it, so the text must run to the end of its line.
  const char* note;      // a line the report must hold ("" for none)
};

class CsvRFilesTest : public testsupport::KitTest {};

TEST_F(CsvRFilesTest, EachFileStyleGivesRsSets) {
  // It captures nothing, so it converts to the function pointer that Options takes. Four file
  // styles share it and the one expected case "pairs": the same data must give the same sets
  // whichever way R wrote it.
  auto pairs = [](csv::ImportOptions& o) { o.missing = csv::Missing::kPairs; };
  const Case cases[] = {
      {"airquality.csv", Options(pairs), "pairs",
       "--pairs: left out 42 rows that miss a value in a chosen column."},
      {"airquality.tsv", Options(pairs), "pairs",
       "The header has one field fewer than the rows: the first field of each row is taken "
       "for its row name, as R's write.table writes it."},
      {"airquality_csv2.csv", Options(pairs), "pairs",
       "Read \"1,5\" as 1.5: the file is semicolon separated and its numbers have decimal "
       "commas."},
      {"airquality_utf16.txt", Options(pairs), "pairs",
       "Read the file as UTF-16, little-endian (by its byte-order mark)."},
      {"airquality.csv", Options([](csv::ImportOptions& o) {
         o.columns = {"Ozone", "Temp"};
         o.missing = csv::Missing::kPairs;
       }), "ozone_temp", "--pairs: left out 37 rows that miss a value in a chosen column."},
      {"airquality.csv", Options([](csv::ImportOptions& o) { o.missing = csv::Missing::kEach; }),
       "each",
       "--each: the columns miss values in different rows, so the sets no longer pair row by "
       "row (--pairs keeps the pairs)."},
      {"warpbreaks.csv", Options([](csv::ImportOptions& o) {
         o.group = {"wool", "tension"};
         o.value = "breaks";
       }), "wool_tension", ""},
      {"ChickWeight.csv", Options([](csv::ImportOptions& o) {
         o.where = {{"Time", "21"}};
         o.group = {"Diet"};
         o.value = "weight";
       }), "day21_by_diet", "--where Time=21: took 45 of 578 rows."},
  };
  const std::map<std::string, std::vector<Expected>> expected = ReadExpected();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " as " + c.expected);
    // airquality.csv serves three cases, and without the overwrite option the second copy would
    // throw because the file is already there.
    fs::copy_file(kFiles / c.file, dir / c.file, fs::copy_options::overwrite_existing);
    testsupport::Captured run = testsupport::Capture([&](std::FILE* err) {
      return csv::run_import(c.file, std::string("out"), c.options, err);
    });
    // This has to stop the test on a failure: the cases share OUT.VDS, and going on would read the
    // sets of the case before.
    ASSERT_EQ(run.code, csv::kExitDone) << run.text;
    if (*c.note) {
      EXPECT_NE(run.text.find(std::string(c.note) + "\n"), std::string::npos) << run.text;
    }
    // A new workspace for each case keeps sets of the case before out of the comparison.
    // ParseDataFileBytes returns something that tests true when the bytes are faulty, hence
    // ASSERT_FALSE.
    auto ws = std::make_unique<workspace::Workspace>();
    ASSERT_FALSE(testsupport::ParseDataFileBytes(testsupport::ReadFileBytes(dir / "OUT.VDS"), *ws));
    // A case name that expected.csv lacks makes at throw, instead of passing as a case with no
    // sets. The sizes must agree before the loop, which uses one index for both lists.
    const std::vector<Expected>& sets = expected.at(c.expected);
    ASSERT_EQ(ws->set_count, static_cast<int>(sets.size()));
    for (int i = 0; i < ws->set_count; ++i) {
      const workspace::DataSet& set = ws->sets[i];
      EXPECT_EQ(csv::header_from_set_name(set.set_name), sets[i].name);
      EXPECT_EQ(set.value_count, sets[i].n) << sets[i].name;
      double sum = 0;
      for (int k = 0; k < set.value_count; ++k) sum += set.set_values[k];
      // The tolerance is relative, so a mean of 42 may be off by 4.2e-7. A set without values
      // would give 0 / 0, which is not a number and fails the check, so expected.csv can list just
      // sets that hold values.
      EXPECT_NEAR(sum / set.value_count, sets[i].mean, 1e-8 * std::fabs(sets[i].mean)) << sets[i].name;
    }
  }
}

// Without --pairs or --each, the columns of airquality miss values in different rows: one
// regression of Ozone on Temp would pair values of different days.
TEST_F(CsvRFilesTest, ColumnsThatMissValuesInDifferentRowsAreRefused) {
  fs::copy_file(kFiles / "airquality.csv", dir / "airquality.csv");
  csv::ImportOptions o;
  o.columns = {"Ozone", "Temp"};
  testsupport::Captured run = testsupport::Capture(
      [&](std::FILE* err) { return csv::run_import("airquality.csv", std::nullopt, o, err); });
  EXPECT_EQ(run.code, csv::kExitRefused);
  // The position 6:2 is the field's place in the file, not in o.columns, where Ozone comes first.
  // No output name was given, so AIRQUALITY.VDS is the file that must not appear.
  EXPECT_EQ(run.text,
            "varnex-data: airquality.csv:6:2: column \"Ozone\" misses a value on line 6, where "
            "column \"Temp\" has one, and has values again from line 7: the sets would no "
            "longer pair row by row (--pairs leaves out every row with a missing value in a "
            "chosen column; --each drops missing values column by column)\n"
            "varnex-data: nothing was written\n");
  EXPECT_FALSE(fs::exists(dir / "AIRQUALITY.VDS"));
}

}  // namespace
