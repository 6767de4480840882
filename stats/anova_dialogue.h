// Main-menu item A: one-way analysis of variance (an F-test) on 2 to 26 groups, each
// group one data set.
#pragma once

#include "stats/anova_choices.h"
#include "stats/procedure_outcome.h"

namespace stats {

// Runs the procedure in its own window: asks for the number of groups and a set for each
// (all active sets when the number equals their count), writes the ANOVA table with the
// F look-up to the results log and shows it. With fewer than 2 sets it says so; Esc at
// the menu or a set prompt closes the window without a log entry. completed is called
// with the choices once the table is in the log.
void anova_dialogue(const Completed<AnovaChoices>& completed);
// The same with nothing to tell (the main menu's table takes it as a plain function).
void anova_dialogue();

}  // namespace stats
