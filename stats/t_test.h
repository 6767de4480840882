// Main-menu item T: two-sample t-test for independent samples with pooled variance.
#pragma once

namespace stats {

// Needs two active sets (says so with the bell otherwise); with exactly two it takes A
// and B, else it asks for both (the same set may be chosen twice; Esc closes the window
// with nothing logged). Writes the table of both sets, t, df and the significance level
// from the critical-value table to the results log and then into its window, and waits
// for a key. What cannot be computed (a set of fewer than two values, no spread at all)
// is said in plain words in both outputs, as is a table that could not be consulted.
void t_test();

}  // namespace stats
