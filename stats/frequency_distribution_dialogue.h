// Main-menu item F: the frequency distribution of one data set in up to 20 bins, with a
// bar chart scaled to 40 characters.
#pragma once

#include "stats/frequency_distribution_choices.h"
#include "stats/procedure_outcome.h"

namespace stats {

// Runs the procedure in its own window: asks for the set, the bin count and the limits,
// writes the table to the results log and shows it. Does nothing when no set is active;
// Esc at the set chooser or a bin count of 0 or less closes the window without a log entry.
// completed is called with the choices once the table is in the log.
void frequency_distribution_dialogue(const Completed<FrequencyDistributionChoices>& completed);
// The same with nothing to tell (the main menu's table takes it as a plain function).
void frequency_distribution_dialogue();

}  // namespace stats
