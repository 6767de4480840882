// The four look-ups in the critical-value table: which cells they read (on a table whose
// every cell holds its own index), the at-least / at-most tests on the generated table,
// and what they do when the table cannot be consulted.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "stats/critical_values.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/data_path.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

using stats::kCellBytes;
using stats::RowColumnCell;
using stats::TableShape;

// A table in the test folder whose cell k (counted over the whole file) holds k.
std::string IndexTableBytes() {
  std::string bytes;
  char cell[kCellBytes + 1];
  for (int k = 0; k < stats::kTableCells; ++k) {
    std::snprintf(cell, sizeof cell, "%12d ", k);
    bytes += cell;
  }
  return bytes;
}

// The index (counted over the whole file) of a cell of a section: its value in the table
// of indexes.
constexpr int IndexOf(const TableShape& section, long cell_in_section) {
  return static_cast<int>(section.cell(cell_in_section) / kCellBytes);
}
constexpr int TCellIndex(int row, int column) {
  return IndexOf(stats::kTSection, stats::kTColumns * row + column);
}

class CriticalValuesTest : public testsupport::KitTest {
 protected:
  void InstallIndexTable() const { WriteFileBytes(dir / "varnex2.dat", IndexTableBytes()); }

  // The value of a cell of the generated table, read as the program reads it.
  float GeneratedCell(long offset) const {
    const std::string bytes = ReadFileBytes(dir / "varnex2.dat");
    float value = NAN;
    if (offset + kCellBytes <= static_cast<long>(bytes.size()))
      std::sscanf(bytes.substr(offset, kCellBytes).c_str(), "%f", &value);
    return value;
  }
};

TEST_F(CriticalValuesTest, TReadsTheRowOfItsDegreesOfFreedom) {
  InstallIndexTable();
  struct Case {
    int df, row;
  } cases[] = {{1, 0},   {2, 1},    {50, 49},  {51, 50},    {60, 50},
               {61, 51}, {120, 51}, {121, 52}, {32767, 52}};
  for (const Case& c : cases) {
    // Exactly the row's third cell: .01 there, .001 on any earlier row, 0 on a later one.
    EXPECT_EQ(stats::lookup_t_level(TCellIndex(c.row, 2), c.df), .01f) << "df " << c.df;
  }
  EXPECT_EQ(stats::lookup_t_level(TCellIndex(7, 4), 8), .001f);
  EXPECT_EQ(stats::lookup_t_level(TCellIndex(7, 0) - 0.5, 8), 0.0f);
}

TEST_F(CriticalValuesTest, FReadsTheRowOfDf2AndTheColumnOfDf1) {
  InstallIndexTable();
  struct Case {
    int df1, df2, row, column;
  } cases[] = {
      {1, 1, 0, 0},       {10, 30, 29, 9},    {11, 31, 30, 10},  {12, 40, 30, 10},
      {13, 41, 31, 11},   {15, 60, 31, 11},   {16, 61, 32, 12},  {20, 120, 32, 12},
      {21, 121, 33, 13},  {24, 9000, 33, 13}, {25, 2, 1, 14},    {30, 2, 1, 14},
      {31, 2, 1, 15},     {40, 2, 1, 15},     {41, 2, 1, 16},    {60, 2, 1, 16},
      {61, 2, 1, 17},     {120, 2, 1, 17},    {121, 2, 1, 18},   {500, 2, 1, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "df1 " << c.df1 << " df2 " << c.df2);
    const int cell05 = IndexOf(stats::kF05Section, 19 * c.row + c.column);
    const int cell01 = IndexOf(stats::kF01Section, 19 * c.row + c.column);
    EXPECT_EQ(stats::lookup_f_level(cell05, c.df1, c.df2), .05f);
    EXPECT_EQ(stats::lookup_f_level(cell05 - 0.5, c.df1, c.df2), 0.0f);
    EXPECT_EQ(stats::lookup_f_level(cell01, c.df1, c.df2), .01f);
    EXPECT_EQ(stats::lookup_f_level(cell01 - 0.5, c.df1, c.df2), .05f);
  }
}

