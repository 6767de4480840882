// make bench: a script of 1,000 procedure runs over 26 sets of 200 values, run by
// varnex --batch with no terminal, against 20 launches of the program to its first frame
// (the banner, in a pseudo-terminal, as varnex_bench measures a launch), both measured in
// this run. Prints the ratio (target <= 1), the time per procedure, and the same work as
// PSPP syntax run by pspp when it is installed. Exits 1 when the target is missed, 2 when
// something could not be measured.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSets = 26;
constexpr int kValues = 200;
constexpr int kProcedures = 1000;

std::string g_dir;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "varnex_batch_bench: %s\n", why.c_str());
  std::exit(2);
}

std::string Letter(int set) { return std::string(1, static_cast<char>('A' + set)); }

// 26 sets of 200 values, the same every run; as a data file and as PSPP data.
std::vector<std::vector<double>> MakeSets() {
  std::mt19937 random(26);
  std::normal_distribution<double> normal(50.0, 10.0);
  std::vector<std::vector<double>> sets(kSets);
  for (int s = 0; s < kSets; ++s) {
    for (int i = 0; i < kValues; ++i) sets[s].push_back(std::round(normal(random) * 100) / 100 + s);
  }
  return sets;
}

void WriteDataFile(const std::vector<std::vector<double>>& sets) {
  std::ofstream out(fs::path(g_dir) / "BENCH.VDS");
  out << kSets << "\n";
  for (int s = 0; s < kSets; ++s) {
    char name[32];
    std::snprintf(name, sizeof name, "%-24s", ("bench set " + Letter(s)).c_str());
    out << name << "\n" << kValues << "\n";
    for (double v : sets[s]) out << v << "\n";
  }
}

// The n-th procedure of the script, in VARNEX's language and in PSPP's nearest syntax
// (PSPP's t-test and rank test of two variables are the paired ones).
struct Run {
  std::string varnex, pspp;
};

Run Procedure(int n) {
  const int a = n % kSets, b = (n * 7 + 3) % kSets, c = (n * 11 + 5) % kSets;
  const std::string x = Letter(a), y = Letter(b), z = Letter(c);
  const std::string vx = "v" + x, vy = "v" + y;
  switch (n % 6) {
    case 0: return {"summary " + x, "DESCRIPTIVES VARIABLES=" + vx + ".\n"};
    case 1: return {"t-test " + x + " " + y, "T-TEST PAIRS=" + vx + " WITH " + vy + ".\n"};
    case 2:
      return {"regression x=" + x + " y=" + y + " weighting=" + (n % 4 ? "none" : "statistical"),
              "REGRESSION /VARIABLES=" + vx + " " + vy + " /DEPENDENT=" + vy + ".\n"};
    case 3:
      return {"frequency " + x + " limits=0,10,20,30,40,50,60,70,80,90,100",
              "FREQUENCIES VARIABLES=" + vx + " /FORMAT=NOTABLE /STATISTICS=MINIMUM MAXIMUM.\n"};
    case 4:
      // PSPP's one-way ANOVA takes its groups from a variable: the set's values in three
      // groups by case number, the same arithmetic on a third of the values.
      return {"anova " + x + " " + y + " " + z, "ONEWAY " + vx + " BY g.\n"};
    default:
      return {"mann-whitney " + x + " " + y, "NPAR TESTS /WILCOXON=" + vx + " WITH " + vy + ".\n"};
  }
}

void WriteScripts(const std::vector<std::vector<double>>& sets) {
  std::ofstream script(fs::path(g_dir) / "bench.vnx");
  std::ofstream syntax(fs::path(g_dir) / "bench.sps");
  syntax << "DATA LIST FREE /";
  for (int s = 0; s < kSets; ++s) syntax << " v" << Letter(s);
  syntax << ".\nBEGIN DATA.\n";
  for (int i = 0; i < kValues; ++i) {
    for (int s = 0; s < kSets; ++s) syntax << sets[s][i] << (s + 1 < kSets ? " " : "\n");
  }
  syntax << "END DATA.\nCOMPUTE g = MOD($CASENUM, 3) + 1.\nEXECUTE.\n";
  for (int n = 0; n < kProcedures; ++n) {
    const Run run = Procedure(n);
    script << run.varnex << "\n";
    syntax << run.pspp;
  }
}

