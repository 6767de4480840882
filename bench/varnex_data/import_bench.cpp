// make bench, varnex-data: importing a CSV of 26 numeric columns and 200 rows, the whole
// command as a user runs it (read the file, check and convert every cell, write the data
// file through a temporary file, flushed to disk and renamed), median of 50 runs, beside
// the same file read by pandas read_csv (or, without pandas, Python's csv module with
// every cell converted) in the same run, median of 50 reads in one Python process: at
// most 2x, since the import writes and flushes a data file as well, which a read does
// not. Prints the figures, then one line a target: "target <name> <figure> <ratio>
// <held|missed>". Exits 1 when it is missed or no baseline could be measured, 2 when the
// import could not be measured.
#include <sys/resource.h>
#include <sys/wait.h>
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
constexpr int kLargeRows = 1000000;
constexpr double kLargeRatio = 0.5;   // the --where import against pandas read_csv
constexpr double kPeakMb = 16.0;      // varnex-data's peak memory, whatever the input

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
    read = lambda: pandas.read_csv(path, engine="c")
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

std::string PythonBaseline(const fs::path& dir, const std::string& input, int runs) {
  const fs::path script = dir / "baseline.py";
  std::ofstream(script) << kPythonBaseline;
  const std::string command = std::string(VARNEX_PYTHON) + " " + script.string() + " " + input +
                              " " + std::to_string(runs) + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 256> line{};
  if (!pipe || !std::fgets(line.data(), line.size(), pipe.get())) return "";
  return line.data();
}

// A million rows of 26 columns: "g", a group number 0 .. 4999 in turn, and c2 .. c26,
// numbers with six decimals (about 230 MB).
void write_large_csv(const std::string& path) {
  std::vector<std::string> numbers;
  unsigned seed = 99;
  char cell[32];
  for (int i = 0; i < 997; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::snprintf(cell, sizeof cell, ",%.6f", ((seed >> 8) % 2000000) / 1000.0 - 1000.0);
    numbers.push_back(cell);
  }
  std::FILE* out = std::fopen(path.c_str(), "w");
  std::string line = "g";
  for (int c = 2; c <= 26; ++c) line += ",c" + std::to_string(c);
  std::fprintf(out, "%s\n", line.c_str());
  for (int r = 0; r < kLargeRows; ++r) {
    line = std::to_string(r % 5000);
    for (int c = 0; c < 25; ++c) line += numbers[(static_cast<std::size_t>(r) * 31 + c * 7) % 997];
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
  }
  std::fclose(out);
}

// One column "x" of whole numbers, about 200 MB: past the 200 values of a set at line 202.
void write_long_column(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  std::fputs("x\n", out);
  std::string block;
  for (int i = 0; i < 100000; ++i) block += std::to_string(1000000 + i) + "\n";
  for (std::size_t written = 0; written < (200u << 20); written += block.size()) {
    std::fwrite(block.data(), 1, block.size(), out);
  }
  std::fclose(out);
}

struct Ran {
  int code = -1;
  double ms = 0;
  double peak_mb = 0;
};

// varnex-data with the arguments, its standard error to /dev/null: exit code, wall time
// and peak memory.
Ran run_varnex_data(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::FILE* null = std::freopen("/dev/null", "w", stderr);
    (void)null;
    std::vector<char*> argv = {const_cast<char*>(VARNEX_DATA_BIN)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Ran r;
  r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return r;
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
  const std::string baseline_line = PythonBaseline(dir, input, kRuns);

  // The large files: a million rows chosen down by --where, and 200 MB past the limits.
  const std::string large = (dir / "large.csv").string(), column = (dir / "column.csv").string();
  write_large_csv(large);
  write_long_column(column);
  const Ran chosen = run_varnex_data({"import", large, "--where", "g=17", "-o",
                                      (dir / "LARGE.VDS").string()});
  const std::string large_baseline = PythonBaseline(dir, large, 1);
  const Ran refused = run_varnex_data({"import", column, "-o", (dir / "COLUMN.VDS").string()});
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
  char large_how[64] = "";
  double large_ms = 0.0;
  const bool large_measured = std::sscanf(large_baseline.c_str(), "%63s %lf", large_how,
                                          &large_ms) == 2 && large_ms > 0.0;
  std::printf("%-52s %10.3f ms  peak %.1f MB  (exit %d)\n",
              "import of 1,000,000 x 26 CSV --where g=17", chosen.ms, chosen.peak_mb, chosen.code);
  if (large_measured) {
    std::printf("%-52s %10.3f ms\n", (std::string("baseline: ") + large_how + ", the same file").c_str(),
                large_ms);
  }
  std::printf("%-52s %10.3f ms  peak %.1f MB  (exit %d)\n",
              "import of a 200 MB column past 200 values", refused.ms, refused.peak_mb, refused.code);
  const double large_ratio = large_measured ? chosen.ms / large_ms : 0.0;
  const bool large_held = chosen.code == 0 && large_measured && large_ratio <= kLargeRatio;
  const bool peak_held = chosen.peak_mb <= kPeakMb;
  const bool refused_held = refused.code == 1 && refused.peak_mb <= kPeakMb;
  std::printf("target %-50s %10.3f ms    ratio %6.3f  (<= %gx %s)  %s\n",
              "varnex-data import, 26 x 200 CSV", median, ratio, kTargetRatio,
              measured ? how : "a Python baseline", held ? "held" : "missed");
  std::printf("target %-50s %10.3f ms    ratio %6.3f  (<= %gx %s)  %s\n",
              "import, 1,000,000 x 26 CSV --where (200 rows)", chosen.ms, large_ratio, kLargeRatio,
              large_measured ? large_how : "a Python baseline", large_held ? "held" : "missed");
  std::printf("target %-50s %10.3f MB    ratio      -  (<= %g MB)  %s\n",
              "peak memory of that import", chosen.peak_mb, kPeakMb, peak_held ? "held" : "missed");
  std::printf("target %-50s %10.3f MB    ratio      -  (<= %g MB, refused)  %s\n",
              "peak memory refusing a 200 MB column", refused.peak_mb, kPeakMb,
              refused_held ? "held" : "missed");
  return held && large_held && peak_held && refused_held ? 0 : 1;
}
