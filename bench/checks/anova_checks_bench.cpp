// make bench: the checks and follow-ups that --exact adds after an ANOVA of 26 sets of
// 200 values (Welch's ANOVA, Levene, Brown-Forsythe, omega squared, Kruskal-Wallis, and
// Tukey-Kramer and Games-Howell for all 325 pairs), as the whole exact block, figures and
// log lines, against the ANOVA's own table for the same sets; the ratio of the two is
// printed. The sets differ in spread, so the 325 Games-Howell pairs have as many df, each
// with its own studentized range quantile.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bench/time_reporter.h"
#include "stats/anova_exact.h"
#include "stats/anova_math.h"
#include "stats/result_figure.h"

namespace {

constexpr int kSets = 26, kValues = 200;

// Set i: a deterministic spread of values about 20 + i with an SD that grows with i.
std::vector<std::vector<double>> MakeSets() {
  std::vector<std::vector<double>> sets(kSets);
  unsigned state = 12345;
  for (int i = 0; i < kSets; ++i) {
    for (int j = 0; j < kValues; ++j) {
      state = state * 1103515245u + 12345u;
      const double unit = ((state >> 8) & 0xFFFF) / 65536.0 - 0.5;  // -0.5 .. 0.5
      sets[i].push_back(20.0 + i + unit * (2.0 + i * 0.3));
    }
  }
  return sets;
}

const std::vector<std::vector<double>>& Sets() {
  static const auto sets = MakeSets();
  return sets;
}

stats::Groups Spans() { return stats::Groups(Sets().begin(), Sets().end()); }

void AnovaTable(benchmark::State& state) {
  const stats::Groups groups = Spans();
  for (auto _ : state) {
    const stats::AnovaTable table = stats::compute_anova(groups);
    benchmark::DoNotOptimize(table.f);
  }
}

void WholeExactBlock(benchmark::State& state) {
  const stats::Groups groups = Spans();
  std::vector<char> letters;
  for (int i = 0; i < kSets; ++i) letters.push_back(static_cast<char>('A' + i));
  const stats::AnovaTable table = stats::compute_anova(groups);
  for (auto _ : state) {
    stats::Figures f = stats::exact_anova_figures(stats::exact_anova(table), table);
    stats::append(f, stats::anova_check_figures(groups, letters));
    if (f.size() != 2 + 5 + 4 * 325) state.SkipWithError("not every pair was compared");
    const std::string lines = stats::exact_lines(f);
    benchmark::DoNotOptimize(lines.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* table = "ANOVA table, 26 sets of 200";
  const char* block = "whole --exact block, 26 sets of 200 (325 pairs)";
  benchmark::RegisterBenchmark(table, AnovaTable)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(block, WholeExactBlock)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.ms.size() != 2) return 1;
  std::printf("%-56s %10.3f ms\n%-56s %10.3f ms\nratio of the exact block to the table: %.0f\n",
              table, reporter.ms[table], block, reporter.ms[block],
              reporter.ms[block] / reporter.ms[table]);
  return 0;
}
