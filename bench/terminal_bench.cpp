// make bench: the real programs in a pseudo-terminal (TERM=xterm-256color, 80x25, run in
// a temporary folder holding the data files), each figure beside a baseline measured in
// the same run:
//   1. launch of varnex to its banner, and of varnex-data to its --version line, against
//      /bin/true in the same pseudo-terminal (medians of interleaved runs): <= 1.5x
//   2. bytes of the banner, and of a full redraw of the main menu: <= 2,400 each, beside
//      what plain ncursesw sends for the same frame (varnex_plain_frame); bytes of one
//      bar move (Down) in the main menu: <= 100
//   3. peak memory (maximum resident set) after a session of every procedure with
//      --exact: <= 5 MB, beside /bin/true's
//   4. processor time while it waits 1 s for a key: <= 1 ms
//   5. the report page (--report) rewritten after the 200th result of a session of
//      200-value sets, against the launch of 1. (one launch to the banner): <= 1x
// Prints each figure, and at the end one line a target: "target <name> <figure> <ratio>
// <held|missed>". Writes the launch median to the file given as its argument, for the
// exact count's bench. Exits 1 when a target is missed, 2 when nothing could be measured.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report_rewrite.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBannerDone = "Press any key to continue:";
constexpr const char* kDown = "\033OB";  // xterm's Down in keypad mode
constexpr int kLaunchRounds = 31;

struct Child {
  pid_t pid = -1;
  int fd = -1;       // the pseudo-terminal's master side
  std::string seen;  // everything the program has written so far
};

std::string g_run_dir;

void PrepareRunDir() {
  char pattern[] = "/tmp/varnex-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  g_run_dir = pattern;
  for (const char* name : {"varnex2.dat", "VARNEX2.HLP"}) {
    fs::path from = fs::path(VARNEX_BUILD_DIR) / name;
    if (fs::exists(from)) fs::copy_file(from, fs::path(g_run_dir) / name);
  }
}

