// The analysis of variance, the run: the ANOVA table of the groups and the F look-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/anova_choices.h"
#include "stats/anova_math.h"
#include "stats/procedure_outcome.h"
#include "workspace/workspace.h"

namespace stats {

struct AnovaRun {
  std::vector<int> sets;  // one a group, group 1 first
  AnovaTable table;
  std::optional<float> p;  // the table's level; empty when F is undefined or the table unread
};

// The refusal words when the workspace has fewer than two sets, else empty; the dialogue
// shows them before it asks anything.
std::optional<std::string> anova_refusal(const workspace::Workspace& ws);

// Refused for fewer than two sets, a group count outside 2 to 26 or a set that is not
// active. A table file that cannot be read is a notice: p is then empty.
RunOutcome<AnovaRun> run_anova(const workspace::Workspace& ws, const AnovaChoices& choices);

}  // namespace stats