TEST_F(CriticalValuesTest, UReadsTheCellOfBothSizesInEachBlock) {
  InstallIndexTable();
  struct Case {
    int n1, n2;
  } cases[] = {{1, 9}, {1, 20}, {9, 9}, {10, 15}, {20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N1 " << c.n1 << " N2 " << c.n2);
    const long in_section = 12 * (c.n1 - 1) + (c.n2 - 9);
    const float cell002 = IndexOf(stats::kU002Section, in_section);
    const float cell02 = IndexOf(stats::kU02Section, in_section);
    const float cell05 = IndexOf(stats::kU05Section, in_section);
    struct Expect {
      float u_min, level, critical;
    } expects[] = {
        {cell05 + 0.5f, 0.0f, 0.0f},
        {cell05, .05f, cell05},
        {cell02, .02f, cell02},
        {cell002, .002f, cell002},  // the last block reached wins
        {0.0f, .002f, cell002},
    };
    for (const Expect& e : expects) {
      const stats::ULevel got = stats::lookup_u_level(e.u_min, c.n1, c.n2);
      EXPECT_TRUE(got.available) << "u " << e.u_min;
      EXPECT_EQ(got.level, e.level) << "u " << e.u_min;
      EXPECT_EQ(got.critical, e.critical) << "u " << e.u_min;
    }
  }
}

TEST_F(CriticalValuesTest, NormalAreaReadsTheCellOfZ) {
  InstallIndexTable();
  struct Case {
    float z;
    int cell;
  } cases[] = {
      {0.0f, 0},    {0.125f, 13},  {1.96f, 196}, {-1.96f, 196}, {3.09f, 309},
      {3.094f, 309}, {3.095f, 310}, {3.14f, 310}, {3.19f, 310},  {3.2f, 311},
      {-3.5f, 314}, {3.99f, 318},  {3.9949f, 318},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stats::lookup_normal_area(c.z), static_cast<float>(IndexOf(stats::kNormalSection, c.cell)))
        << "z " << c.z;
  }
}

// Nothing is held between calls: a table changed between two look-ups is read afresh.
TEST_F(CriticalValuesTest, ReadsTheTableAgainOnEveryCall) {
  InstallIndexTable();
  EXPECT_EQ(stats::lookup_normal_area(1.0f), IndexOf(stats::kNormalSection, 100));
  InstallTableFile();
  EXPECT_NEAR(*stats::lookup_normal_area(1.0f), 0.3413f, 5e-5f);
}

// On the generated table: a statistic equal to a cell reaches that level, the next
// smaller float does not.
TEST_F(CriticalValuesTest, TEqualToACellReachesItsLevel) {
  InstallTableFile();
  const float levels[5] = {.05f, .02f, .01f, .002f, .001f};
  for (int df : {1, 10, 60}) {
    const int row = df <= 50 ? df - 1 : 50;
    for (int c = 0; c < 5; ++c) {
      const float cell = GeneratedCell(stats::RowColumnCell(stats::kTSection, row, c));
      SCOPED_TRACE(testing::Message() << "df " << df << " column " << c);
      EXPECT_EQ(stats::lookup_t_level(cell, df), levels[c]);
      EXPECT_EQ(stats::lookup_t_level(std::nextafter(cell, 0.0f), df),
                c == 0 ? 0.0f : levels[c - 1]);
    }
  }
  for (int df : {1, 7, 50, 51, 100, 121, 1000})
    EXPECT_EQ(stats::lookup_t_level(99999.0, df), .001f) << "df " << df;
  EXPECT_EQ(stats::lookup_t_level(12.7, 1), 0.0f);
  EXPECT_EQ(stats::lookup_t_level(0.0, 30), 0.0f);
}

