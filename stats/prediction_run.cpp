/*
 * Runs a prediction mode over a list of replies, and supplies the pieces an interactive caller
 * uses one reply at a time. In a range mode replies are tried in order until one is accepted, and
 * that range gives all the rows; in an individual mode each accepted reply gives one row. Both
 * routes pass a given value through adjust_given and then predict_value. State carried between
 * replies lives in IndividualPrediction or in the RangeReply, so replies must be taken in the
 * order typed.
 */
#include "stats/prediction_run.h"

#include <cstdio>

#include "stats/number_reply_words.h"

namespace stats {
namespace {

// A reply longer than the field is refused, as the window refuses one typed on past it:
// cut, it would be another number.
bool too_long(const std::string& reply) { return reply.size() > kPredictionReplyLength; }

// item is the position in the scan format; position 4 is the operator, which holds no number to
// refuse, so the default stands for 5.
const char* item_name(int item) {
  switch (item) {
    case 1: return "BEG";
    case 2: return "END";
    case 3: return "INC";
    default: return "CST";
  }
}

}  // namespace

EntryOutcome IndividualPrediction::take(const std::string& reply, PredictionRow& row) {
  // Refused before parsing, so value_ and adj_ stay as they were: 25 characters pass, 26 do not.
  if (too_long(reply)) return EntryOutcome::kTooLong;
  const std::string& line = reply;
  const EntryOutcome outcome = take_individual_line(line.c_str(), value_, adj_);
  if (outcome != EntryOutcome::kAccepted) return outcome;
  row.reply = line;
  row.given = adjust_given(value_, adj_);
  row.predicted = predict_value(mode_, fit_, row.given);
  return outcome;
}

std::vector<PredictionRow> range_rows(PredictMode mode, const RegressionFit& fit,
                                      const RangeReply& range) {
  std::vector<PredictionRow> rows;
  // The accepted range holds cst as typed, so it is adjusted here, once for all rows. The bounds
  // apply before the adjustment: 1,3,1,*10 gives 10, 20 and 30.
  const Adjustment adj{range.op, adjusted_constant(range.op, range.cst)};
  for (float v : range_values(range.beg, range.end, range.inc, kMaxRangeRows, nullptr)) {
    PredictionRow row;
    row.given = adjust_given(v, adj);
    row.predicted = predict_value(mode, fit, row.given);
    rows.push_back(row);
  }
  return rows;
}

const char* entry_refusal_words(EntryOutcome outcome) {
  switch (outcome) {
    case EntryOutcome::kOutOfRange: return kOutOfRangeWords;
    case EntryOutcome::kNotANumber: return kNotANumberWords;
    case EntryOutcome::kTooLong: return " That reply is too long.";
    // Accepted, quit and rejected must give no words, since read_entry asks again on any words; a
    // rejected reply only rings the bell.
    default: break;
  }
  return "";
}

std::string range_refusal_words(RangeCheck check, int bad_item) {
  switch (check) {
    case RangeCheck::kTooLong: return " The reply is too long \n\a";
    case RangeCheck::kOutOfRange: return std::string(" ") + item_name(bad_item) + " is out of range \n\a";
    case RangeCheck::kNotANumber: return std::string(" ") + item_name(bad_item) + " is not a number \n\a";
    case RangeCheck::kTooFewItems: return " First three items (beg,end,inc) must be entered \n\a";
    case RangeCheck::kIncTooLarge: return " INC is too large \n\a";
    case RangeCheck::kBegNotBelowEnd: return " BEG must be less than END, INC>0.0 \n\a";
    case RangeCheck::kBadOperator: return "\n OP invalid, must be: +,-,*,/";
    case RangeCheck::kZeroConstant:
      return " CST must be non-zero for multipication or division \n\a";
    case RangeCheck::kNeverEnds: return " INC is too small, the range would never end \n\a";
    case RangeCheck::kTooManyRows: {
      char text[64];
      std::snprintf(text, sizeof text, " Range would give more than %d rows \n\a", kMaxRangeRows);
      return text;
    }
    case RangeCheck::kAccepted: break;
  }
  return "";
}

RunOutcome<PredictionRun> run_prediction(const RegressionFit& fit,
                                         const PredictionChoices& choices) {
  RunOutcome<PredictionRun> outcome;
  if (!fit.line_defined()) {
    outcome.refusal = "There is no line to predict from.\n";
    return outcome;
  }
  PredictionRun run;
  run.mode = choices.mode;
  if (is_range_mode(choices.mode)) {
    // Stands when there are no replies at all, which is then refused as too few items.
    RangeCheck check = RangeCheck::kTooFewItems;
    for (const std::string& reply : choices.replies) {
      check = too_long(reply) ? RangeCheck::kTooLong : take_range_line(reply.c_str(), run.range);
      if (check == RangeCheck::kAccepted) break;
    }
    if (check != RangeCheck::kAccepted) {
      outcome.refusal = range_refusal_words(check, run.range.bad_item);
      return outcome;
    }
    run.rows = range_rows(choices.mode, fit, run.range);
  } else {
    IndividualPrediction individual(choices.mode, fit);
    for (const std::string& reply : choices.replies) {
      PredictionRow row;
      const EntryOutcome taken = individual.take(reply, row);
      if (taken == EntryOutcome::kQuit) break;
      // A refused reply is passed over and the next one taken, much as the dialogue asks again; a
      // run with no rows still counts as a result.
      if (taken == EntryOutcome::kAccepted) run.rows.push_back(row);
    }
  }
  outcome.result = std::move(run);
  return outcome;
}

}  // namespace stats
