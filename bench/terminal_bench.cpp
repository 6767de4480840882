// make bench: the real varnex in a pseudo-terminal (TERM=xterm-256color, 80x25, run in
// a temporary folder holding the data files), measured against its targets:
//   1. launch to the first full frame (the banner drawn), median of 20 runs: <= 5 ms
//   2. bytes written to the terminal for one bar move (Down) in the main menu: <= 100
//   3. peak memory of the program (maximum resident set): <= 5 MB
//   4. processor time used while it waits 1 s for a key: about 0 (<= 1 ms)
//   5. the report page (--report) rewritten after the 200th result of a session of
//      200-value sets, as a ratio to the launch of 1. in the same run: <= 1
// Prints each figure beside its target; exits 1 when any target is missed, 2 when the
// program could not be measured at all.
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
#include <string>
#include <vector>

#include "report_rewrite.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBannerDone = "Press any key to continue:";
constexpr const char* kMenuDone = "Enter selection (or [F1] for help):";
constexpr const char* kDown = "\033OB";  // xterm's Down in keypad mode

struct Child {
  pid_t pid = -1;
  int fd = -1;        // the pseudo-terminal's master side
  std::string seen;   // everything the program has written so far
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

Child Launch() {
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
    execl(VARNEX_BIN, "varnex", static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Reads what the program writes for up to timeout_ms; returns the byte count.
std::size_t ReadFor(Child& c, int timeout_ms) {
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
    if (n <= 0) return total;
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
  for (;;) {
    std::size_t n = ReadFor(c, quiet_ms);
    if (n == 0) return total;
    total += n;
  }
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

// The processor time the process has used so far, in nanoseconds.
std::optional<long long> CpuTimeNs(pid_t pid) {
  std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  if (sched >> ns) return ns;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 1; stat >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) {
      stime = std::stoll(field);
      return (utime + stime) * (1000000000LL / sysconf(_SC_CLK_TCK));
    }
  }
  return std::nullopt;
}

bool Report(const char* what, double value, const char* unit, double target) {
  bool ok = value <= target;
  std::printf("%-48s %10.3f %-5s (target <= %g %s)  %s\n", what, value, unit, target, unit,
              ok ? "ok" : "MISSED");
  return ok;
}

void Fail(const char* why, const Child& c) {
  std::fprintf(stderr, "varnex_bench: %s; the program wrote %zu bytes\n", why, c.seen.size());
  std::exit(2);
}

}  // namespace

int main() {
  PrepareRunDir();
  bool all_ok = true;

  // 1. Launch to the banner.
  std::vector<double> launches;
  for (int run = 0; run < 20; ++run) {
    auto start = Clock::now();
    Child c = Launch();
    if (!ReadUntil(c, kBannerDone, 5000)) Fail("the banner never appeared", c);
    launches.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    Finish(c, true);
  }
  std::sort(launches.begin(), launches.end());
  double median = (launches[9] + launches[10]) / 2;
  all_ok &= Report("launch to first full frame, median of 20", median, "ms", 5.0);

  // 2-4. One run: banner, idle wait, menu, one bar move, exit.
  Child c = Launch();
  if (!ReadUntil(c, kBannerDone, 5000)) Fail("the banner never appeared", c);
  ReadUntilQuiet(c, 100);
  std::optional<long long> before = CpuTimeNs(c.pid);
  ReadFor(c, 1000);
  std::optional<long long> after = CpuTimeNs(c.pid);
  if (!before || !after) Fail("cannot read the program's processor time", c);
  double idle_ms = static_cast<double>(*after - *before) / 1e6;

  Send(c, "a");
  if (!ReadUntil(c, kMenuDone, 5000)) Fail("the main menu never appeared", c);
  ReadUntilQuiet(c, 200);
  Send(c, kDown);
  std::size_t bar_bytes = ReadUntilQuiet(c, 200);
  if (bar_bytes == 0) Fail("Down in the main menu wrote nothing", c);
  Send(c, "x");
  rusage usage = Finish(c, false);

  all_ok &= Report("bytes written for one bar move (Down)", static_cast<double>(bar_bytes),
                   "bytes", 100);
  all_ok &= Report("peak memory (maximum resident set)",
                   static_cast<double>(usage.ru_maxrss) / 1024.0, "MB", 5.0);
  all_ok &= Report("processor time while waiting 1 s for a key", idle_ms, "ms", 1.0);

  // 5. The report page after the 200th result, against the launch above.
  const ReportRewrite rewrite = MeasureReportRewrite(g_run_dir);
  if (!rewrite.error.empty()) {
    std::fprintf(stderr, "varnex_bench: %s\n", rewrite.error.c_str());
    return 2;
  }
  std::printf("%-48s %10.3f %-5s (the page: %zu bytes)\n", "report page rewritten after result 200",
              rewrite.median_ms, "ms", rewrite.page_bytes);
  all_ok &= Report("  as a ratio to the launch to first frame", rewrite.median_ms / median, "", 1.0);

  std::error_code ignored;
  fs::remove_all(g_run_dir, ignored);
  return all_ok ? 0 : 1;
}
