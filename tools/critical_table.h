// The generator of the critical-value table file "varnex2.dat": the values computed from
// the t, F, chi-squared and normal distributions and from the exact null distribution of
// the Mann-Whitney U, written in the fixed-width layout of stats/critical_table_layout.h
// that the look-ups in stats/ read.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "stats/critical_table_layout.h"

namespace tools {

constexpr double kInfiniteDf = std::numeric_limits<double>::infinity();

// Degrees of freedom of the t rows (53, the last infinite) and the p of its columns.
std::vector<double> t_row_dfs();
std::vector<double> t_column_ps();
// Degrees of freedom of the F rows (denominator, 34) and columns (numerator, 19); both
// end with infinity.
std::vector<double> f_row_dfs();
std::vector<double> f_column_dfs();
// The z of each normal-area cell: 0.00 .. 3.09 by hundredths, then 3.1 .. 3.9.
std::vector<double> normal_zs();

// The two-tailed critical value of t: P(|T| >= value) = p. df may be kInfiniteDf (normal).
double t_critical(double p, double df);

// The upper p point of F(df1, df2). Either df may be kInfiniteDf: the chi-squared limits
// (df1 infinite: df2 / chi2(df2) lower p point; df2 infinite: chi2(df1) upper p point / df1;
// both infinite: 1).
double f_upper_point(double p, double df1, double df2);

// The exact null distribution of the Mann-Whitney U for samples of n1 and n2 (both >= 0):
// element u is the number of the C(n1 + n2, n1) equally likely orderings with U = u,
// u = 0 .. n1 * n2. Exact in 64 bits for n1, n2 up to 30.
std::vector<std::uint64_t> mann_whitney_counts(int n1, int n2);

// The largest u with P(U <= u) <= p / 2 under that distribution, for the two-tailed p given
// in thousandths (2, 20, 50 for .002, .02, .05) so that the test is exact; -1 when no u
// qualifies.
int u_critical(int p_thousandths, int n1, int n2);

// The area under the standard normal curve between the mean and z.
double normal_area(double z);

// One section of the file: where it starts, how many cells make a text line, the values
// in cell order, and the decimals every cell is written with.
struct TableSection {
  std::string name;
  long first_byte = 0;
  int cells_per_line = 0;
  int min_decimals = 0;  // the fewest decimals acceptable for this section
  std::vector<double> values;
  int decimals = 0;
};

// The most decimals (up to 12) with which every value of the section fits its cell; -1
// when even none fit.
int decimals_that_fit(const std::vector<double>& values, int cells_per_line);

// All seven sections with their values and decimals chosen.
std::vector<TableSection> build_table_sections();

// The file's bytes for the sections; empty when a value does not fit its cell with the
// section's minimum decimals or the sections do not lie back to back from byte 0.
std::string format_table(const std::vector<TableSection>& sections);

// Builds and writes the file. Returns false (with a message on stderr) on any failure;
// no partial file is left behind.
bool write_table_file(const std::string& path);

}  // namespace tools
