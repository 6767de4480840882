// Linear regression and correlation, the run: the fit of y = a + bx to the X and Y sets
// under the chosen weighting, and the level of its t from the critical-value table.
#pragma once

#include <optional>
#include <string>

#include "stats/linear_regression_choices.h"
#include "stats/procedure_outcome.h"
#include "stats/linear_regression_fit.h"
#include "workspace/workspace.h"

namespace stats {

struct LinearRegressionRun {
  RegressionFit fit;  // handed on to prediction and the export
  int sd_set = -1;    // the standard deviations under instrumental weighting, else -1
};

// The refusal words when the workspace has fewer than two sets, else empty; the dialogue
// shows them before it asks anything.
std::optional<std::string> linear_regression_refusal(const workspace::Workspace& ws);

// The pairs in use: the smaller of the two sets' counts.
int regression_pair_count(const workspace::Workspace& ws, int x_set, int y_set);

// Under instrumental weighting, the refusal words when the set of standard deviations does
// not hold one value for each pair (the dialogue then asks again), else empty.
std::optional<std::string> sd_set_refusal(const workspace::Workspace& ws,
                                          const LinearRegressionChoices& choices);

// Refused for fewer than two sets, a set that is not active or an SD set of the wrong
// size. A table file that cannot be read is a notice: the fit's p is then unavailable.
RunOutcome<LinearRegressionRun> run_linear_regression(const workspace::Workspace& ws,
                                                      const LinearRegressionChoices& choices);

}  // namespace stats
