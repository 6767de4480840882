// The byte layout of the critical-value table file "varnex2.dat": the one description
// that its generator (tools/critical_table), its look-ups (stats/critical_values) and the
// tests share. Pure constants; includes nothing.
//
// 13-byte cells back to back, one table row per text line. A cell holds a number
// right-aligned in 12 bytes and one blank; the last cell of a line holds it in 11 bytes
// followed by CR LF. The sections follow each other in the order below, from byte 0.
#pragma once

namespace stats {

constexpr const char* kTableFileName = "varnex2.dat";
constexpr long kCellBytes = 13;

// One section of the file: its first byte, its cells and how many of them make a line.
struct TableShape {
  long first_byte;
  int cells;
  int cells_per_line;

  // The byte where cell `index` of the section starts.
  constexpr long cell(long index) const { return first_byte + kCellBytes * index; }
  // The byte after the section's last cell, where the next section starts.
  constexpr long end() const { return cell(cells); }
};

// t: rows df 1..50, 60, 120 and infinity; columns the two-tailed p .05 .02 .01 .002 .001.
constexpr int kTRows = 53;
constexpr int kTColumns = 5;
// F: rows the denominator df 1..30, 40, 60, 120 and infinity; columns the numerator df
// 1..10, 12, 15, 20, 24, 30, 40, 60, 120 and infinity. One section each for p .05 and .01.
constexpr int kFRows = 34;
constexpr int kFColumns = 19;
// Mann-Whitney U: rows the smaller sample N1 = 1..20, columns the larger N2 = 9..20. One
// section each for the two-tailed p .002, .02 and .05, in that order.
constexpr int kURows = 20;
constexpr int kUColumns = 12;
constexpr int kUFirstN2 = 9;
// The area under the normal curve from the mean to z: z = 0.00..3.09 by hundredths, then
// 3.1..3.9 by tenths, ten cells a line.
constexpr int kNormalCells = 319;
constexpr int kNormalCellsPerLine = 10;

constexpr TableShape kTSection{0, kTRows * kTColumns, kTColumns};
constexpr TableShape kF05Section{kTSection.end(), kFRows * kFColumns, kFColumns};
constexpr TableShape kF01Section{kF05Section.end(), kFRows * kFColumns, kFColumns};
constexpr TableShape kU002Section{kF01Section.end(), kURows * kUColumns, kUColumns};
constexpr TableShape kU02Section{kU002Section.end(), kURows * kUColumns, kUColumns};
constexpr TableShape kU05Section{kU02Section.end(), kURows * kUColumns, kUColumns};
constexpr TableShape kNormalSection{kU05Section.end(), kNormalCells, kNormalCellsPerLine};
constexpr long kTableBytes = kNormalSection.end();
constexpr int kTableCells = static_cast<int>(kTableBytes / kCellBytes);

// The cell of a row and column within a t, F or U section.
constexpr long RowColumnCell(const TableShape& section, int row, int column) {
  return section.cell(static_cast<long>(section.cells_per_line) * row + column);
}
// The cell of sample sizes n1 (1..20) and n2 (9..20) within a U section.
constexpr long UCell(const TableShape& section, int n1, int n2) {
  return RowColumnCell(section, n1 - 1, n2 - kUFirstN2);
}

}  // namespace stats
