#include "tools/critical_table.h"

#include <cmath>
#include <cstdio>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>

namespace tools {

namespace bm = boost::math;
using stats::kCellBytes;

std::vector<double> t_row_dfs() {
  std::vector<double> dfs;
  for (int df = 1; df <= 50; ++df) dfs.push_back(df);
  dfs.insert(dfs.end(), {60, 120, kInfiniteDf});
  return dfs;
}

std::vector<double> t_column_ps() { return {.05, .02, .01, .002, .001}; }

std::vector<double> f_row_dfs() {
  std::vector<double> dfs;
  for (int df = 1; df <= 30; ++df) dfs.push_back(df);
  dfs.insert(dfs.end(), {40, 60, 120, kInfiniteDf});
  return dfs;
}

std::vector<double> f_column_dfs() {
  std::vector<double> dfs;
  for (int df = 1; df <= 10; ++df) dfs.push_back(df);
  dfs.insert(dfs.end(), {12, 15, 20, 24, 30, 40, 60, 120, kInfiniteDf});
  return dfs;
}

std::vector<double> normal_zs() {
  std::vector<double> zs;
  for (int i = 0; i <= 309; ++i) zs.push_back(i / 100.0);
  for (int tenths = 31; tenths <= 39; ++tenths) zs.push_back(tenths / 10.0);
  return zs;
}

double t_critical(double p, double df) {
  if (std::isinf(df)) return bm::quantile(bm::complement(bm::normal(), p / 2));
  return bm::quantile(bm::complement(bm::students_t(df), p / 2));
}

double f_upper_point(double p, double df1, double df2) {
  const bool inf1 = std::isinf(df1);
  const bool inf2 = std::isinf(df2);
  if (inf1 && inf2) return 1.0;
  // With df1 infinite the numerator mean square is exactly 1, so F = df2 / chi2(df2).
  if (inf1) return df2 / bm::quantile(bm::chi_squared(df2), p);
  // With df2 infinite the denominator mean square is exactly 1, so F = chi2(df1) / df1.
  if (inf2) return bm::quantile(bm::complement(bm::chi_squared(df1), p)) / df1;
  return bm::quantile(bm::complement(bm::fisher_f(df1, df2), p));
}

std::vector<std::uint64_t> mann_whitney_counts(int n1, int n2) {
  // counts[a][b] is the distribution for samples of a and b. The largest of the a + b
  // values comes from the first sample (and then exceeds all b of the second, adding b
  // to U) or from the second (adding nothing).
  std::vector<std::vector<std::vector<std::uint64_t>>> counts(
      n1 + 1, std::vector<std::vector<std::uint64_t>>(n2 + 1));
  for (int a = 0; a <= n1; ++a) {
    for (int b = 0; b <= n2; ++b) {
      std::vector<std::uint64_t>& dist = counts[a][b];
      dist.assign(a * b + 1, 0);
      if (a == 0 || b == 0) {
        dist[0] = 1;
        continue;
      }
      const std::vector<std::uint64_t>& first_max = counts[a - 1][b];
      const std::vector<std::uint64_t>& second_max = counts[a][b - 1];
      for (std::size_t u = 0; u < first_max.size(); ++u) dist[u + b] += first_max[u];
      for (std::size_t u = 0; u < second_max.size(); ++u) dist[u] += second_max[u];
    }
  }
  return counts[n1][n2];
}

int u_critical(int p_thousandths, int n1, int n2) {
  const std::vector<std::uint64_t> dist = mann_whitney_counts(n1, n2);
  std::uint64_t total = 0;
  for (std::uint64_t c : dist) total += c;
  // P(U <= u) <= p / 2  <=>  cumulative * 2000 <= total * p_thousandths, in integers.
  int largest = -1;
  std::uint64_t cumulative = 0;
  for (std::size_t u = 0; u < dist.size(); ++u) {
    cumulative += dist[u];
    if (cumulative * 2000 > total * static_cast<std::uint64_t>(p_thousandths)) break;
    largest = static_cast<int>(u);
  }
  return largest;
}

double normal_area(double z) { return 0.5 * bm::erf(z / std::sqrt(2.0)); }

namespace {

bool last_on_line(std::size_t index, std::size_t count, int cells_per_line) {
  return (index + 1) % static_cast<std::size_t>(cells_per_line) == 0 || index + 1 == count;
}

// The number of bytes of a cell the number may take: all but the blank, or all but
// the CR LF that ends a line.
int number_width(bool line_end) { return line_end ? kCellBytes - 2 : kCellBytes - 1; }

int printed_length(double value, int decimals) {
  return std::snprintf(nullptr, 0, "%.*f", decimals, value);
}

// Appends one 13-byte cell; false when the number does not fit.
bool append_cell(std::string& out, double value, int decimals, bool line_end) {
  if (printed_length(value, decimals) > number_width(line_end)) return false;
  char cell[kCellBytes + 1];
  const int n = line_end ? std::snprintf(cell, sizeof cell, "%11.*f\r\n", decimals, value)
                         : std::snprintf(cell, sizeof cell, "%12.*f ", decimals, value);
  if (n != kCellBytes) return false;
  out.append(cell, kCellBytes);
  return true;
}

std::vector<double> t_values() {
  std::vector<double> values;
  for (double df : t_row_dfs())
    for (double p : t_column_ps()) values.push_back(t_critical(p, df));
  return values;
}

std::vector<double> f_values(double p) {
  std::vector<double> values;
  for (double df2 : f_row_dfs())
    for (double df1 : f_column_dfs()) values.push_back(f_upper_point(p, df1, df2));
  return values;
}

// Rows N1 = 1..20, columns N2 = 9..20. U is symmetric in the two sizes, so the cells with
// N1 > N2 (which the look-up never reads) hold the value for the sizes swapped.
std::vector<double> u_values(int p_thousandths) {
  std::vector<double> values;
  for (int n1 = 1; n1 <= stats::kURows; ++n1)
    for (int n2 = stats::kUFirstN2; n2 < stats::kUFirstN2 + stats::kUColumns; ++n2)
      values.push_back(u_critical(p_thousandths, n1, n2));
  return values;
}

std::vector<double> normal_values() {
  std::vector<double> values;
  for (double z : normal_zs()) values.push_back(normal_area(z));
  return values;
}

TableSection make_section(const char* name, const stats::TableShape& shape, int min_decimals,
                          std::vector<double> values) {
  TableSection s;
  s.name = name;
  s.first_byte = shape.first_byte;
  s.cells_per_line = shape.cells_per_line;
  s.min_decimals = min_decimals;
  s.values = std::move(values);
  s.decimals = decimals_that_fit(s.values, s.cells_per_line);
  return s;
}

}  // namespace

int decimals_that_fit(const std::vector<double>& values, int cells_per_line) {
  for (int decimals = 12; decimals >= 0; --decimals) {
    bool fits = true;
    for (std::size_t i = 0; i < values.size() && fits; ++i)
      fits = printed_length(values[i], decimals) <=
             number_width(last_on_line(i, values.size(), cells_per_line));
    if (fits) return decimals;
  }
  return -1;
}

std::vector<TableSection> build_table_sections() {
  return {
      make_section("t", stats::kTSection, 4, t_values()),
      make_section("F p=.05", stats::kF05Section, 4, f_values(.05)),
      make_section("F p=.01", stats::kF01Section, 4, f_values(.01)),
      make_section("U p=.002", stats::kU002Section, 3, u_values(2)),
      make_section("U p=.02", stats::kU02Section, 3, u_values(20)),
      make_section("U p=.05", stats::kU05Section, 3, u_values(50)),
      make_section("normal area", stats::kNormalSection, 3, normal_values()),
  };
}

std::string format_table(const std::vector<TableSection>& sections) {
  std::string out;
  for (const TableSection& s : sections) {
    if (s.first_byte != static_cast<long>(out.size()) || s.decimals < s.min_decimals ||
        s.cells_per_line < 1)
      return {};
    for (std::size_t i = 0; i < s.values.size(); ++i)
      if (!append_cell(out, s.values[i], s.decimals,
                       last_on_line(i, s.values.size(), s.cells_per_line)))
        return {};
  }
  return out;
}

bool write_table_file(const std::string& path) {
  const std::string bytes = format_table(build_table_sections());
  if (bytes.empty()) {
    std::fprintf(stderr, "varnex_table_gen: a value does not fit its cell\n");
    return false;
  }
  // Write beside the target and rename, so a failed run leaves no half-written table.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::perror(temp.c_str());
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
