// The export for the charting program, the dialogue: after a regression's results (and
// any prediction), the question whether to save and the file name.
#pragma once

#include "stats/graphics_export_choices.h"
#include "stats/procedure_outcome.h"
#include "stats/linear_regression_fit.h"

namespace stats {

// Asks in the open regression window whether to save, then for a file name, and writes
// the file: one that cannot be created or written is reported with the bell and a key
// wait, and any earlier file of that name is kept. Leaves the window open; the caller
// closes it. completed is called with the name once the file is written.
void graphics_export_dialogue(const RegressionFit& fit,
                              const Completed<GraphicsExportChoices>& completed);

}  // namespace stats
