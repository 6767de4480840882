// Main-menu item S: mean, standard deviation, standard error of the mean and coefficient
// of variation of one data set.
#pragma once

#include "stats/procedure_outcome.h"
#include "stats/summary_statistics_choices.h"

namespace stats {

// Asks for a set (none asked with one active set; nothing at all with none), writes the
// statistics to the results log and then into its window, and waits for a key. Esc in the
// set chooser closes the window with nothing logged. For a set of fewer than two values
// both outputs say what cannot be computed and why, and show the mean when there is one.
// completed is called with the choices once the block is in the log.
void summary_statistics_dialogue(const Completed<SummaryStatisticsChoices>& completed);
// The same with nothing to tell (the main menu's table takes it as a plain function).
void summary_statistics_dialogue();

}  // namespace stats
