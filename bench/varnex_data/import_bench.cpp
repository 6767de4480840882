// make bench, varnex-data: importing a CSV of 26 numeric columns and 200 rows, the whole
// command as a user runs it (read the file, check and convert every cell, write the data
// file through a temporary file, flushed to disk and renamed), median of 50 runs:
// at most 5 ms. Prints the figure beside its target; exits 1 when it is missed, 2 when it
// could not be measured.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "csv/commands.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMs = 5.0;
constexpr int kRuns = 50;

// 26 columns "c1".."c26" of 200 rows, values with a sign and up to six decimals.
std::string wide_csv() {
  std::string text;
  for (int c = 1; c <= 26; ++c) text += (c > 1 ? "," : "") + std::string("c") + std::to_string(c);
  text += '\n';
  unsigned seed = 12345;
  char cell[32];
  for (int r = 0; r < 200; ++r) {
    for (int c = 0; c < 26; ++c) {
      seed = seed * 1103515245u + 12345u;
      std::snprintf(cell, sizeof cell, "%s%.6f", c ? "," : "", ((seed >> 8) % 2000000) / 1000.0 - 1000.0);
      text += cell;
    }
    text += '\n';
  }
  return text;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/varnex-data-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 2;
  }
  const fs::path dir = pattern;
  const std::string input = (dir / "wide.csv").string();
  std::ofstream(input, std::ios::binary) << wide_csv();
  std::FILE* quiet = std::fopen("/dev/null", "w");
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    auto start = std::chrono::steady_clock::now();
    int code = csv::run_import(input, std::nullopt, csv::ImportOptions{}, quiet);
    auto end = std::chrono::steady_clock::now();
    if (code != csv::kExitDone) {
      std::fprintf(stderr, "varnex-data bench: the import was refused\n");
      fs::remove_all(dir);
      return 2;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::fclose(quiet);
  const bool whole = fs::file_size(dir / "WIDE.VDS") > 0;
  fs::remove_all(dir);
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const bool met = whole && median <= kTargetMs;
  std::printf("%-48s %10.3f %-5s (target <= %g ms)  %s\n",
              "varnex-data import, 26 x 200 CSV, median of 50", median, "ms", kTargetMs,
              met ? "ok" : "MISSED");
  return met ? 0 : 1;
}
