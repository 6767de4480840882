// Zero with the plus sign. A negative zero (what 0 * -1 gives, or a sum of tiny values
// that underflows) equals 0 but prints as "-0.000"; the program never shows one, so every
// value it stores or computes for showing goes through here.
#pragma once

namespace workspace {

// -0 becomes 0; every other value (infinities and NaN too) stays as it is.
constexpr double plus_zero(double x) { return x + 0.0; }
constexpr float plus_zero(float x) { return x + 0.0f; }

}  // namespace workspace
