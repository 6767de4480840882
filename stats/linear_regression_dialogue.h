// Linear regression and correlation: main-menu item L. Fits y = a + bx to an X and a Y
// data set, logs and shows r, t, a, b and their standard deviations, then offers
// prediction from the line and the export for the charting program, in one window.
#pragma once

#include "stats/graphics_export_choices.h"
#include "stats/linear_regression_choices.h"
#include "stats/prediction_choices.h"
#include "stats/procedure_outcome.h"

namespace stats {

// What the dialogue tells its caller, phase by phase: the fit once its block is in the
// log, then each prediction run and the export, once done. Empty hooks are not called.
struct LinearRegressionHooks {
  Completed<LinearRegressionChoices> fitted;
  Completed<PredictionChoices> predicted;
  Completed<GraphicsExportChoices> exported;
};

// Runs the whole procedure in its own window: set and weighting choice, the fit, the
// results log block and the screen block, prediction and export. Returns with the window
// closed on every path; Esc at any chooser or at the weighting menu leaves at once with
// nothing logged.
void linear_regression_dialogue(const LinearRegressionHooks& hooks);
// The same with nothing to tell (the main menu's table takes it as a plain function).
void linear_regression_dialogue();

}  // namespace stats
