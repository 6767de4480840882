// Rounding a double to single precision where the program holds a value in single
// precision, without the undefined conversion of a value beyond the range of float.
#pragma once

#include <cfloat>
#include <cmath>

namespace stats {

// v rounded to single precision; beyond its range, the infinity of v's sign.
inline float to_single(double v) {
  if (std::fabs(v) > FLT_MAX) return v > 0 ? HUGE_VALF : -HUGE_VALF;
  return static_cast<float>(v);
}

}  // namespace stats
