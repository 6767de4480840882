// Main-menu item M: the Mann-Whitney U-test, a rank test for two independent samples.
#pragma once

#include "stats/mann_whitney_choices.h"
#include "stats/procedure_outcome.h"

namespace stats {

// Runs the procedure in its own window: asks for the smaller and the larger set (again
// when the first is the larger), ranks both together, writes counts, mean ranks,
// medians, U and U' with the verdict (the U table for a larger set of 9 to 20 values,
// the normal approximation above 20) to the results log and shows them. A larger set of
// fewer than 9 values, or a smaller set with none, ends the test with a message; Esc at
// a prompt closes the window without a log entry. completed is called with the choices
// once the block is in the log.
void mann_whitney_dialogue(const Completed<MannWhitneyChoices>& completed);
// The same with nothing to tell (the main menu's table takes it as a plain function).
void mann_whitney_dialogue();

}  // namespace stats
