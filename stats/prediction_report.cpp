/*
 * Writes a prediction run to the results log, the results file, the report page and, for a range,
 * the window. Logging needs log_prediction_heading, then log_prediction_row for each row, then
 * log_prediction_end, because the three share one pending run: the heading clears it, the rows
 * fill it when a report page is wanted, and the end sends it and clears it again.
 * report_prediction makes those calls for a finished run. given_text and predicted_text format the
 * columns for log and window alike, so both show the same words.
 */
#include "stats/prediction_report.h"

#include <cmath>
#include <cstdio>

#include "stats/figure_rows.h"
#include "stats/linear_regression_report.h"
#include "stats/report_feed.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/report_sink.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

// Shown in place of an X predicted from a line with slope 0 (12 characters, the width of
// the numbers it replaces).
constexpr const char* kFlatLine = "line is flat";

// One prediction as a row of the results file: the value predicted (X or Y) for the given
// one; undefined when the line is flat.
Figure prediction_figure(char given, char predicted, float given_value,
                         const std::optional<float>& value) {
  char statistic[80];
  std::snprintf(statistic, sizeof statistic, "predicted %c at %c = %.7g", predicted, given,
                static_cast<double>(given_value));
  // Only an empty value becomes a missing figure; one that is present but not finite still goes to
  // single_figure.
  return value ? single_figure(statistic, *value) : missing_figure(statistic, "the line is flat");
}

Figure row_figure(PredictMode mode, const PredictionRow& row) {
  return prediction_figure(given_letter(mode), predicted_letter(mode), row.given, row.predicted);
}

void write_row_figure(const RegressionFit& fit, PredictMode mode, const PredictionRow& row) {
  write_figure_rows("prediction", set_letters({fit.x_set, fit.y_set}), {row_figure(mode, row)});
}

// The rows of the mode run in progress, for its section of the report page once it ends.
struct PendingRun {
  PredictMode mode = PredictMode::kYGivenXIndividual;
  // Set with the first stored row, so it stays false when no row was made or no page is wanted.
  bool has_fit = false;
  RegressionFit fit;
  std::vector<PredictionRow> rows;
};
// One object for the whole program, made at the first call. Two runs must not interleave their
// heading, row and end calls, or the second heading would drop the first run's rows.
PendingRun& pending() {
  static PendingRun run;
  return run;
}

// Places the pair by axis and not by role: with X predicted as 3 from Y = 7 the point is x = 3, y
// = 7. A flat line has no X, so 0 fills the place and defined is false to mark it as no real
// point.
workspace::ReportPrediction page_prediction(PredictMode mode, const PredictionRow& row) {
  workspace::ReportPrediction p;
  p.x_predicted = predicts_x(mode);
  p.defined = row.predicted && std::isfinite(*row.predicted) && std::isfinite(row.given);
  const double given = row.given, predicted = row.predicted ? *row.predicted : 0.0;
  p.x = p.x_predicted ? predicted : given;
  p.y = p.x_predicted ? given : predicted;
  return p;
}

// The page's section of a mode run: the regression's chart again with every predicted
// value marked, and a row of the table for each.
void send_predictions(const PendingRun& run) {
  if (!run.has_fit || run.rows.empty()) return;
  workspace::ReportRecord r;
  // A regression already on the page lends its sets and fit. Otherwise the sets are built again
  // from the workspace, and the fit gets only a, b and the words in band_why.
  if (const workspace::ReportRecord* fitted = regression_page_of(run.fit)) {
    r.sets = fitted->sets;
    r.fit = fitted->fit;
  } else {
    const workspace::Workspace& ws = workspace::TheWorkspace();
    r.sets = {report_set(ws, run.fit.x_set, false, run.fit.n),
              report_set(ws, run.fit.y_set, false, run.fit.n)};
    r.fit.a = run.fit.a;
    r.fit.b = run.fit.b;
    r.fit.band_why = "its regression was not on this page";
  }
  r.procedure = std::string("Prediction of ") + predicted_letter(run.mode) + " from " +
                given_letter(run.mode) + (is_range_mode(run.mode) ? " over a range" : "");
  r.chart = workspace::ReportChart::kScatter;
  // The line the values were predicted from.
  r.sentence = {apa_statistic("a", run.fit.a), apa_statistic("b", run.fit.b)};
  Figures figures;
  for (const PredictionRow& row : run.rows) {
    r.predictions.push_back(page_prediction(run.mode, row));
    figures.push_back(row_figure(run.mode, row));
  }
  send_report(std::move(r), figures, {});
}

}  // namespace

