// Main-menu item A: one-way analysis of variance (an F-test) on 2 to 26 groups, each
// group one data set.
#pragma once

namespace stats {

// Runs the procedure in its own window: asks for the number of groups and a set for each
// (all active sets when the number equals their count), writes the ANOVA table with the
// F look-up to the results log and shows it. With fewer than 2 sets it says so; Esc at
// the menu or a set prompt closes the window without a log entry.
void analysis_of_variance();

}  // namespace stats
