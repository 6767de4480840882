// The Mann-Whitney U-test, the run: both sets ranked together, U and U', and the verdict
// from the U table (a larger set of 9 to 20 values) or the normal approximation (above 20).
#pragma once

#include <optional>
#include <string>

#include "stats/critical_values.h"
#include "stats/mann_whitney_choices.h"
#include "stats/procedure_outcome.h"
#include "stats/mann_whitney_math.h"
#include "workspace/workspace.h"

namespace stats {

struct MannWhitneyRun {
  int smaller = 0, larger = 1;  // set indices
  URanking ranking;
  bool normal = false;  // the normal approximation (larger set above 20)
  // Table case.
  ULevel level;
  // Normal case.
  float z = 0.0f;
  std::optional<float> area;  // empty when the table could not be read
  bool significant = false;
};

// Why the chosen sets cannot be tested, in the window's words; ask_again when the
// dialogue asks for both sets again (the larger set came first) rather than ending.
struct MannWhitneyRefusal {
  std::string words;
  bool ask_again = false;
};

// The refusal words when the workspace has fewer than two sets, else empty; the dialogue
// shows them before it asks anything.
std::optional<std::string> mann_whitney_set_count_refusal(const workspace::Workspace& ws);
// The checks of the chosen sets, in the dialogue's order: the larger set of fewer than 9
// values, the larger set first, a smaller set without values.
std::optional<MannWhitneyRefusal> mann_whitney_refusal(const workspace::Workspace& ws,
                                                       const MannWhitneyChoices& choices);

// Refused as the two checks above say (and for a set that is not active). A table file
// that cannot be read is a notice: the level or the area is then unavailable.
RunOutcome<MannWhitneyRun> run_mann_whitney(const workspace::Workspace& ws,
                                            const MannWhitneyChoices& choices);

}  // namespace stats
