// Prediction from a regression's line, the run: the reply lines of a mode taken as the
// dialogue takes them, each giving a given value and its prediction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/prediction_choices.h"
#include "stats/prediction_math.h"
#include "stats/procedure_outcome.h"
#include "stats/linear_regression_fit.h"

namespace stats {

// The replies a line field takes: 25 characters.
constexpr int kPredictionReplyLength = 25;

// One prediction: the given value after op and cst, and the value predicted from it
// (empty for X from a flat line; not finite beyond single range).
struct PredictionRow {
  std::string reply;  // the reply it came from (individual modes), as the field took it
  float given = 0.0f;
  std::optional<float> predicted;
};

struct PredictionRun {
  PredictMode mode = PredictMode::kYGivenXIndividual;
  RangeReply range;  // range modes: the accepted range, cst as typed
  std::vector<PredictionRow> rows;
};

// The individual modes one reply at a time, for the dialogue that shows each row as it is
// typed and for the run over all replies. op, cst and the value carry over from one reply
// to the next, as the replies' parsing says.
class IndividualPrediction {
 public:
  IndividualPrediction(PredictMode mode, const RegressionFit& fit) : mode_(mode), fit_(fit) {}
  // Takes a reply; on kAccepted fills row.
  EntryOutcome take(const std::string& reply, PredictionRow& row);

 private:
  PredictMode mode_;
  RegressionFit fit_;
  Adjustment adj_;
  float value_ = 0.0f;
};

// The rows of an accepted range.
std::vector<PredictionRow> range_rows(PredictMode mode, const RegressionFit& fit,
                                      const RangeReply& range);

// The words the window shows for a refused range line (nothing for kAccepted), naming
// the item (prediction_math.h's RangeReply::bad_item) that is out of range or no number.
std::string range_refusal_words(RangeCheck check, int bad_item = 0);

// The words, after the bell, for an individual reply that is asked again because of its
// number or its length (kOutOfRange, kNotANumber, kTooLong); "" for the other outcomes.
const char* entry_refusal_words(EntryOutcome outcome);

// Refused when the fit has no line, and in a range mode when no reply is accepted (with
// the last refused line's words). An individual mode ends at its first reply without a
// number, or where the replies end.
RunOutcome<PredictionRun> run_prediction(const RegressionFit& fit,
                                         const PredictionChoices& choices);

}  // namespace stats
