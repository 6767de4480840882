// Prediction from a regression's line, the report: a mode run's heading, rows and end in
// the results log, each row also as a row of the results file (--results), and the range
// block in the window. The individual modes' dialogue writes its rows one by one as they
// are typed, through the same calls.
#pragma once

#include <optional>
#include <string>

#include "stats/prediction_run.h"
#include "stats/linear_regression_fit.h"

namespace stats {

// The whole run in the log and the results file. Needs no window and no terminal.
void report_prediction(const RegressionFit& fit, const PredictionRun& run);

// The pieces report_prediction writes, in its order: the heading (a range's with its
// parameters), each row (count from 1), the end.
void log_prediction_heading(PredictMode mode, const RangeReply& range);
void log_prediction_row(const RegressionFit& fit, PredictMode mode, int count,
                        const PredictionRow& row);
void log_prediction_end();

// A range run in the open window: its heading, the rows and the end.
void show_prediction_range(const PredictionRun& run);

// The given column: "%12.4g", or "undefined" when op and cst took the value beyond single
// range.
std::string given_text(float g);
// The predicted column: "%12.4g", "line is flat", or the words for a value beyond single
// range.
std::string predicted_text(float g, const std::optional<float>& value);

}  // namespace stats