TEST_F(CriticalValuesTest, FBetweenAndAtItsTwoPoints) {
  InstallTableFile();
  // df1 = 4, df2 = 12: row 11, column 3.
  const float at05 = GeneratedCell(stats::RowColumnCell(stats::kF05Section, 11, 3));
  const float at01 = GeneratedCell(stats::RowColumnCell(stats::kF01Section, 11, 3));
  ASSERT_NEAR(at05, 3.259f, 5e-4f);
  ASSERT_NEAR(at01, 5.412f, 5e-4f);
  EXPECT_EQ(stats::lookup_f_level(std::nextafter(at05, 0.0f), 4, 12), 0.0f);
  EXPECT_EQ(stats::lookup_f_level(at05, 4, 12), .05f);
  EXPECT_EQ(stats::lookup_f_level(4.5, 4, 12), .05f);
  EXPECT_EQ(stats::lookup_f_level(std::nextafter(at01, 0.0f), 4, 12), .05f);
  EXPECT_EQ(stats::lookup_f_level(at01, 4, 12), .01f);
  EXPECT_EQ(stats::lookup_f_level(1e6, 4, 12), .01f);
  EXPECT_EQ(stats::lookup_f_level(1.0, 1000, 1000), .01f);  // F(inf, inf) = 1 exactly
}

TEST_F(CriticalValuesTest, UAtAndAboveItsCriticalValues) {
  InstallTableFile();
  struct Case {
    float u_min;
    int n1, n2;
    float level, critical;
  } cases[] = {
      {24, 10, 10, 0.0f, 0.0f},   {23, 10, 10, .05f, 23},    {20, 10, 10, .05f, 23},
      {19, 10, 10, .02f, 19},     {10, 10, 10, .002f, 10},   {0, 10, 10, .002f, 10},
      {127, 20, 20, .05f, 127},   {127.5f, 20, 20, 0.0f, 0.0f},
      {0, 1, 20, 0.0f, 0.0f},  // no U reaches a level with one value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u_min << " N1 " << c.n1 << " N2 " << c.n2);
    const stats::ULevel got = stats::lookup_u_level(c.u_min, c.n1, c.n2);
    EXPECT_TRUE(got.available);
    EXPECT_EQ(got.level, c.level);
    EXPECT_EQ(got.critical, c.critical);
  }
}

TEST_F(CriticalValuesTest, NormalAreaOfPublishedZ) {
  InstallTableFile();
  EXPECT_NEAR(*stats::lookup_normal_area(1.96f), 0.4750f, 5e-5f);
  EXPECT_NEAR(*stats::lookup_normal_area(-1.96f), 0.4750f, 5e-5f);
  EXPECT_NEAR(*stats::lookup_normal_area(2.576f), 0.4951f, 5e-5f);  // cell of 2.58
  EXPECT_EQ(*stats::lookup_normal_area(0.0f), 0.0f);
}

// Past 3.995 the area is 0.5 and the table is not needed: no file, no report, no key.
TEST_F(CriticalValuesTest, NormalAreaFarOutNeedsNoFile) {
  for (float z : {3.996f, 4.2f, -4.2f, 250.0f, INFINITY}) {
    EXPECT_EQ(stats::lookup_normal_area(z), 0.5f) << "z " << z;
  }
  EXPECT_EQ(term.beeps(), 0);
}

// One look-up each, reduced to "could it consult the table?".
struct LookupCase {
  const char* name;
  std::function<bool()> consulted;
};
const LookupCase kLookups[] = {
    {"t", [] { return stats::lookup_t_level(3.0, 10).has_value(); }},
    {"F", [] { return stats::lookup_f_level(3.0, 4, 12).has_value(); }},
    {"U", [] { return stats::lookup_u_level(10.0f, 10, 12).available; }},
    {"normal area", [] { return stats::lookup_normal_area(1.0f).has_value(); }},
};