// Runs argv in the bench folder with no terminal (standard input /dev/null, output to
// out_file); returns the wall time in ms, or fails when it does not end with status 0.
double TimeRun(const std::vector<std::string>& argv, const std::string& out_file) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    if (chdir(g_dir.c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    unsetenv("TERM");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream out(fs::path(g_dir) / out_file);
    std::string text((std::istreambuf_iterator<char>(out)), {});
    Fail(argv[0] + " did not run the script: " + text.substr(0, 400));
  }
  return ms;
}

// One launch of varnex in a pseudo-terminal to its banner, in ms.
double LaunchToFirstFrame() {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int fd = -1;
  const auto start = Clock::now();
  const pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
  if (pid < 0) Fail("forkpty failed");
  if (pid == 0) {
    if (chdir(g_dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(VARNEX_BIN, "varnex", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  const auto deadline = start + std::chrono::seconds(5);
  while (seen.find("Press any key to continue:") == std::string::npos) {
    if (Clock::now() > deadline) Fail("the banner never appeared");
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    char buffer[8192];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) Fail("the program ended before its banner");
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(pid, SIGTERM);
  for (char buffer[8192]; read(fd, buffer, sizeof buffer) > 0;) {
  }
  waitpid(pid, nullptr, 0);
  close(fd);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/varnex-batch-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("mkdtemp failed");
  g_dir = pattern;
  for (const char* name : {"varnex2.dat", "VARNEX2.HLP"}) {
    const fs::path from = fs::path(VARNEX_BUILD_DIR) / name;
    if (fs::exists(from)) fs::copy_file(from, fs::path(g_dir) / name);
  }
  const std::vector<std::vector<double>> sets = MakeSets();
  WriteDataFile(sets);
  WriteScripts(sets);

  // Both measured in this run: the 20 launches, then the batch run (median of 5).
  double launches = 0.0;
  for (int i = 0; i < 20; ++i) launches += LaunchToFirstFrame();
  std::vector<double> batch;
  for (int i = 0; i < 5; ++i) {
    batch.push_back(TimeRun({VARNEX_BIN, "/Ibench", "--batch", "bench.vnx"}, "batch.txt"));
  }
  const double batch_ms = Median(batch);
  const double ratio = batch_ms / launches;
  const bool ok = ratio <= 1.0;
  std::printf("batch script of %d procedures over %d sets of %d values: %.1f ms, %.1f us a "
              "procedure\n",
              kProcedures, kSets, kValues, batch_ms, batch_ms * 1000 / kProcedures);
  std::printf("%-48s %10.1f ms\n", "20 launches to the first frame, this run", launches);
  std::printf("%-48s %10.3f    (target <= 1)  %s\n", "batch run / 20 launches", ratio,
              ok ? "ok" : "MISSED");
  std::printf("target %-50s %10.3f ms    ratio %6.3f  (<= 1x 20 launches)  %s\n",
              "batch script of 1,000 procedures", batch_ms, ratio, ok ? "held" : "missed");

  // The same work as PSPP syntax, where pspp is installed.
  if (std::system("command -v pspp > /dev/null 2>&1") == 0) {
    std::vector<double> pspp;
    for (int i = 0; i < 3; ++i) {
      pspp.push_back(TimeRun({"pspp", "-O", "format=txt", "-o", "pspp.txt", "bench.sps"},
                             "pspp-messages.txt"));
    }
    const double pspp_ms = Median(pspp);
    std::printf("%-48s %10.1f ms, %.1f us a procedure\n", "pspp on the equivalent syntax",
                pspp_ms, pspp_ms * 1000 / kProcedures);
    std::printf("%-48s %10.3f\n", "varnex batch / pspp", batch_ms / pspp_ms);
  } else {
    std::printf("pspp is not installed: no comparison\n");
  }
  std::error_code ignored;
  fs::remove_all(g_dir, ignored);
  return ok ? 0 : 1;
}
