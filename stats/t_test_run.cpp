/*
 * Refuses first, computes second and looks up the level last. A refusal comes back without a
 * result, while trouble in the lookup still lets t through, with a notice beside it.
 */
#include "stats/t_test_run.h"

#include "stats/critical_values.h"
#include "stats/set_check.h"
#include "workspace/procedure_kit.h"

namespace stats {

std::optional<std::string> t_test_refusal(const workspace::Workspace& ws) {
  if (ws.set_count < 2) return "\aYou do not have 2 data sets!\n\n";
  return std::nullopt;
}

RunOutcome<TTestRun> run_t_test(const workspace::Workspace& ws, const TTestChoices& choices) {
  RunOutcome<TTestRun> outcome;
  if (refused(t_test_refusal(ws), outcome)) return outcome;
  if (inactive_sets(ws, {choices.first, choices.second}, outcome.refusal)) return outcome;
  const workspace::DataSet& set1 = ws.sets[choices.first];
  const workspace::DataSet& set2 = ws.sets[choices.second];
  TTestRun run{choices.first, choices.second,
               compute_t_test(set1.set_values, set1.value_count, set2.set_values,
                              set2.value_count),
               std::nullopt};
  // Stands ahead of the lookup so that what the lookup reports is caught and can be taken as
  // notices; opened later, it would miss those words.
  workspace::RefusalCapture capture;
  if (run.t.undefined == TUndefined::kNone) {
    run.p = lookup_t_level(static_cast<double>(run.t.t), run.t.df);
  }
  outcome.notices = capture.take();
  outcome.result = run;
  return outcome;
}

}  // namespace stats
