#include "stats/critical_values.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ui/kit.h"
#include "workspace/data_path.h"
#include "workspace/procedure_kit.h"
#include "workspace/shared_ops.h"

namespace stats {

namespace {

constexpr float kTLevels[5] = {.05f, .02f, .01f, .002f, .001f};
// The .01 cell of F lies this far beyond the .05 cell.
constexpr long kFSectionBytes = kF01Section.first_byte - kF05Section.first_byte;

// The table file, or null after the failure was reported: where it was looked for when it
// is nowhere, else the message of open_file_checked.
workspace::FilePtr open_table() {
  if (!workspace::data_file_exists(kTableFileName)) {
    workspace::refuse("\n%c Cannot open file %s!\n\r Tried %s.\n\r", ui::kBell, kTableFileName,
                      workspace::data_file_places(kTableFileName).c_str());
    return nullptr;
  }
  const std::string name = workspace::find_data_file(kTableFileName);
  return workspace::open_file_checked(name.c_str(), "r");
}

// The number in the 13-byte cell at offset, scanned with "%f" from that cell's bytes
// alone; empty when the cell is cut short or holds no finite number.
std::optional<float> read_cell(std::FILE* file, long offset) {
  char cell[kCellBytes + 1] = {};
  if (std::fseek(file, offset, SEEK_SET) != 0) return std::nullopt;
  if (std::fread(cell, 1, kCellBytes, file) != static_cast<std::size_t>(kCellBytes))
    return std::nullopt;
  float value = 0.0f;
  if (std::sscanf(cell, "%f", &value) != 1 || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Row of the t section: df 1..50 itself, 51..60 the df-60 row, 61..120 the df-120 row,
// above that the row of infinity. df is at least 1.
int t_row(int df) {
  if (df <= 50) return df - 1;
  if (df <= 60) return 50;
  if (df <= 120) return 51;
  return 52;
}

// Row of the F sections from the denominator df (at least 1): itself up to 30, then the
// next larger of 40, 60, 120 and infinity.
int f_row(int df2) {
  if (df2 <= 30) return df2 - 1;
  if (df2 <= 40) return 30;
  if (df2 <= 60) return 31;
  if (df2 <= 120) return 32;
  return 33;
}

// Column of the F sections from the numerator df (at least 1): itself up to 10, then the
// next larger of 12, 15, 20, 24, 30, 40, 60, 120 and infinity.
int f_column(int df1) {
  if (df1 <= 10) return df1 - 1;
  constexpr int kUpper[] = {12, 15, 20, 24, 30, 40, 60, 120};
  int column = 10;
  for (int upper : kUpper) {
    if (df1 <= upper) return column;
    ++column;
  }
  return column;  // 18, infinity
}

}  // namespace

std::optional<float> lookup_t_level(double statistic, int df) {
  if (df < 1) return std::nullopt;  // no row for it
  // All comparisons are made in single precision.
  const float t = static_cast<float>(statistic);
  // The df row.
  const long row_start = RowColumnCell(kTSection, t_row(df), 0);
  workspace::FilePtr file = open_table();
  if (!file) return std::nullopt;
  // Every column is read; the last one reached decides.
  float result = 0.0f;
  for (int c = 0; c < kTColumns; ++c) {
    const std::optional<float> cell = read_cell(file.get(), row_start + kCellBytes * c);
    if (!cell) return std::nullopt;
    if (t >= *cell) result = kTLevels[c];
  }
  // The file closes as it goes out of scope.
  return result;
}

std::optional<float> lookup_f_level(double f, int df1, int df2) {
  if (df1 < 1 || df2 < 1) return std::nullopt;  // no row or column for them
  // Compared in single precision.
  const float value = static_cast<float>(f);
  // The .05 cell; the .01 cell is one whole section further on.
  const long offset = RowColumnCell(kF05Section, f_row(df2), f_column(df1));
  // A missing table is reported here too, so that it cannot pass as "not significant".
  workspace::FilePtr file = open_table();
  if (!file) return std::nullopt;
  // Both cells are read and compared, .05 first.
  const std::optional<float> at05 = read_cell(file.get(), offset);
  const std::optional<float> at01 = read_cell(file.get(), offset + kFSectionBytes);
  if (!at05 || !at01) return std::nullopt;
  float result = 0.0f;
  if (value >= *at05) result = .05f;
  if (value >= *at01) result = .01f;
  return result;
}

ULevel lookup_u_level(float u_min, int n1, int n2) {
  ULevel out;
  if (n1 < 1 || n2 < kUFirstN2 || n2 >= kUFirstN2 + kUColumns || n1 > n2)
    return out;  // no cell for these sizes
  workspace::FilePtr file = open_table();
  if (!file) return out;
  // Blocks k = 2, 1, 0 (.05, .02, .002); the last whose test succeeds wins.
  constexpr float kBlockLevels[3] = {.002f, .02f, .05f};
  constexpr TableShape kBlocks[3] = {kU002Section, kU02Section, kU05Section};
  float level = 0.0f;
  float critical = 0.0f;
  for (int k = 2; k >= 0; --k) {
    const std::optional<float> cell =
        read_cell(file.get(), UCell(kBlocks[k], n1, n2));
    if (!cell) return out;
    if (u_min <= *cell) {
      critical = *cell;
      level = kBlockLevels[k];
    }
  }
  // Every block was read: the level and its critical value stand.
  out.available = true;
  out.level = level;
  out.critical = critical;
  return out;
}

std::optional<float> lookup_normal_area(float z) {
  if (std::isnan(z)) return std::nullopt;
  // 100 |z| rounded, halves upward (lround rounds them away from zero).
  const double scaled = 100.0 * std::fabs(static_cast<double>(z));
  // From 400 on the area is 0.5 and the file is not needed.
  if (scaled >= 399.5) return 0.5f;
  const long level = std::lround(scaled);
  // Hundredths up to 3.09, then z cut to tenths 3.1 .. 3.9.
  const long cell = level <= 309 ? level : 279 + level / 10;
  // The area from the normal-curve section of the table.
  workspace::FilePtr file = open_table();
  if (!file) return std::nullopt;
  return read_cell(file.get(), kNormalSection.cell(cell));
}

}  // namespace stats
