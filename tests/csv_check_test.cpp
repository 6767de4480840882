// varnex-data check: the sets of a whole data file, or its first fault with the line and
// a hint.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "csv/commands.h"
#include "tests/support/captured_output.h"
#include "tests/support/kit_fixture.h"

namespace {

using testsupport::Captured;
using testsupport::WriteFileBytes;

// What one run of the check leaves behind, with its two streams kept apart so that a test can tell
// the listing from the notes and faults.
struct Checked {
  Captured out, err;
};

Checked Check(const std::string& input) {
  Checked c;
  c.err = testsupport::Capture([&](std::FILE* err) {
    // The captures are nested because run_check writes to both streams in one call: the inner one
    // supplies out while the outer one still holds err open.
    c.out = testsupport::Capture([&](std::FILE* out) { return csv::run_check(input, out, err); });
    // Passes the exit code on as the outer lambda's own result; the tests read it from c.out.code.
    return c.out.code;
  });
  return c;
}

// The tests write to dir but name the file bare, so they rely on dir being the current directory.
class CsvCheckTest : public testsupport::KitTest {};

TEST_F(CsvCheckTest, AWholeFileListsEachSet) {
  // The first name is exactly 24 characters, the longest allowed, and the second set has N = 0, so
  // its line carries no min or max.
  WriteFileBytes(dir / "OK.VDS",
                 "2\nWeights of mice, week 12\n3\n1.500000\n-2.000000\n0.250000\n"
                 "Empty                   \n0\n");
  Checked c = Check("OK.VDS");
  EXPECT_EQ(c.out.code, csv::kExitDone);
  EXPECT_EQ(c.out.text,
            "OK.VDS: a whole data file of 2 sets.\n"
            "A  Weights of mice, week 12  N =   3  min -2.000000  max 1.500000\n"
            "B  Empty                     N =   0\n");
  EXPECT_EQ(c.err.text, "");

  WriteFileBytes(dir / "MORE.VDS", "1\nx\n1\n5\n\n  more\n");
  c = Check("MORE.VDS");
  EXPECT_EQ(c.out.code, csv::kExitDone);
  EXPECT_EQ(c.err.text, "varnex-data: MORE.VDS:6: note: text after the last set is not read\n");
}

TEST_F(CsvCheckTest, TheFirstFaultWithItsLineAndAHint) {
  struct Case {
    const char* bytes;
    const char* message;
  };
  const Case cases[] = {
      {"\"\",\"extra\",\"group\"\n\"1\",0.7,\"1\"\n",
       "varnex-data: F.VDS:1: the set count is not a whole number: \"\",\"extra\",\"group\"\n"
       "varnex-data: hint: a data file starts with its number of sets; varnex-data import reads "
       "CSV and TSV files\n"},
      {"1\nOzone\n3\n41.0\nNA\n12\n",
       "varnex-data: F.VDS:5: set A: value 2 is not a finite number: NA\n"
       "varnex-data: hint: data files have no missing-value code; varnex-data import drops "
       "missing values from a CSV file\n"},
      {"1\nx\n2\n1.5\n2,5\n",
       "varnex-data: F.VDS:5: set A: value 2 is not a finite number: 2,5\n"
       "varnex-data: hint: values are written with a decimal point\n"},
      {"1\nfaithful\n272\n3.6\n",
       "varnex-data: F.VDS:3: set A: N is outside 0 to 200\n"
       "varnex-data: hint: a set holds at most 200 values; varnex-data import --split cuts a "
       "longer column into sets\n"},
      {"27\n", "varnex-data: F.VDS:1: the set count is outside 0 to 26\n"
               "varnex-data: hint: a data file holds at most 26 sets\n"},
      {"1\nA name of more than 24 characters\n1\n1\n",
       "varnex-data: F.VDS:2: set A: its name is longer than 24 characters\n"
       "varnex-data: hint: a set's name is one line of at most 24 characters\n"},
      {"2\na\n1\n1.0\nb\n3\n1.0\n",
       "varnex-data: F.VDS:7: the file ends before value 2 of set B\n"
       "varnex-data: hint: the file is cut short, or a set's N is larger than the number of "
       "values after it\n"},
      {"", "varnex-data: F.VDS:1: the file ends before the set count\n"
           "varnex-data: hint: the file is cut short, or a set's N is larger than the number of "
           "values after it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    WriteFileBytes(dir / "F.VDS", c.bytes);
    Checked checked = Check("F.VDS");
    EXPECT_EQ(checked.out.code, csv::kExitRefused);
    // No partial listing: even where set A was complete before the fault in set B, nothing reaches
    // out.
    EXPECT_EQ(checked.out.text, "");
    EXPECT_EQ(checked.err.text, c.message);
  }
}

}  // namespace
