// The t-test, the run: the two sets' moments, t and its df, and the significance level
// from the critical-value table.
#pragma once

#include <optional>
#include <string>

#include "stats/procedure_outcome.h"
#include "stats/t_test_choices.h"
#include "stats/t_test_math.h"
#include "workspace/workspace.h"

namespace stats {

struct TTestRun {
  int first = 0, second = 1;
  TTestResult t;
  std::optional<float> p;  // the table's level; empty when t is undefined or the table unread
};

// The refusal words when the workspace has fewer than two sets, else empty; the dialogue
// shows them before it asks anything.
std::optional<std::string> t_test_refusal(const workspace::Workspace& ws);

// Refused for fewer than two sets or a set that is not active. A table file that cannot be
// read is a notice: p is then empty.
RunOutcome<TTestRun> run_t_test(const workspace::Workspace& ws, const TTestChoices& choices);

}  // namespace stats
