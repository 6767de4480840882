// The arithmetic of the data transformations, apart from the screen.
#pragma once

namespace editor {

// The operation codes are the tags of the transformation menu.
enum class Operation { kAdd = 1, kSubtract, kMultiply, kDivide, kPower, kLog, kExp };

// Why a transformation was refused.
enum class Trouble {
  kNone,
  kZeroDivisor,                // Divide by 0
  kTinyDivisor,                // 1/C is beyond single precision
  kLogOfNegative,              // a value below 0 under Log
  kFractionalPowerOfNegative,  // a value below 0 under Power with a non-integer C
  kNegativePowerOfZero,        // 0 under Power with C below 0
  kOutOfRange,                 // a result beyond the range of a double
};

struct TransformOutcome {
  Trouble trouble = Trouble::kNone;
  int position = 0;     // 1-based value position of the first troublesome value (0: the constant)
  double value = 0.0;   // that value
};

// Whether the operation asks the user for a constant.
bool needs_constant(Operation op);

// Applies op with the single-precision constant c to the first count values. Subtract
// adds -c; Divide multiplies by the single-precision reciprocal of c; Log leaves exact
// zeros alone. Every result is computed first: when any has no defined finite value the
// values are left untouched and the outcome names the first one (or the constant).
TransformOutcome apply_transformation(Operation op, float c, double* values, int count);

}  // namespace editor
