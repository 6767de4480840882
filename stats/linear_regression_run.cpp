/*
 * Checks the chosen sets, fits the line to their pairs, then looks up the level of its t. Each
 * refusal function returns words or nothing, and run_linear_regression applies them all before it
 * reads any values, so it does not rely on a dialogue having asked. A refusal returns before a
 * result is set; a lookup that finds no level still gives a result, with p marked unavailable.
 */
#include "stats/linear_regression_run.h"

#include "stats/critical_values.h"
#include "stats/linear_regression_math.h"
#include "stats/set_check.h"
#include "workspace/procedure_kit.h"

namespace stats {
namespace {

// Compares t with the table when there is a row for df.
void look_up_p(RegressionFit& fit) {
  // When no lookup is needed, p and its flag stay as fit_line left them.
  if (!needs_t_lookup(fit)) return;
  std::optional<float> p = lookup_t_level(fit.t, fit.df);
  if (p) {
    fit.p = *p;
  } else {
    fit.p_available = false;
  }
}

}  // namespace

std::optional<std::string> linear_regression_refusal(const workspace::Workspace& ws) {
  if (ws.set_count < 2) return "\n\a You do not have 2 data sets!\n\n";
  return std::nullopt;
}

int regression_pair_count(const workspace::Workspace& ws, int x_set, int y_set) {
  const int nx = ws.sets[x_set].value_count, ny = ws.sets[y_set].value_count;
  return nx < ny ? nx : ny;
}

std::optional<std::string> sd_set_refusal(const workspace::Workspace& ws,
                                          const LinearRegressionChoices& choices) {
  if (choices.weighting != Weighting::kInstrumental) return std::nullopt;
  // With 12 X and 10 Y values there are 10 pairs, so this set must hold exactly 10; 12 is refused
  // as well.
  if (ws.sets[choices.sd_set].value_count ==
      regression_pair_count(ws, choices.x_set, choices.y_set)) {
    return std::nullopt;
  }
  return "\n\n Number of Y's and Std. Dev's NOT equal!!...try again: \a\a";
}

RunOutcome<LinearRegressionRun> run_linear_regression(const workspace::Workspace& ws,
                                                      const LinearRegressionChoices& choices) {
  RunOutcome<LinearRegressionRun> outcome;
  if (refused(linear_regression_refusal(ws), outcome)) return outcome;
  if (inactive_sets(ws, {choices.x_set, choices.y_set}, outcome.refusal)) return outcome;
  const bool instrumental = choices.weighting == Weighting::kInstrumental;
  // sd_set counts only under instrumental weighting, and has to pass here before sd_set_refusal
  // reads its size.
  if (instrumental && inactive_sets(ws, {choices.sd_set}, outcome.refusal)) return outcome;
  if (refused(sd_set_refusal(ws, choices), outcome)) return outcome;

  LinearRegressionRun run;
  run.sd_set = instrumental ? choices.sd_set : -1;
  RegressionFit& fit = run.fit;
  fit.x_set = static_cast<std::int16_t>(choices.x_set);
  fit.y_set = static_cast<std::int16_t>(choices.y_set);
  fit.weighting = choices.weighting;
  const double* sd = instrumental ? ws.sets[choices.sd_set].set_values : nullptr;
  fit_line(fit, ws.sets[fit.x_set].set_values, ws.sets[fit.y_set].set_values, sd,
           regression_pair_count(ws, choices.x_set, choices.y_set));
  // Must be in place before the lookup, so that a refusal raised there ends up in the notices.
  workspace::RefusalCapture capture;
  look_up_p(fit);
  outcome.notices = capture.take();
  outcome.result = run;
  return outcome;
}

}  // namespace stats
