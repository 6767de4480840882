/*
 * Checks the chosen sets, ranks them together and reaches a verdict from the U table or the normal
 * approximation. The set count is checked first, before the chosen sets are looked at; a refusal
 * returns early with its words and no result.
 */
#include "stats/mann_whitney_run.h"

#include <span>

#include "stats/set_check.h"
#include "workspace/procedure_kit.h"

namespace stats {
namespace {

constexpr int kSmallestLargerSet = 9;
constexpr int kLargestTabulated = 20;

// A view into the workspace's own array, not a copy.
std::span<const double> values_of(const workspace::DataSet& s) {
  return {s.set_values, static_cast<std::size_t>(s.value_count)};
}

}  // namespace

std::optional<std::string> mann_whitney_set_count_refusal(const workspace::Workspace& ws) {
  if (ws.set_count < 2) return "\a You must have two data sets!\n\n";
  return std::nullopt;
}

std::optional<MannWhitneyRefusal> mann_whitney_refusal(const workspace::Workspace& ws,
                                                       const MannWhitneyChoices& choices) {
  const int n1 = ws.sets[choices.smaller].value_count, n2 = ws.sets[choices.larger].value_count;
  // The size check precedes the order check: sets of 12 and 5 values are refused as too small, not
  // sent back to be swapped.
  if (n2 < kSmallestLargerSet) {
    return MannWhitneyRefusal{
        "\n\n\a Sorry. You cannot use this test...Set size is too small!\n\n", false};
  }
  if (n1 > n2) return MannWhitneyRefusal{"\n\n\a Enter SMALLER set FIRST!\n\n", true};
  // Mean rank, median and the U table all need values in the smaller set.
  if (n1 == 0) {
    return MannWhitneyRefusal{
        "\n\n\a Sorry. You cannot use this test...the SMALLER set has no values!\n\n", false};
  }
  return std::nullopt;
}

RunOutcome<MannWhitneyRun> run_mann_whitney(const workspace::Workspace& ws,
                                            const MannWhitneyChoices& choices) {
  RunOutcome<MannWhitneyRun> outcome;
  if (refused(mann_whitney_set_count_refusal(ws), outcome)) return outcome;
  if (inactive_sets(ws, {choices.smaller, choices.larger}, outcome.refusal)) return outcome;
  if (std::optional<MannWhitneyRefusal> refusal = mann_whitney_refusal(ws, choices)) {
    outcome.refusal = refusal->words;
    return outcome;
  }

  // Ranks, U and the verdict.
  MannWhitneyRun r;
  r.smaller = choices.smaller;
  r.larger = choices.larger;
  r.ranking = rank_two_samples(values_of(ws.sets[r.smaller]), values_of(ws.sets[r.larger]));
  const URanking& k = r.ranking;
  // A larger set of 20 still uses the table; 21 goes to the normal approximation.
  r.normal = k.n2 > kLargestTabulated;
  // Must stand before the lookups, so that their message about an unreadable table becomes a
  // notice instead of stopping the run.
  workspace::RefusalCapture capture;
  if (r.normal) {
    r.z = normal_z(k.u, k.n1, k.n2);
    r.area = lookup_normal_area(r.z);
    r.significant = z_significant(r.z);
  } else {
    r.level = lookup_u_level(u_min(k.u, k.u_prime), k.n1, k.n2);
  }
  outcome.notices = capture.take();
  outcome.result = r;
  return outcome;
}

}  // namespace stats