Child Launch(const std::vector<std::string>& argv) {
  Child child;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  child.pid = forkpty(&child.fd, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (child.pid == 0) {
    if (chdir(g_run_dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("TMUX");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return child;
}

// Reads what the program writes for up to timeout_ms; returns the byte count, or stops
// early when the program has closed its side (false in *open).
std::size_t ReadFor(Child& c, int timeout_ms, bool* open = nullptr) {
  std::size_t total = 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return total;
    pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    char buffer[8192];
    ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n <= 0) {
      if (open) *open = false;
      return total;
    }
    c.seen.append(buffer, static_cast<std::size_t>(n));
    total += static_cast<std::size_t>(n);
  }
}

// Reads until text has been written (true) or timeout_ms passes (false).
bool ReadUntil(Child& c, const std::string& text, int timeout_ms) {
  std::size_t from = c.seen.size();
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    if (c.seen.find(text, from > text.size() ? from - text.size() : 0) != std::string::npos) {
      return true;
    }
    pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    char buffer[8192];
    ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    c.seen.append(buffer, static_cast<std::size_t>(n));
  }
  return c.seen.find(text) != std::string::npos;
}

// Reads until the program has been quiet for quiet_ms; returns the bytes read.
std::size_t ReadUntilQuiet(Child& c, int quiet_ms) {
  std::size_t total = 0;
  for (bool open = true; open;) {
    std::size_t n = ReadFor(c, quiet_ms, &open);
    if (n == 0) return total;
    total += n;
  }
  return total;
}

void Send(const Child& c, const std::string& bytes) {
  if (write(c.fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::perror("write to the terminal");
  }
}

// Ends the program (SIGTERM unless it has already ended) and returns its resource use.
rusage Finish(Child& c, bool terminate) {
  if (terminate) kill(c.pid, SIGTERM);
  rusage usage{};
  int status = 0;
  for (;;) {
    ReadFor(c, 5);
    pid_t r = wait4(c.pid, &status, WNOHANG, &usage);
    if (r == c.pid) break;
  }
  close(c.fd);
  return usage;
}

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// From fork to the end of a program that writes text and exits (all of it read).
double RunToExit(const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  Child c = Launch(argv);
  ReadUntilQuiet(c, 2000);  // returns as soon as the program closes its side
  Finish(c, false);
  return Ms(start);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The processor time the process has used so far, in nanoseconds.
std::optional<long long> CpuTimeNs(pid_t pid) {
  std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  if (sched >> ns) return ns;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  long long utime = 0;
  for (int i = 1; stat >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) return (utime + std::stoll(field)) * (1000000000LL / sysconf(_SC_CLK_TCK));
  }
  return std::nullopt;
}

struct Target {
  std::string name;
  double figure;
  std::string unit;
  double target;      // figure (or ratio, when by_ratio) at most this
  double baseline;    // 0: none
  bool by_ratio;
};
std::vector<Target> g_targets;

void Report(const Target& t) {
  g_targets.push_back(t);
  std::printf("%-52s %10.3f %-5s", t.name.c_str(), t.figure, t.unit.c_str());
  if (t.baseline > 0) std::printf("  baseline %10.3f  ratio %6.3f", t.baseline, t.figure / t.baseline);
  std::printf("\n");
}

[[noreturn]] void Fail(const char* why, const Child& c) {
  std::fprintf(stderr, "varnex_bench: %s; the program wrote %zu bytes\n", why, c.seen.size());
  std::exit(2);
}

// 1. Launches, interleaved so that a change of load touches all three alike.
double MeasureLaunches() {
  std::vector<double> truth, varnex, data;
  for (int round = 0; round < kLaunchRounds; ++round) {
    truth.push_back(RunToExit({"/bin/true"}));
    const auto start = Clock::now();
    Child c = Launch({VARNEX_BIN});
    if (!ReadUntil(c, kBannerDone, 5000)) Fail("the banner never appeared", c);
    varnex.push_back(Ms(start));
    Finish(c, true);
    data.push_back(RunToExit({VARNEX_DATA_BIN, "--version"}));
  }
  const double t = Median(truth), v = Median(varnex), d = Median(data);
  Report({"launch of varnex to its banner (median)", v, "ms", 1.5, t, true});
  Report({"launch of varnex-data --version (median)", d, "ms", 1.5, t, true});
  return v;
}

// The bytes plain ncursesw sends for the frame ("banner" or "menu").
std::size_t PlainFrameBytes(const char* frame) {
  Child c = Launch({VARNEX_PLAIN_FRAME_BIN, frame});
  const std::size_t bytes = ReadUntilQuiet(c, 300);
  Send(c, "x");
  Finish(c, false);
  return bytes;
}

// 2 and 4: the banner, an idle second, the main menu redrawn in full (a stopped program
// continued redraws everything), one bar move.
void MeasureBytesAndIdle() {
  Child c = Launch({VARNEX_BIN});
  if (!ReadUntil(c, kBannerDone, 5000)) Fail("the banner never appeared", c);
  const std::size_t banner = c.seen.size() + ReadUntilQuiet(c, 200);
  std::optional<long long> before = CpuTimeNs(c.pid);
  ReadFor(c, 1000);
  std::optional<long long> after = CpuTimeNs(c.pid);
  if (!before || !after) Fail("cannot read the program's processor time", c);
  Send(c, "a");
  if (!ReadUntil(c, "Enter selection", 5000)) Fail("the main menu never appeared", c);
  ReadUntilQuiet(c, 200);
  kill(c.pid, SIGCONT);
  const std::size_t redraw = ReadUntilQuiet(c, 200);
  Send(c, kDown);
  const std::size_t bar = ReadUntilQuiet(c, 200);
  if (redraw == 0 || bar == 0) Fail("the main menu was not drawn again", c);
  Send(c, "x");
  Finish(c, false);

  Report({"bytes of the banner", static_cast<double>(banner), "bytes", 2400,
          static_cast<double>(PlainFrameBytes("banner")), false});
  Report({"bytes of a full redraw of the main menu", static_cast<double>(redraw), "bytes", 2400,
          static_cast<double>(PlainFrameBytes("menu")), false});
  Report({"bytes of one bar move (Down)", static_cast<double>(bar), "bytes", 100, 0, false});
  Report({"processor time while waiting 1 s for a key",
          static_cast<double>(*after - *before) / 1e6, "ms", 1.0, 0, false});
}

// The data of the session: three sets of 200 values, A and B without ties, C in steps
// of a tenth (many ties), and two of 60 with ties for a counted tied U-test.
std::string SessionData() {
  std::ostringstream out;
  out << "5\n";
  const auto set = [&](const char* name, int n, auto value) {
    char label[32];
    std::snprintf(label, sizeof label, "%-24s", name);
    out << label << "\n" << n << "\n";
    for (int i = 0; i < n; ++i) {
      char v[32];
      std::snprintf(v, sizeof v, "%.6f", value(i));
      out << v << "\n";
    }
  };
  set("First", 200, [](int i) { return 10.0 + (i * 37 % 200) * 0.25 + i * 0.001; });
  set("Second", 200, [](int i) { return 12.0 + (i * 53 % 200) * 0.25 + i * 0.0013; });
  set("Third", 200, [](int i) { return 10.0 + (i * 17 % 100) * 0.1; });
  set("Fourth", 60, [](int i) { return static_cast<double>(i * 7 % 9); });
  set("Fifth", 60, [](int i) { return static_cast<double>(i * 5 % 9 + 1); });
  return out.str();
}

// 3. Every procedure with --exact, then the peak memory. Keys go one step at a time,
// each after the program has gone quiet; the results log shows whether every procedure
// ran.
void MeasureSessionMemory() {
  std::ofstream(fs::path(g_run_dir) / "BENCH.VDS") << SessionData();
  Child c = Launch({VARNEX_BIN, "-Ibench", "--exact"});
  if (!ReadUntil(c, kBannerDone, 5000)) Fail("the banner never appeared", c);
  const std::vector<std::string> steps = {
      "a",                                 // the main menu
      "s", "a", "\r",                      // summary statistics of A
      "t", "a", "b", "\r",                 // t-test of A and B
      "l", "a", "b", "a", "n", "n",        // regression of B on A, unweighted, no more
      "f", "c", "2", "\r", "0", "\r", "15", "\r", "30", "\r", "\r",  // frequencies of C
      "a", "3", "a", "b", "c", "\r",       // analysis of variance of A, B, C
      "m", "a", "b", "\r",                 // U-test of A and B (no ties)
      "m", "d", "e", "\r",                 // U-test of D and E (ties)
  };
  for (const std::string& key : steps) {
    Send(c, key);
    ReadUntilQuiet(c, 150);
  }
  ReadUntilQuiet(c, 300);
  Send(c, "x");
  const rusage usage = Finish(c, false);
  std::ifstream log(fs::path(g_run_dir) / "VARNEX2.OUT", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  int blocks = 0;
  for (std::size_t at = text.find("Exact figures"); at != std::string::npos;
       at = text.find("Exact figures", at + 1)) {
    ++blocks;
  }
  std::printf("session of every procedure with --exact: %d blocks of exact figures in the log\n",
              blocks);
  if (blocks < 7) {
    std::fprintf(stderr, "varnex_bench: the session did not run every procedure; the log:\n%s\n",
                 text.c_str());
  }
  Child t = Launch({"/bin/true"});
  ReadUntilQuiet(t, 2000);
  const rusage truth = Finish(t, false);
  Report({blocks >= 7 ? "peak memory after every procedure with --exact"
                      : "peak memory (the session did NOT run every procedure)",
          static_cast<double>(usage.ru_maxrss) / 1024.0, "MB", blocks >= 7 ? 5.0 : 0.0,
          static_cast<double>(truth.ru_maxrss) / 1024.0, false});
}

// 5. The report page after the 200th result, against one launch to the banner.
void MeasureReportPage(double launch) {
  const ReportRewrite rewrite = MeasureReportRewrite(g_run_dir);
  if (!rewrite.error.empty()) {
    std::fprintf(stderr, "varnex_bench: %s\n", rewrite.error.c_str());
    std::exit(2);
  }
  std::printf("report page after result 200: %zu bytes\n", rewrite.page_bytes);
  Report({"report page rewritten after result 200 (median)", rewrite.median_ms, "ms", 1.0, launch,
          true});
}

}  // namespace

int main(int argc, char** argv) {
  PrepareRunDir();
  const double launch = MeasureLaunches();
  if (argc > 1) std::ofstream(argv[1]) << launch << "\n";
  MeasureBytesAndIdle();
  MeasureSessionMemory();
  MeasureReportPage(launch);
  std::error_code ignored;
  fs::remove_all(g_run_dir, ignored);

  bool all_held = true;
  for (const Target& t : g_targets) {
    const double value = t.by_ratio ? t.figure / t.baseline : t.figure;
    const bool held = value <= t.target;
    all_held &= held;
    std::printf("target %-50s %10.3f %-5s ratio %6s  (<= %g%s)  %s\n", t.name.c_str(), t.figure,
                t.unit.c_str(),
                t.baseline > 0 ? (std::to_string(t.figure / t.baseline).substr(0, 5)).c_str() : "-",
                t.target, t.by_ratio ? "x" : (" " + t.unit).c_str(), held ? "held" : "missed");
  }
  return all_held ? 0 : 1;
}
