// The arithmetic and the reply parsing of prediction from a fitted line, apart from the
// screen. Given values, constants, range bounds and predictions are single precision.
#pragma once

#include <optional>
#include <vector>

#include "stats/linear_regression_fit.h"

namespace stats {

// The tags of the prediction mode menu.
enum class PredictMode : int {
  kYGivenXIndividual = 1,
  kYGivenXRange = 2,
  kXGivenYIndividual = 3,
  kXGivenYRange = 4,
};

bool is_range_mode(PredictMode mode);
bool predicts_x(PredictMode mode);  // X given Y
char given_letter(PredictMode mode);
char predicted_letter(PredictMode mode);

// The most rows a range may produce.
constexpr int kMaxRangeRows = 10000;

// What a range reply holds. Items a line does not supply keep the values they had.
struct RangeReply {
  float beg = 0.0f, end = 0.0f, inc = 0.0f;
  char op = '+';
  float cst = 0.0f;  // as typed; adjusted only once the range is accepted
  int bad_item = 0;  // after kOutOfRange or kNotANumber: 1 BEG, 2 END, 3 INC, 5 CST
};

enum class RangeCheck {
  kAccepted,
  kTooLong,         // longer than the reply field (a script's line; the window refuses it)
  kOutOfRange,      // an item beyond single precision, or infinite
  kNotANumber,      // an item typed as "nan"
  kTooFewItems,     // fewer than beg, end and inc
  kIncTooLarge,     // inc > |end - beg|
  kBegNotBelowEnd,  // beg >= end or inc <= 0
  kBadOperator,     // op not one of + - * /
  kZeroConstant,    // * or / with a constant of 0
  kNeverEnds,       // inc too small to move the running value before it passes end
  kTooManyRows,     // more than kMaxRangeRows rows
};

// Parses a range line with "%f,%f,%f,%c%f" into reply and checks it, in the order of
// RangeCheck. A bad operator sets op back to '+' and cst to 0; a zero constant sets op
// back to '+'. An item typed as a number beyond single range or "inf" (kOutOfRange) or
// "nan" (kNotANumber) refuses the line, naming the item in reply.bad_item; the other
// items keep their earlier values.
RangeCheck take_range_line(const char* line, RangeReply& reply);

// The given values of a range, as the running value takes them: v = beg, then v += inc in
// single precision while v <= end. Stops after limit values; stalled is set when adding
// inc no longer changes v (the range would never end).
std::vector<float> range_values(float beg, float end, float inc, int limit, bool* stalled);

// op and the constant that the individual values of one mode run share.
struct Adjustment {
  char op = '+';
  float cst = 0.0f;  // adjusted: negated for '-', inverted for '/'
};

bool is_operator(char op);
// The constant as the arithmetic uses it: negated for '-', 1 / cst for '/' (infinite
// when 1 / cst is beyond single range; the given values it adjusts are then too).
float adjusted_constant(char op, float cst);
// The adjusted given value g: v + cst for '+' and '-', v * cst for '*' and '/' (cst
// already adjusted).
float adjust_given(float value, const Adjustment& adj);

enum class EntryOutcome {
  kQuit,        // no number: the mode ends
  kRejected,    // bad operator, or * or / with 0: the bell, and the same row asks again
  kOutOfRange,  // a number beyond single precision, or "inf": told, and asked again
  kNotANumber,  // "nan": told, and asked again
  kTooLong,     // longer than the reply field (a script's line): told, and asked again
  kAccepted,
};

// Parses an individual reply with "%f,%c%f" into value, adj.op and adj.cst (items the
// line lacks keep their values). A rejected line sets op back to '+' and cst to 0; an
// accepted line that gave an operator adjusts the constant. A value or constant that is
// not finite in single precision (1e39, "inf", "nan") changes nothing and is kOutOfRange
// or kNotANumber.
EntryOutcome take_individual_line(const char* line, float& value, Adjustment& adj);

// The predicted value from the adjusted given value g: g * b + a for Y given X,
// (g - a) / b for X given Y. Empty when X is asked for and the line is flat (b = 0);
// not finite when the result is beyond single range (or g is not finite).
std::optional<float> predict_value(PredictMode mode, const RegressionFit& fit, float g);

}  // namespace stats
