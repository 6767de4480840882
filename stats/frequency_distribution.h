// Main-menu item F: the frequency distribution of one data set in up to 20 bins, with a
// bar chart scaled to 40 characters.
#pragma once

namespace stats {

// Runs the procedure in its own window: asks for the set, the bin count and the limits,
// writes the table to the results log and shows it. Does nothing when no set is active;
// Esc at the set chooser or a bin count of 0 or less closes the window without a log entry.
void frequency_distribution();

}  // namespace stats
