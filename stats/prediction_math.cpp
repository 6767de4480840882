/*
 * Turns typed reply lines into checked numbers and computes predictions from the line y = a + b *
 * x. A reply is scanned into a copy, checked for values that are not finite, and only then merged
 * into the caller's state, which carries op and cst from one line to the next. adjusted_constant
 * turns subtraction and division into addition and multiplication, so adjust_given needs just two
 * cases, and its result is the g that predict_value takes.
 */
#include "stats/prediction_math.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "stats/single_precision.h"
#include "workspace/plus_zero.h"

namespace stats {
namespace {

// The first real item sscanf assigned that is not finite in single precision (a number
// beyond its range, "inf" or "nan"): its 1-based position in the format and whether it is
// a NaN; position 0 when there is none. reals holds the real items as (position, value).
struct NonFinite {
  int position = 0;
  bool nan = false;
};
// items is what sscanf returned, so a position above it was not assigned and is skipped. Positions
// count every conversion, %c included, which is why the constant is 5 in a range line and 3 in an
// individual one.
NonFinite first_non_finite(int items, std::initializer_list<std::pair<int, float>> reals) {
  for (const auto& [position, value] : reals) {
    if (items >= position && !std::isfinite(value)) return {position, std::isnan(value)};
  }
  return {};
}

}  // namespace

bool is_range_mode(PredictMode mode) {
  return mode == PredictMode::kYGivenXRange || mode == PredictMode::kXGivenYRange;
}

bool predicts_x(PredictMode mode) {
  return mode == PredictMode::kXGivenYIndividual || mode == PredictMode::kXGivenYRange;
}

char given_letter(PredictMode mode) { return predicts_x(mode) ? 'Y' : 'X'; }
char predicted_letter(PredictMode mode) { return predicts_x(mode) ? 'X' : 'Y'; }

bool is_operator(char op) { return op == '+' || op == '-' || op == '*' || op == '/'; }

RangeCheck take_range_line(const char* line, RangeReply& reply) {
  RangeReply got = reply;
  const int items =
      std::sscanf(line, "%f,%f,%f,%c%f", &got.beg, &got.end, &got.inc, &got.op, &got.cst);
  const NonFinite bad =
      first_non_finite(items, {{1, got.beg}, {2, got.end}, {3, got.inc}, {5, got.cst}});
  if (bad.position != 0) {
    reply.bad_item = bad.position;
    return bad.nan ? RangeCheck::kNotANumber : RangeCheck::kOutOfRange;
  }
  // Only the items the line gave replace the earlier ones.
  if (items >= 1) reply.beg = got.beg;
  if (items >= 2) reply.end = got.end;
  if (items >= 3) reply.inc = got.inc;
  if (items >= 4) reply.op = got.op;
  if (items >= 5) reply.cst = got.cst;
  if (items < 3) return RangeCheck::kTooFewItems;
  // This test comes before the order of the bounds: 5,5,1 is refused here because 1 > 0, while
  // 10,1,2 passes (2 <= 9) and is refused by the next test.
  if (reply.inc > std::fabs(reply.end - reply.beg)) return RangeCheck::kIncTooLarge;
  if (reply.beg >= reply.end || reply.inc <= 0.0f) return RangeCheck::kBegNotBelowEnd;
  if (!is_operator(reply.op)) {
    reply.op = '+';
    reply.cst = 0.0f;
    return RangeCheck::kBadOperator;
  }
  if ((reply.op == '*' || reply.op == '/') && reply.cst == 0.0f) {
    reply.op = '+';
    return RangeCheck::kZeroConstant;
  }
  // One row more than allowed is asked for, so that 10000 values pass and a 10001st shows the
  // range is too long without building all of it.
  bool stalled = false;
  std::vector<float> values =
      range_values(reply.beg, reply.end, reply.inc, kMaxRangeRows + 1, &stalled);
  if (stalled) return RangeCheck::kNeverEnds;
  if (values.size() > static_cast<std::size_t>(kMaxRangeRows)) return RangeCheck::kTooManyRows;
  return RangeCheck::kAccepted;
}

std::vector<float> range_values(float beg, float end, float inc, int limit, bool* stalled) {
  std::vector<float> values;
  if (stalled) *stalled = false;
  for (float v = beg; v <= end && static_cast<int>(values.size()) < limit;) {
    values.push_back(v);
    float next = v + inc;
    // At 16777216 a single-precision step of 1 rounds back to 16777216, so without this test the
    // loop would add the same value until limit.
    if (next == v) {
      if (stalled) *stalled = true;
      break;
    }
    v = next;
  }
  return values;
}

float adjusted_constant(char op, float cst) {
  if (op == '-') return -cst;
  if (op == '/') return to_single(1.0 / cst);
  return cst;
}

float adjust_given(float value, const Adjustment& adj) {
  if (adj.op == '*' || adj.op == '/') return workspace::plus_zero(value * adj.cst);
  return workspace::plus_zero(value + adj.cst);
}

EntryOutcome take_individual_line(const char* line, float& value, Adjustment& adj) {
  float got_value = value;
  Adjustment got = adj;
  const int items = std::sscanf(line, "%f,%c%f", &got_value, &got.op, &got.cst);
  const NonFinite bad = first_non_finite(items, {{1, got_value}, {3, got.cst}});
  if (bad.position != 0) return bad.nan ? EntryOutcome::kNotANumber : EntryOutcome::kOutOfRange;
  if (items >= 1) value = got_value;
  if (items >= 2) adj.op = got.op;
  if (items >= 3) adj.cst = got.cst;
  if (items < 1) return EntryOutcome::kQuit;
  if (!is_operator(adj.op) || ((adj.op == '*' || adj.op == '/') && adj.cst == 0.0f)) {
    adj.op = '+';
    adj.cst = 0.0f;
    return EntryOutcome::kRejected;
  }
  // Runs only when the line gave an operator, since a kept constant is already adjusted: after
  // 8,/4 stores 0.25, the reply 12 gives 12 * 0.25 = 3.
  if (items >= 2) adj.cst = adjusted_constant(adj.op, adj.cst);
  return EntryOutcome::kAccepted;
}

std::optional<float> predict_value(PredictMode mode, const RegressionFit& fit, float g) {
  if (!predicts_x(mode)) return workspace::plus_zero(to_single(g * fit.b + fit.a));
  // Tested before the division below; with a = 1 and b = 2, a given Y of 7 gives X = 3.
  if (fit.b == 0.0) return std::nullopt;
  return workspace::plus_zero(to_single((g - fit.a) / fit.b));
}

}  // namespace stats
