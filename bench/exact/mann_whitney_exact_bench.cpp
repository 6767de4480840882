// make bench: the exact Mann-Whitney p of --exact, counted over every way of taking the
// smaller set's ranks (Google Benchmark), against its target:
//   1. 20 against 20 values with ties: <= 50 ms
//   2. the largest equal sets the counting limit still allows (ties as in 1): <= 50 ms,
//      so that wherever the program counts, it counts within 50 ms
// Prints each figure beside its target; exits 1 when a target is missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "stats/mann_whitney_exact.h"

namespace {

constexpr double kTargetMs = 50.0;

// n values with many ties: the whole numbers offset, offset + 1, ... in a cycle of 7.
std::vector<double> Tied(int n, int offset) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(offset + (i * 3) % 7);
  return v;
}

// The largest n for which n against n such values is still counted.
int LargestCounted() {
  int n = 20;
  for (;;) {
    std::vector<double> all = Tied(n + 1, 0);
    const std::vector<double> other = Tied(n + 1, 2);
    all.insert(all.end(), other.begin(), other.end());
    if (stats::counting_work(stats::doubled_mid_ranks(all), n + 1) > stats::kMaxCountingWork) {
      return n;
    }
    ++n;
  }
}

void CountedP(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> a = Tied(n, 0), b = Tied(n, 2);
  for (auto _ : state) {
    stats::ExactU u = stats::exact_mann_whitney(a, b);
    if (!u.counted) state.SkipWithError("the normal approximation was used");
    benchmark::DoNotOptimize(u.p);
  }
}

// Keeps the mean time of each benchmark, in milliseconds.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        ms[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  const int largest = LargestCounted();
  benchmark::RegisterBenchmark("exact U p, 20 against 20 with ties", CountedP)
      ->Arg(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("exact U p, largest counted (n against n)", CountedP)
      ->Arg(largest)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  bool all_ok = reporter.ms.size() == 2;
  for (const auto& [name, ms] : reporter.ms) {
    const bool ok = ms <= kTargetMs;
    all_ok &= ok;
    std::printf("%-56s %8.3f ms (target <= %g ms)  %s\n", name.c_str(), ms, kTargetMs,
                ok ? "ok" : "MISSED");
  }
  std::printf("largest sets still counted: %d against %d\n", largest, largest);
  return all_ok ? 0 : 1;
}
