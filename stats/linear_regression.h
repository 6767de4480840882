// Linear regression and correlation: main-menu item L. Fits y = a + bx to an X and a Y
// data set, logs and shows r, t, a, b and their standard deviations, then offers
// prediction from the line and the export for the charting program, in one window.
#pragma once

namespace stats {

// Runs the whole procedure in its own window: set and weighting choice, the fit, the
// results log block and the screen block, prediction and export. Returns with the window
// closed on every path; Esc at any chooser or at the weighting menu leaves at once with
// nothing logged.
void linear_regression();

}  // namespace stats
