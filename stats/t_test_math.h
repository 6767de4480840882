// The arithmetic of the two-sample t-test with pooled variance, apart from the screen.
#pragma once

namespace stats {

// Where a sum of squares lies beside the range of double precision.
enum class SquaresRange {
  kInRange,
  kOverflow,   // beyond the largest double (values near 1e200 and more)
  kUnderflow,  // the values vary, but the squares of their differences are below the
               // smallest normal double, or 0 (differences near 1e-160 and less)
};

// One set's part of the test, in double precision.
struct SetMoments {
  int n = 0;
  double mean = 0.0;  // meaningful when has_mean()
  double ss = 0.0;    // sum of squared deviations, never below 0
  double sd = 0.0;    // sd and sem: meaningful when has_sd() and squares_in_range()
  double sem = 0.0;   // the SD divided by the square root of n - 1
  bool varies = false;  // not every value equals the first
  SquaresRange squares = SquaresRange::kInRange;  // with kOverflow, ss, sd and sem are 0

  bool has_mean() const { return n >= 1; }
  bool has_sd() const { return n >= 2; }
  bool squares_in_range() const { return squares == SquaresRange::kInRange; }
};

// The mean is S / n as usual (when S itself overflows, the sum of the values / n, which
// cannot). The sums of squares run over the values less the set's first value, so that
// a large common offset does not cancel the spread in Q - S*S/n (values near 10,000,000
// with a spread of 1 would otherwise give a meaningless SS).
SetMoments set_moments(const double* values, int n);

// Why no t could be computed.
enum class TUndefined {
  kNone,              // t is defined
  kEmptySet,          // a set has no values, so it has no mean
  kNoFreedom,         // one value in each set: df = 0
  kNoSpread,          // every value equals the others of its set: se = 0
  kOverflow,          // a sum of squares is beyond the range of double precision
  kUnderflow,         // the sums of squares are below the range of double precision
  kTOverflow,         // t is beyond the range of single precision
};

struct TTestResult {
  SetMoments first, second;
  int df = 0;  // n1 + n2 - 2
  TUndefined undefined = TUndefined::kNone;
  float t = 0.0f;  // |mean1 - mean2| / se, in single precision; meaningful when defined
  int empty_set = 0;  // with kEmptySet: 0 when the first set is empty, else 1
};

// Pooled t of the first n1 and n2 values: sp = sqrt((SS1 + SS2) / df),
// se = sqrt(1/n1 + 1/n2) * sp, t = |mean1 - mean2| / se. When t cannot be computed the
// reason is given instead, and nothing is divided by zero; no result is ever infinite
// or NaN.
TTestResult compute_t_test(const double* first, int n1, const double* second, int n2);

}  // namespace stats
