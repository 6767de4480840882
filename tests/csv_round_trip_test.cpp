// varnex-data export, and the round trip: a data file exported and imported again comes
// back byte for byte.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv/commands.h"
#include "tests/support/captured_output.h"
#include "tests/support/data_file_bytes.h"
#include "tests/support/kit_fixture.h"
#include "workspace/data_file_format.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Captured;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using workspace::Workspace;

// Appends a set in the next free place and counts it. Nothing is checked: the caller must keep to
// kMaxSets sets and to as many values as set_values holds.
void AddTo(Workspace& ws, const std::string& name, const std::vector<double>& values) {
  workspace::DataSet& set = ws.sets[ws.set_count++];
  std::string padded = name;
  // This pads a short name and cuts a long one. The copy below then fills exactly kNameLength
  // characters, with no end mark.
  padded.resize(workspace::kNameLength, ' ');
  std::copy(padded.begin(), padded.end(), set.set_name);
  set.value_count = static_cast<std::int16_t>(values.size());
  std::copy(values.begin(), values.end(), set.set_values);
}

std::string Formatted(const Workspace& ws) {
  std::optional<std::string> bytes = testsupport::DataFileBytes(ws);
  // ASSERT_TRUE cannot stand here, since it returns without a value and this function returns a
  // string. A workspace that cannot be formatted is recorded as a failure and gives an empty text.
  EXPECT_TRUE(bytes);
  return bytes.value_or("");
}

Captured Export(const std::string& input, bool tsv = false, csv::Layout layout = csv::Layout::kWide,
                const std::optional<std::string>& output = std::nullopt) {
  return testsupport::Capture(
      [&](std::FILE* err) { return csv::run_export(input, output, tsv, layout, err); });
}

// No options on purpose: a file that export wrote must be readable without any, gaps at the end of
// shorter columns included.
Captured Import(const std::string& input) {
  return testsupport::Capture([&](std::FILE* err) {
    return csv::run_import(input, std::nullopt, csv::ImportOptions{}, err);
  });
}

// Data files the program writes: names of every byte it can hold (no control bytes: the
// reader makes them blanks), blank, cut and padded names, empty and full sets, all 26 letters,
// values from tiny to the edge of single precision.
std::vector<std::pair<const char*, std::string>> ProgramFiles() {
  std::vector<std::pair<const char*, std::string>> files;
  auto ws = std::make_unique<Workspace>();
  AddTo(*ws, "Weights of mice, week 12", {1.5, 2.0});
  AddTo(*ws, "Empty", {});
  files.emplace_back("two sets, one empty", Formatted(*ws));

  ws = std::make_unique<Workspace>();
  // Rounding to six decimals happens in Formatted, before the trip starts, so 0.0000004 can still
  // come back byte for byte. 3.4e38 lies just inside single precision.
  AddTo(*ws, "", {0.0000004, -0.0000004, 0.0000005, 1e30, -3.4e38, 3.4e38});
  AddTo(*ws, "  leading blanks", {-12.5, 1000000.0});
  // This name has 27 characters and is cut to 24, ending in "co"; the quote, the semicolon and the
  // comma all stay.
  AddTo(*ws, "quote \" ; semicolon , comma", {7.0});
  std::string name;
  // There are 223 bytes from 0x20 to 0xFF without 0x7F. They fill nine names of 24 and leave 7
  // bytes, which the call after the loop stores as a last, padded name without values. With the
  // three sets above that makes 13, well within the limit.
  for (int b = 0x20; b < 256; ++b) {
    if (b == 0x7F) continue;
    name += static_cast<char>(b);
    if (name.size() == workspace::kNameLength) {
      AddTo(*ws, name, {static_cast<double>(b)});
      name.clear();
    }
  }
  AddTo(*ws, name, {});
  files.emplace_back("names of every byte", Formatted(*ws));

  ws = std::make_unique<Workspace>();
  unsigned seed = 7;
  for (int i = 0; i < workspace::kMaxSets; ++i) {
    std::vector<double> values;
    // Each set is one value shorter than the one before, from 200 down to 175, so the exported
    // columns need padding of different lengths. The unsigned arithmetic wraps without error and
    // the fixed seed gives the same values on each run, between -100000 and 100000 in steps of
    // 0.001.
    for (int k = 0; k < workspace::kMaxValues - i; ++k) {
      seed = seed * 1103515245u + 12345u;
      values.push_back(static_cast<double>(seed % 200000001) / 1000.0 - 100000.0);
    }
    AddTo(*ws, "Set " + std::to_string(i + 1), values);
  }
  files.emplace_back("26 sets of up to 200 values", Formatted(*ws));
  return files;
}

