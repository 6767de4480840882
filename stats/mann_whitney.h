// Main-menu item M: the Mann-Whitney U-test, a rank test for two independent samples.
#pragma once

namespace stats {

// Runs the procedure in its own window: asks for the smaller and the larger set (again
// when the first is the larger), ranks both together, writes counts, mean ranks,
// medians, U and U' with the verdict (the U table for a larger set of 9 to 20 values,
// the normal approximation above 20) to the results log and shows them. A larger set of
// fewer than 9 values, or a smaller set with none, ends the test with a message; Esc at
// a prompt closes the window without a log entry.
void mann_whitney_test();

}  // namespace stats
