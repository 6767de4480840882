// make bench: the exact Mann-Whitney p of --exact (Google Benchmark), each count against
// ten launches of the program to its banner measured in the same run (the launch median
// the terminal bench wrote to the file given as the first argument):
//   1. 200 against 200 values without ties, the sums next to the middle (the most counted)
//   2. the largest equal sets with ties that are still counted, next to the middle
//   3. 20 against 20 values with ties
// each at most 10 launches. Prints each figure, then one line a target: "target <name>
// <figure> <ratio> <held|missed>". Exits 1 when a target is missed or the launch is not
// known.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/time_reporter.h"
#include "stats/mann_whitney_exact.h"
#include "stats/rank_sum_distribution.h"

namespace {

constexpr double kLaunches = 10.0;

// n values with many ties: the whole numbers offset, offset + 1, ... in a cycle of 7.
std::vector<double> Tied(int n, int offset) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(offset + (i * 3) % 7);
  return v;
}

// 2n distinct values dealt alternately, so that both rank sums lie next to the middle
// (the first value of each set swapped moves them off it by one): the count with the
// most to add.
std::vector<double> Dealt(int n, int which) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(2 * i + ((i % 2) ^ which ^ (i == 0)));
  return v;
}

// Tied(n, 0) with its last value one higher: next to the middle of the tied count.
std::vector<double> TiedNearTheMiddle(int n) {
  std::vector<double> v = Tied(n, 0);
  v.back() += 1.0;
  return v;
}

// The largest n for which n against n tied values are still counted.
int LargestTiedCounted() {
  for (int n = 20;; ++n) {
    std::vector<double> all = Tied(n + 1, 0);
    const std::vector<double> other = Tied(n + 1, 0);
    all.insert(all.end(), other.begin(), other.end());
    if (stats::rank_sum_counting_work(stats::doubled_mid_ranks(all), n + 1) >
        stats::kMaxCountingWork) {
      return n;
    }
  }
}

void CountedP(benchmark::State& state, std::vector<double> a, std::vector<double> b) {
  for (auto _ : state) {
    stats::ExactU u = stats::exact_mann_whitney(a, b);
    if (!u.counted) state.SkipWithError("the normal approximation was used");
    benchmark::DoNotOptimize(u.p);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double launch = 0.0;
  if (argc > 1) std::ifstream(argv[1]) >> launch;
  const int largest = LargestTiedCounted();
  const std::vector<std::string> names = {
      "exact U p, 200 against 200 without ties",
      "exact U p, " + std::to_string(largest) + " against " + std::to_string(largest) +
          " with ties (the largest counted)",
      "exact U p, 20 against 20 with ties"};
  benchmark::RegisterBenchmark(names[0].c_str(), CountedP, Dealt(200, 0), Dealt(200, 1))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(names[1].c_str(), CountedP, Tied(largest, 0), TiedNearTheMiddle(largest))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(names[2].c_str(), CountedP, Tied(20, 0), Tied(20, 2))
      ->Unit(benchmark::kMillisecond);
  int bench_argc = 1;
  benchmark::Initialize(&bench_argc, argv);
  bench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("largest sets with ties still counted: %d against %d (without ties: every size)\n",
              largest, largest);
  if (launch <= 0.0) std::printf("the launch of the program was not measured in this run\n");
  bool all_held = launch > 0.0;
  for (const std::string& name : names) {
    const auto found = reporter.ms.find(name);
    const bool measured = found != reporter.ms.end();
    const double ms = measured ? found->second : 0.0;
    const double ratio = launch > 0.0 ? ms / launch : 0.0;
    const bool held = measured && launch > 0.0 && ratio <= kLaunches;
    all_held &= held;
    std::printf("target %-50s %10.3f ms    ratio %6.3f  (<= %g launches)  %s\n", name.c_str(), ms,
                ratio, kLaunches, held ? "held" : "missed");
  }
  return all_held ? 0 : 1;
}