std::string given_text(float g) {
  char text[32];
  if (std::isfinite(g)) {
    std::snprintf(text, sizeof text, "%12.4g", static_cast<double>(g));
  } else {
    std::snprintf(text, sizeof text, "%12s", kUndefinedWord);
  }
  return text;
}

std::string predicted_text(float g, const std::optional<float>& value) {
  // Tested before the flat line: a given value that overflowed has no usable prediction whatever
  // the slope, and with slope 0 an X prediction is empty too, which would otherwise read as a flat
  // line.
  if (!std::isfinite(g) || (value && !std::isfinite(*value))) return kUndefinedOverflow;
  if (!value) return kFlatLine;
  char text[32];
  std::snprintf(text, sizeof text, "%12.4g", static_cast<double>(*value));
  return text;
}

void log_prediction_heading(PredictMode mode, const RangeReply& range) {
  pending() = {};
  pending().mode = mode;
  const char given = given_letter(mode);
  const char predicted = predicted_letter(mode);
  if (is_range_mode(mode)) {
    workspace::log_printf("\n Predicted %c Values Over a Range of %c values", predicted, given);
    workspace::log_printf("\n Parameters: beg: %.3g, end: %.3g, inc: %.3g", range.beg,
                          range.end, range.inc);
    // The constant is logged as typed: dividing by 4 shows (X / 4), not the 0.25 the arithmetic
    // multiplies by.
    workspace::log_printf("\n constant applied to %c: (%c %c %.3g)", given, given, range.op,
                          range.cst);
    workspace::log_printf("\n\n       Given %c value     Predicted %c value\n", given, predicted);
    workspace::log_printf("       -------------     -----------------");
  } else {
    workspace::log_printf("\n\n Predicted Values for %c, Given a Value of %c", predicted, given);
    workspace::log_printf("\n\n        Input String        %c value        Predicted %c value\n",
                          given, predicted);
    workspace::log_printf("      ---------------     -----------      -----------------");
  }
}

void log_prediction_row(const RegressionFit& fit, PredictMode mode, int count,
                        const PredictionRow& row) {
  const std::string given_column = given_text(row.given);
  const std::string predicted_column = predicted_text(row.given, row.predicted);
  if (is_range_mode(mode)) {
    kToLog.same("\n %3d) %s        %s", count, given_column.c_str(), predicted_column.c_str());
  } else {
    // The 15 in the reply column is a least width: a reply may run to 25 characters, and a longer
    // one pushes the columns after it to the right.
    workspace::log_printf("\n %3d) %15s   %s        %s", count, row.reply.c_str(),
                          given_column.c_str(), predicted_column.c_str());
  }
  write_row_figure(fit, mode, row);
  if (workspace::report_wanted()) {
    pending().has_fit = true;
    pending().fit = fit;
    pending().rows.push_back(row);
  }
}

void log_prediction_end() {
  workspace::log_printf("\n\n");
  send_predictions(pending());
  pending() = {};
}

void report_prediction(const RegressionFit& fit, const PredictionRun& run) {
  log_prediction_heading(run.mode, run.range);
  int count = 0;
  for (const PredictionRow& row : run.rows) log_prediction_row(fit, run.mode, ++count, row);
  log_prediction_end();
}

// Writes to the window alone; the same run reaches the log through report_prediction.
void show_prediction_range(const PredictionRun& run) {
  ui::PrintFormatted("\n          %c value       Predicted %c value\n\n", given_letter(run.mode),
                     predicted_letter(run.mode));
  int count = 0;
  for (const PredictionRow& row : run.rows) {
    kToScreen.same("\n %3d) %s        %s", ++count, given_text(row.given).c_str(),
                   predicted_text(row.given, row.predicted).c_str());
  }
  ui::PrintFormatted("\n\n\n");
}

}  // namespace stats