class CsvRoundTripTest : public testsupport::KitTest {};

TEST_F(CsvRoundTripTest, ExportThenImportGivesBackTheSameBytes) {
  for (const auto& [label, bytes] : ProgramFiles()) {
    for (bool tsv : {false, true}) {
      SCOPED_TRACE(std::string(label) + (tsv ? ", TSV" : ", CSV"));
      // Import writes over ROUND.VDS, so the original is put back before each format. An import
      // that wrote nothing would leave these same bytes and pass the comparison; the check of its
      // exit code is what rules that out.
      WriteFileBytes(dir / "ROUND.VDS", bytes);
      Captured out = Export("ROUND.VDS", tsv);
      ASSERT_EQ(out.code, csv::kExitDone) << out.text;
      Captured in = Import(tsv ? "ROUND.tsv" : "ROUND.csv");
      ASSERT_EQ(in.code, csv::kExitDone) << in.text;
      EXPECT_EQ(ReadFileBytes(dir / "ROUND.VDS"), bytes);
    }
  }
}

TEST_F(CsvRoundTripTest, WideAndLongLayouts) {
  auto ws = std::make_unique<Workspace>();
  AddTo(*ws, "Weights of mice, week 12", {1.5, 2.0});
  AddTo(*ws, "Empty", {});
  AddTo(*ws, "  x \xE1", {-1.0, 0.25, 3.0});
  AddTo(*ws, "", {4.0});
  WriteFileBytes(dir / "S.VDS", Formatted(*ws));

  Captured out = Export("S.VDS");
  ASSERT_EQ(out.code, csv::kExitDone) << out.text;
  EXPECT_EQ(out.text, "Wrote S.csv: 4 sets.\n");
  // There are as many rows as the longest set has values, 3, and shorter sets leave empty cells.
  // The blank name is written as one blank, not as an empty header, which import would take for a
  // column of row names. Byte E1 becomes the UTF-8 pair C3 9F.
  EXPECT_EQ(ReadFileBytes(dir / "S.csv"),
            "\"Weights of mice, week 12\",Empty,  x \xC3\x9F, \n"
            "1.500000,,-1.000000,4.000000\n"
            "2.000000,,0.250000,\n"
            ",,3.000000,\n");

  out = Export("S.VDS", true, csv::Layout::kLong, "s_long.tsv");
  ASSERT_EQ(out.code, csv::kExitDone) << out.text;
  // The empty set has no values and so no row, and the letters go from A to C. The letter keeps
  // sets apart where names are blank or alike. The name with a comma is quoted here too, although
  // TAB is the separator.
  EXPECT_EQ(ReadFileBytes(dir / "s_long.tsv"),
            "set\tname\tvalue\n"
            "A\t\"Weights of mice, week 12\"\t1.500000\n"
            "A\t\"Weights of mice, week 12\"\t2.000000\n"
            "C\t  x \xC3\x9F\t-1.000000\n"
            "C\t  x \xC3\x9F\t0.250000\n"
            "C\t  x \xC3\x9F\t3.000000\n"
            "D\t\t4.000000\n");
}

TEST_F(CsvRoundTripTest, ExportRefusesAFaultyDataFileAndNotesValuesImportWouldRefuse) {
  WriteFileBytes(dir / "BAD.VDS", "1\nName\n2\n1.0\nNA\n");
  Captured out = Export("BAD.VDS");
  EXPECT_EQ(out.code, csv::kExitRefused);
  EXPECT_EQ(out.text.substr(0, out.text.find('\n')),
            "varnex-data: BAD.VDS:5: set A: value 2 is not a finite number: NA");
  EXPECT_FALSE(fs::exists(dir / "BAD.csv"));

  // 1e39 is finite as a double but above the 3.4e38 or so of single precision. Export still writes
  // the file and succeeds, with a note, while the NA above stops it.
  WriteFileBytes(dir / "HUGE.VDS", "2\nok\n1\n1.0\nhuge\n1\n1e39\n");
  out = Export("HUGE.VDS");
  EXPECT_EQ(out.code, csv::kExitDone);
  EXPECT_EQ(out.text,
            "varnex-data: note: set B holds values beyond single precision's range, which "
            "import refuses\nWrote HUGE.csv: 2 sets.\n");
}

}  // namespace
