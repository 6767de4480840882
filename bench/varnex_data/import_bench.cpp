// make bench, varnex-data: importing a CSV of 26 numeric columns and 200 rows, the whole
// command as a user runs it (read the file, check and convert every cell, write the data
// file through a temporary file, flushed to disk and renamed), median of 50 runs, beside
// the same file read by pandas read_csv (or, without pandas, Python's csv module with
// every cell converted) in the same run, median of 50 reads in one Python process: at
// most 2x, since the import writes and flushes a data file as well, which a read does
// not. Prints the figures, then one line a target: "target <name> <figure> <ratio>
// <held|missed>". Exits 1 when it is missed or no baseline could be measured, 2 when the
// import could not be measured.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "csv/commands.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetRatio = 2.0;  // the import also writes the data file and flushes it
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

// The Python baseline: "<how> <median ms>" on one line, or "" when Python cannot run.
constexpr const char* kPythonBaseline = R"py(
import sys, time, statistics
path, runs = sys.argv[1], int(sys.argv[2])
try:
    import pandas
    read = lambda: pandas.read_csv(path)
    how = "pandas-read_csv"
except ImportError:
    import csv
    def read():
        with open(path, newline="") as f:
            rows = csv.reader(f)
            next(rows)
            return [[float(x) for x in row] for row in rows]
    how = "python-csv"
times = []
for _ in range(runs):
    start = time.perf_counter()
    read()
    times.append((time.perf_counter() - start) * 1000)
print(how, statistics.median(times))
)py";

std::string PythonBaseline(const fs::path& dir, const std::string& input) {
  const fs::path script = dir / "baseline.py";
  std::ofstream(script) << kPythonBaseline;
  const std::string command = std::string(VARNEX_PYTHON) + " " + script.string() + " " + input +
                              " " + std::to_string(kRuns) + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 256> line{};
  if (!pipe || !std::fgets(line.data(), line.size(), pipe.get())) return "";
  return line.data();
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
  const std::string baseline_line = PythonBaseline(dir, input);
  fs::remove_all(dir);
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  char how[64] = "";
  double baseline = 0.0;
  const bool measured = std::sscanf(baseline_line.c_str(), "%63s %lf", how, &baseline) == 2 &&
                        baseline > 0.0;
  std::printf("%-52s %10.3f ms\n", "varnex-data import, 26 x 200 CSV, median of 50", median);
  if (measured) {
    std::printf("%-52s %10.3f ms\n", (std::string("baseline: ") + how + ", median of 50").c_str(),
                baseline);
  } else {
    std::printf("baseline: Python could not be run (%s), so there is no ratio\n", VARNEX_PYTHON);
  }
  const double ratio = measured ? median / baseline : 0.0;
  const bool held = whole && measured && ratio <= kTargetRatio;
  std::printf("target %-50s %10.3f ms    ratio %6.3f  (<= %gx %s)  %s\n",
              "varnex-data import, 26 x 200 CSV", median, ratio, kTargetRatio,
              measured ? how : "a Python baseline", held ? "held" : "missed");
  return held ? 0 : 1;
}
