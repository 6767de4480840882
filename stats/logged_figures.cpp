/*
 * Turns a fitted line, or one prediction from it, into figures for the results file. The
 * regression list has the same eight entries in the same order for every fit: an undefined value
 * keeps its place and carries the reason instead. The correlation and the line are tested
 * separately, so r can be missing while a and b are given. The t, its level and the predictions
 * pass through widened first.
 */
#include "stats/logged_figures.h"

#include <cstdio>
#include <cstdlib>
#include <string>


namespace stats {
namespace {

Figure plain(const char* statistic, double value) { return figure(statistic, "", value); }

// A single-precision figure to the 7 significant digits a float holds, so the results
// file does not show the noise of its widening (0.05, not 0.0500000007).
double widened(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(x));
  return std::strtod(text, nullptr);
}
Figure single(const char* statistic, float value) { return plain(statistic, widened(value)); }

Figure missing(const char* statistic, const char* why) {
  return undefined_figure(statistic, "", why);
}

}  // namespace

Figures logged_regression_figures(const RegressionFit& fit) {
  Figures f;
  f.push_back(plain("N pairs", fit.n));
  const char* r_why = undefined_reason_text(fit.r_undefined);
  if (fit.r_defined()) {
    f.push_back(plain("r", fit.r));
    f.push_back(plain("r^2", fit.r * fit.r));
    Figure t = single("t of r", fit.t);
    t.df = fit.df;
    // Without a table level the t is still given and only its level stays unset.
    if (fit.p_available) t.level = widened(fit.p);
    f.push_back(t);
  } else {
    f.push_back(missing("r", r_why));
    f.push_back(missing("r^2", r_why));
    Figure t = missing("t of r", r_why);
    t.df = fit.df;
    f.push_back(t);
  }
  const char* line_why = undefined_reason_text(fit.line_undefined);
  // The line's reason comes first, since without a line there are no deviations either. With a
  // line but no deviations, a and b are numbers while SDa and SDb carry the reason from
  // sd_undefined.
  const char* sd_why = fit.line_defined() ? undefined_reason_text(fit.sd_undefined) : line_why;
  f.push_back(fit.line_defined() ? plain("a", fit.a) : missing("a", line_why));
  f.push_back(fit.line_defined() && fit.sd_defined() ? plain("SDa", fit.sda)
                                                     : missing("SDa", sd_why));
  f.push_back(fit.line_defined() ? plain("b", fit.b) : missing("b", line_why));
  f.push_back(fit.line_defined() && fit.sd_defined() ? plain("SDb", fit.sdb)
                                                     : missing("SDb", sd_why));
  return f;
}

Figure prediction_figure(char given, char predicted, float given_value,
                         const std::optional<float>& value) {
  char statistic[80];
  // Predicted comes before given in the text: given 'X', predicted 'Y' and 2.5 make "predicted Y
  // at X = 2.5".
  std::snprintf(statistic, sizeof statistic, "predicted %c at %c = %.7g", predicted, given,
                static_cast<double>(given_value));
  return value ? single(statistic, *value) : missing(statistic, "the line is flat");
}

}  // namespace stats
