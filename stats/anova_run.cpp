/*
 * Checks the choices, computes the table from the workspace's values and looks up the level of F.
 * A failed check returns early with a refusal and no result.
 */
#include "stats/anova_run.h"

#include <span>

#include "stats/critical_values.h"
#include "stats/set_check.h"
#include "workspace/procedure_kit.h"

namespace stats {

std::optional<std::string> anova_refusal(const workspace::Workspace& ws) {
  if (ws.set_count < 2) return " \aYou must have a minimum of 2 groups!\n\n";
  return std::nullopt;
}

RunOutcome<AnovaRun> run_anova(const workspace::Workspace& ws, const AnovaChoices& choices) {
  RunOutcome<AnovaRun> outcome;
  if (refused(anova_refusal(ws), outcome)) return outcome;
  if (choices.sets.size() < 2 || choices.sets.size() > workspace::kMaxSets) {
    outcome.refusal = "The number of groups must be 2 to 26.\n";
    return outcome;
  }
  for (int set : choices.sets) {
    if (inactive_sets(ws, {set}, outcome.refusal)) return outcome;
  }
  AnovaRun run;
  run.sets = choices.sets;
  std::vector<std::span<const double>> values;
  for (int index : run.sets) {
    const workspace::DataSet& set = ws.sets[index];
    // A view of the workspace's own values, not a copy; the table is computed before anything
    // could change them.
    values.emplace_back(set.set_values, static_cast<std::size_t>(set.value_count));
  }
  run.table = compute_anova(values);
  // Must exist before the look-up, so that what the look-up reports can be taken as notices below.
  workspace::RefusalCapture capture;
  // For any other problem f is only a placeholder 0, so it is not looked up and p stays empty.
  if (run.table.problem == AnovaProblem::kNone) {
    run.p = lookup_f_level(run.table.f, run.table.df1, run.table.df2);
  }
  outcome.notices = capture.take();
  outcome.result = std::move(run);
  return outcome;
}

}  // namespace stats
