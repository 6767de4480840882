// Main-menu item T: two-sample t-test for independent samples with pooled variance.
#pragma once

#include "stats/procedure_outcome.h"
#include "stats/t_test_choices.h"

namespace stats {

// Needs two active sets (says so with the bell otherwise); with exactly two it takes A
// and B, else it asks for both (the same set may be chosen twice; Esc closes the window
// with nothing logged). Writes the table of both sets, t, df and the significance level
// from the critical-value table to the results log and then into its window, and waits
// for a key. What cannot be computed (a set of fewer than two values, no spread at all)
// is said in plain words in both outputs, as is a table that could not be consulted.
// completed is called with the choices once the block is in the log.
void t_test_dialogue(const Completed<TTestChoices>& completed);
// The same with nothing to tell (the main menu's table takes it as a plain function).
void t_test_dialogue();

}  // namespace stats
