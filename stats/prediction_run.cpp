#include "stats/prediction_run.h"

#include <cstdio>

namespace stats {
namespace {

std::string as_field_takes(const std::string& reply) {
  return reply.substr(0, kPredictionReplyLength);
}

}  // namespace

EntryOutcome IndividualPrediction::take(const std::string& reply, PredictionRow& row) {
  const std::string line = as_field_takes(reply);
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
  const Adjustment adj{range.op, adjusted_constant(range.op, range.cst)};
  for (float v : range_values(range.beg, range.end, range.inc, kMaxRangeRows, nullptr)) {
    PredictionRow row;
    row.given = adjust_given(v, adj);
    row.predicted = predict_value(mode, fit, row.given);
    rows.push_back(row);
  }
  return rows;
}

std::string range_refusal_words(RangeCheck check) {
  switch (check) {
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
    RangeCheck check = RangeCheck::kTooFewItems;
    for (const std::string& reply : choices.replies) {
      check = take_range_line(as_field_takes(reply).c_str(), run.range);
      if (check == RangeCheck::kAccepted) break;
    }
    if (check != RangeCheck::kAccepted) {
      outcome.refusal = range_refusal_words(check);
      return outcome;
    }
    run.rows = range_rows(choices.mode, fit, run.range);
  } else {
    IndividualPrediction individual(choices.mode, fit);
    for (const std::string& reply : choices.replies) {
      PredictionRow row;
      const EntryOutcome taken = individual.take(reply, row);
      if (taken == EntryOutcome::kQuit) break;
      if (taken == EntryOutcome::kAccepted) run.rows.push_back(row);
    }
  }
  outcome.result = std::move(run);
  return outcome;
}

}  // namespace stats
