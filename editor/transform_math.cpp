/*
 * Computes a transformation over an array as all or nothing. Subtract and Divide are first turned
 * into Add and Multiply, results collect in a separate vector, and the first value without a
 * finite result ends the run with its position and cause. The caller's array is written only after
 * the whole loop has passed.
 */
#include "editor/transform_math.h"
#include "workspace/plus_zero.h"

#include <cmath>
#include <vector>

namespace editor {
namespace {

// Why an operation gave a non-finite result for v.
Trouble classify(Operation op, double v, float c) {
  if (op == Operation::kPower) {
    const double power = static_cast<double>(c);
    // A value of -8 with power 0.5 ends here, while an overflow from -8 with a whole power falls
    // through to kOutOfRange.
    if (v < 0.0 && power != std::trunc(power)) return Trouble::kFractionalPowerOfNegative;
    if (v == 0.0 && power < 0.0) return Trouble::kNegativePowerOfZero;
  }
  return Trouble::kOutOfRange;
}

}  // namespace

bool needs_constant(Operation op) {
  return op != Operation::kLog && op != Operation::kExp;
}

TransformOutcome apply_transformation(Operation op, float c, double* values, int count) {
  // Subtract and Divide become Add and Multiply on an adjusted constant.
  if (op == Operation::kSubtract) {
    c = -c;
    op = Operation::kAdd;
  } else if (op == Operation::kDivide) {
    if (c == 0.0f) return {Trouble::kZeroDivisor, 0, 0.0};
    c = 1.0f / c;
    // A divisor as small as 1e-39 is not zero, but its reciprocal, 1e39, exceeds the float limit
    // of about 3.4e38 and becomes infinite.
    if (!std::isfinite(c)) return {Trouble::kTinyDivisor, 0, 0.0};
    op = Operation::kMultiply;
  }

  std::vector<double> results(values, values + count);
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    double r = v;
    switch (op) {
      case Operation::kAdd: r = v + c; break;
      case Operation::kMultiply: r = v * c; break;
      case Operation::kPower: r = std::pow(v, static_cast<double>(c)); break;
      case Operation::kLog:
        if (v < 0.0) return {Trouble::kLogOfNegative, i + 1, v};
        // At zero r keeps v, so the logarithm's minus infinity never arises.
        if (v != 0.0) r = std::log(v);
        break;
      case Operation::kExp: r = std::exp(v); break;
      default: break;
    }
    if (!std::isfinite(r)) return {classify(op, v, c), i + 1, v};
    results[i] = workspace::plus_zero(r);  // 0 * -1 is -0
  }
  for (int i = 0; i < count; ++i) values[i] = results[i];
  return {};
}

}  // namespace editor
