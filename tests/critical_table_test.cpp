// The generated critical-value table: its byte layout, the values against published
// tables, and the distributions the generator computes them from.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/critical_table_layout.h"
#include "tools/critical_table.h"

namespace {

using stats::kCellBytes;
using stats::kTableBytes;
using stats::RowColumnCell;
using stats::UCell;

std::string GeneratedTable() {
  std::ifstream in(VARNEX_BUILD_DIR "/varnex2.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a cell the way the program does: "%f" from the cell's 13 bytes into a float.
bool ScanCell(const std::string& bytes, long offset, float* value) {
  if (offset < 0 || offset + kCellBytes > static_cast<long>(bytes.size())) return false;
  const std::string cell = bytes.substr(offset, kCellBytes);
  return std::sscanf(cell.c_str(), "%f", value) == 1;
}

struct SectionShape {
  const char* name;
  stats::TableShape shape;
  int min_decimals;
};

const SectionShape kShapes[] = {
    {"t", stats::kTSection, 4},           {"F p=.05", stats::kF05Section, 4},
    {"F p=.01", stats::kF01Section, 4},   {"U p=.002", stats::kU002Section, 3},
    {"U p=.02", stats::kU02Section, 3},   {"U p=.05", stats::kU05Section, 3},
    {"normal area", stats::kNormalSection, 3},
};

// The layout's sections lie back to back at the offsets the file has always had, and the
// generated file is exactly that long.
TEST(CriticalTableFile, HasTheFixedSizeAndSectionsBackToBack) {
  const long known_starts[] = {0, 3445, 11843, 20241, 23361, 26481, 29601};
  long next = 0;
  int cells = 0;
  for (std::size_t i = 0; i < std::size(kShapes); ++i) {
    const stats::TableShape& s = kShapes[i].shape;
    EXPECT_EQ(s.first_byte, next) << kShapes[i].name;
    EXPECT_EQ(s.first_byte, known_starts[i]) << kShapes[i].name;
    next = s.end();
    cells += s.cells;
  }
  EXPECT_EQ(cells, 2596);
  EXPECT_EQ(next, 33748);
  EXPECT_EQ(kTableBytes, 33748);
  EXPECT_EQ(GeneratedTable().size(), static_cast<std::size_t>(kTableBytes));
}

// Every cell ends in a blank, or in CR LF when it is the last of its text line, and CR and
// LF occur nowhere else; every cell reads back as a number; each section writes all its
// cells with one count of decimals, the most that fit (some cell fills its width).
TEST(CriticalTableFile, CellsAreLinesOfRightAlignedNumbers) {
  const std::string bytes = GeneratedTable();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kTableBytes));
  for (const SectionShape& section : kShapes) {
    SCOPED_TRACE(section.name);
    const stats::TableShape& s = section.shape;
    int decimals = -1;
    bool some_cell_full = false;
    for (int k = 0; k < s.cells; ++k) {
      const long at = s.cell(k);
      const std::string cell = bytes.substr(at, kCellBytes);
      const bool line_end = (k + 1) % s.cells_per_line == 0 || k + 1 == s.cells;
      const std::string number = line_end ? cell.substr(0, 11) : cell.substr(0, 12);
      if (line_end) {
        EXPECT_EQ(cell.substr(11), "\r\n") << "cell " << k;
      } else {
        EXPECT_EQ(cell[12], ' ') << "cell " << k;
      }
      EXPECT_EQ(number.find_first_of("\r\n"), std::string::npos) << "cell " << k;
      float value = 0;
      EXPECT_TRUE(ScanCell(bytes, at, &value)) << "cell " << k;
      const std::size_t point = number.find('.');
      ASSERT_NE(point, std::string::npos) << "cell " << k;
      const int cell_decimals = static_cast<int>(number.size() - point - 1);
      if (decimals < 0) decimals = cell_decimals;
      EXPECT_EQ(cell_decimals, decimals) << "cell " << k;
      if (number[0] != ' ') some_cell_full = true;
    }
    EXPECT_GE(decimals, section.min_decimals);
    EXPECT_TRUE(some_cell_full) << "one more decimal would still fit";
  }
}

TEST(CriticalTableFile, FirstAndLastCellOfEachSection) {
  const std::string bytes = GeneratedTable();
  struct Case {
    long offset;
    float expected;
    float tolerance;
  } cases[] = {
      {stats::kTSection.cell(0), 12.7062f, 1e-4f},          // t(.05, df 1)
      {stats::kTSection.cell(264), 3.2905f, 1e-4f},        // t(.001, infinite df)
      {stats::kF05Section.cell(0), 161.4476f, 1e-3f},      // F.05(1, 1)
      {stats::kF05Section.cell(645), 1.0f, 0.0f},          // F.05(inf, inf)
      {stats::kF01Section.cell(0), 4052.181f, 1e-2f},      // F.01(1, 1)
      {stats::kF01Section.cell(645), 1.0f, 0.0f},          // F.01(inf, inf)
      {stats::kU002Section.cell(0), -1.0f, 0.0f},          // U.002(1, 9): none
      {stats::kU002Section.cell(239), 88.0f, 0.0f},        // U.002(20, 20)
      {stats::kU02Section.cell(0), -1.0f, 0.0f},           // U.02(1, 9)
      {stats::kU02Section.cell(239), 114.0f, 0.0f},        // U.02(20, 20)
      {stats::kU05Section.cell(0), -1.0f, 0.0f},           // U.05(1, 9)
      {stats::kU05Section.cell(239), 127.0f, 0.0f},        // U.05(20, 20)
      {stats::kNormalSection.cell(0), 0.0f, 0.0f},         // area to z = 0
      {stats::kNormalSection.cell(318), 0.4999519f, 1e-7f},  // area to z = 3.9
  };
  for (const Case& c : cases) {
    float value = 0;
    ASSERT_TRUE(ScanCell(bytes, c.offset, &value)) << "offset " << c.offset;
    EXPECT_NEAR(value, c.expected, c.tolerance) << "offset " << c.offset;
  }
}

// Values from published tables, to the digits they are published with.
TEST(CriticalTableFile, AgreesWithPublishedTables) {
  const std::string bytes = GeneratedTable();
  auto t_cell = [](int row, int col) { return RowColumnCell(stats::kTSection, row, col); };
  auto f_cell = [](const stats::TableShape& section, int row, int col) {
    return RowColumnCell(section, row, col);
  };
  auto z_cell = [](int cell) { return stats::kNormalSection.cell(cell); };
  const stats::TableShape& f05 = stats::kF05Section;
  const stats::TableShape& f01 = stats::kF01Section;
  const stats::TableShape& u05 = stats::kU05Section;
  const stats::TableShape& u02 = stats::kU02Section;
  constexpr int kInf = 52, kFInfRow = 33, kFInfCol = 18;
  struct Case {
    const char* what;
    long offset;
    double published;
    double half_unit;  // of the last published digit
  } cases[] = {
      {"t(.05, 1)", t_cell(0, 0), 12.706, 5e-4},
      {"t(.05, 2)", t_cell(1, 0), 4.303, 5e-4},
      {"t(.01, 10)", t_cell(9, 2), 3.169, 5e-4},
      {"t(.002, 30)", t_cell(29, 3), 3.385, 5e-4},
      {"t(.001, 50)", t_cell(49, 4), 3.496, 5e-4},
      {"t(.02, 60)", t_cell(50, 1), 2.390, 5e-4},
      {"t(.05, 120)", t_cell(51, 0), 1.980, 5e-4},
      {"t(.05, inf)", t_cell(kInf, 0), 1.960, 5e-4},
      {"t(.01, inf)", t_cell(kInf, 2), 2.576, 5e-4},
      {"t(.001, inf)", t_cell(kInf, 4), 3.291, 5e-4},
      {"t(.001, 1)", t_cell(0, 4), 636.6, 5e-2},
      {"F.05(1, 1)", f_cell(f05, 0, 0), 161.4, 5e-2},
      {"F.05(10, 10)", f_cell(f05, 9, 9), 2.978, 5e-4},
      {"F.05(12, 20)", f_cell(f05, 19, 10), 2.278, 5e-4},
      {"F.05(4, 40)", f_cell(f05, 30, 3), 2.606, 5e-4},
      {"F.05(3, 60)", f_cell(f05, 31, 2), 2.758, 5e-4},
      {"F.05(inf, 1)", f_cell(f05, 0, kFInfCol), 254.3, 5e-2},
      {"F.05(1, inf)", f_cell(f05, kFInfRow, 0), 3.841, 5e-4},
      {"F.01(1, 1)", f_cell(f01, 0, 0), 4052.0, 0.5},
      {"F.01(5, 20)", f_cell(f01, 19, 4), 4.103, 5e-4},
      {"F.01(24, 120)", f_cell(f01, 32, 13), 1.95, 5e-3},
      {"F.01(inf, 10)", f_cell(f01, 9, kFInfCol), 3.909, 5e-4},
      {"F.01(inf, inf)", f_cell(f01, kFInfRow, kFInfCol), 1.000, 5e-4},
      {"U.05(20, 20)", UCell(u05, 20, 20), 127, 0},
      {"U.05(10, 10)", UCell(u05, 10, 10), 23, 0},
      {"U.05(9, 9)", UCell(u05, 9, 9), 17, 0},
      {"U.05(5, 20)", UCell(u05, 5, 20), 20, 0},
      {"U.05(3, 9)", UCell(u05, 3, 9), 2, 0},
      {"U.05(2, 12)", UCell(u05, 2, 12), 1, 0},
      {"U.02(20, 20)", UCell(u02, 20, 20), 114, 0},
      {"U.02(10, 10)", UCell(u02, 10, 10), 19, 0},
      {"area to 0.50", z_cell(50), 0.1915, 5e-5},
      {"area to 1.00", z_cell(100), 0.3413, 5e-5},
      {"area to 1.96", z_cell(196), 0.4750, 5e-5},
      {"area to 2.58", z_cell(258), 0.4951, 5e-5},
      {"area to 3.09", z_cell(309), 0.4990, 5e-5},
      {"area to 3.5", z_cell(314), 0.4998, 5e-5},
  };
  for (const Case& c : cases) {
    float value = 0;
    ASSERT_TRUE(ScanCell(bytes, c.offset, &value)) << c.what;
    EXPECT_NEAR(value, c.published, c.half_unit + 1e-6 * std::fabs(c.published)) << c.what;
  }
}

// No U at all reaches a level for a first sample of 1 (P(U = 0) = 1 / (N2 + 1) > .025).
TEST(CriticalTableFile, SingleValueSamplesReachNoLevel) {
  const std::string bytes = GeneratedTable();
  for (const stats::TableShape& section :
       {stats::kU002Section, stats::kU02Section, stats::kU05Section})
    for (int n2 = 9; n2 <= 20; ++n2) {
      float value = 0;
      ASSERT_TRUE(ScanCell(bytes, UCell(section, 1, n2), &value));
      EXPECT_LT(value, 0.0f) << "section at " << section.first_byte << " N2 " << n2;
    }
}

TEST(MannWhitneyNull, CountsEveryOrderingOnce) {
  // Two and two: the six orderings give U = 0, 1, 2, 2, 3, 4.
  EXPECT_EQ(tools::mann_whitney_counts(2, 2), (std::vector<std::uint64_t>{1, 1, 2, 1, 1}));
  EXPECT_EQ(tools::mann_whitney_counts(0, 5), (std::vector<std::uint64_t>{1}));
  const std::vector<std::uint64_t> big = tools::mann_whitney_counts(20, 20);
  ASSERT_EQ(big.size(), 401u);
  std::uint64_t total = 0;
  for (std::size_t u = 0; u < big.size(); ++u) {
    total += big[u];
    EXPECT_EQ(big[u], big[400 - u]) << "u " << u;  // symmetric about N1 N2 / 2
  }
  EXPECT_EQ(total, 137846528820ull);  // C(40, 20)
  EXPECT_EQ(tools::mann_whitney_counts(7, 13), tools::mann_whitney_counts(13, 7));
}

// P(U <= u) <= p / 2 is an at-most test: a tail of exactly p / 2 qualifies.
TEST(MannWhitneyNull, CriticalValueAtTheExactBoundary) {
  // N1 = 1: P(U = 0) = 1 / (N2 + 1); 1 / 40 is exactly .025, 1 / 39 just above it.
  EXPECT_EQ(tools::u_critical(50, 1, 39), 0);
  EXPECT_EQ(tools::u_critical(50, 1, 38), -1);
  // 1 / 1000 is exactly p / 2 for p = .002.
  EXPECT_EQ(tools::u_critical(2, 1, 999), 0);
  EXPECT_EQ(tools::u_critical(2, 1, 998), -1);
  // N1 = N2 = 2: P(U = 0) = 1/6; nothing reaches .025.
  EXPECT_EQ(tools::u_critical(50, 2, 2), -1);
}

// The infinite-df cells are limits: a very large df gives nearly the same value.
TEST(Distributions, InfiniteDegreesOfFreedomAreTheLimits) {
  const double inf = tools::kInfiniteDf;
  const double big = 1e7;
  for (double p : {.05, .001}) {
    EXPECT_NEAR(tools::t_critical(p, inf), tools::t_critical(p, big), 1e-5) << p;
  }
  for (double p : {.05, .01}) {
    for (double df : {1.0, 7.0, 30.0}) {
      EXPECT_NEAR(tools::f_upper_point(p, inf, df), tools::f_upper_point(p, big, df),
                  1e-3 * tools::f_upper_point(p, inf, df))
          << p << " df2 " << df;
      EXPECT_NEAR(tools::f_upper_point(p, df, inf), tools::f_upper_point(p, df, big),
                  1e-4 * tools::f_upper_point(p, df, inf))
          << p << " df1 " << df;
    }
    EXPECT_DOUBLE_EQ(tools::f_upper_point(p, inf, inf), 1.0);
  }
  EXPECT_NEAR(tools::normal_area(1.0) * 2, 0.682689492, 1e-9);
}

TEST(TableFormat, RefusesAValueThatDoesNotFitItsCell) {
  std::vector<tools::TableSection> sections = tools::build_table_sections();
  ASSERT_EQ(tools::format_table(sections).size(), 33748u);
  sections[0].values[0] = 1234567890123.0;  // 13 digits: no room left for the blank
  EXPECT_EQ(tools::format_table(sections), "");
  EXPECT_EQ(tools::decimals_that_fit(sections[0].values, sections[0].cells_per_line), -1);
}

}  // namespace