TEST_F(CriticalValuesTest, MissingTableIsReportedAndGivesNoLevel) {
  const std::string name = workspace::find_data_file("varnex2.dat");
  if (std::filesystem::exists(name)) GTEST_SKIP() << "an installed table exists: " << name;
  for (const LookupCase& lookup : kLookups) {
    SCOPED_TRACE(lookup.name);
    ui::OpenWindow({2, 4, 20, 74, ui::kBorderDouble, 0x0F, 0x2F});
    const int beeps_before = term.beeps();
    term.Key(ui::kKeyEnter);
    EXPECT_FALSE(lookup.consulted());
    EXPECT_EQ(term.beeps(), beeps_before + 1);
    EXPECT_NE(ScreenText().find(" Cannot open file varnex2.dat!"), std::string::npos)
        << ScreenText();
    EXPECT_NE(ScreenText().find(" Tried ./varnex2.dat and " + name + "."), std::string::npos);
    EXPECT_NE(ScreenText().find(" Press any key to continue:"), std::string::npos);
    EXPECT_EQ(term.remaining(), 0u);  // the report waited for the key
    ui::CloseWindow();
  }
}

// Sizes with no row or column: no level, and the file is not even opened (nothing is
// reported, no key is waited for), whether or not a table is there.
TEST_F(CriticalValuesTest, SizesOutsideTheTableGiveNoLevel) {
  for (bool table_present : {false, true}) {
    SCOPED_TRACE(table_present ? "table present" : "no table");
    if (table_present) InstallIndexTable();
    for (int df : {0, -1, -32768}) {
      EXPECT_FALSE(stats::lookup_t_level(99999.0, df)) << "df " << df;
      EXPECT_FALSE(stats::lookup_f_level(99999.0, df, 5)) << "df1 " << df;
      EXPECT_FALSE(stats::lookup_f_level(99999.0, 5, df)) << "df2 " << df;
    }
    struct Sizes {
      int n1, n2;
    } sizes[] = {{0, 10}, {-3, 10}, {5, 8}, {5, 21}, {12, 10}, {21, 21}};
    for (const Sizes& s : sizes) {
      const stats::ULevel got = stats::lookup_u_level(0.0f, s.n1, s.n2);
      EXPECT_FALSE(got.available) << "N1 " << s.n1 << " N2 " << s.n2;
      EXPECT_EQ(got.level, 0.0f);
      EXPECT_EQ(got.critical, 0.0f);
    }
    EXPECT_FALSE(stats::lookup_normal_area(NAN));
    EXPECT_EQ(term.beeps(), 0);
  }
}

// A table that opens but is damaged: a cell that is not a number, or a file cut short.
// The look-up says it could not consult the table rather than "not significant".
TEST_F(CriticalValuesTest, DamagedTableGivesNoLevel) {
  struct Damage {
    const char* what;
    long cell_offset;       // the cell replaced, or -1
    const char* cell_text;  // 13 bytes
    long cut_to;            // the file's length afterwards, or -1
    int unavailable;        // how many of the four look-ups then fail
  } damages[] = {
      {"blank t cell", RowColumnCell(stats::kTSection, 9, 4), "             ", -1, 1},
      {"text in a t cell", RowColumnCell(stats::kTSection, 9, 1), "   n/a       ", -1, 1},
      {"nan in the F .01 cell", RowColumnCell(stats::kF01Section, 11, 3), "         nan ", -1,
       1},
      {"huge number in a U cell", stats::UCell(stats::kU05Section, 10, 12), "  1e99       ",
       -1, 1},
      {"blank normal cell", stats::kNormalSection.cell(100), "             ", -1, 1},
      {"cut inside the F .01 section", -1, "", stats::kF01Section.cell(100), 3},  // F, U, normal
      {"cut inside the normal cell", -1, "", stats::kNormalSection.cell(100) + 5, 1},
      {"empty", -1, "", 0, 4},
  };
  for (const Damage& d : damages) {
    std::string bytes = IndexTableBytes();
    if (d.cell_offset >= 0) bytes.replace(d.cell_offset, kCellBytes, d.cell_text);
    if (d.cut_to >= 0) bytes.resize(d.cut_to);
    WriteFileBytes(dir / "varnex2.dat", bytes);
    SCOPED_TRACE(d.what);
    int unavailable = 0;
    for (const LookupCase& lookup : kLookups) unavailable += lookup.consulted() ? 0 : 1;
    EXPECT_EQ(unavailable, d.unavailable);
    EXPECT_EQ(term.beeps(), 0);
  }
}

}  // namespace
