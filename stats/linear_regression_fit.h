// The result of a linear regression run, as the fit computes it and prediction and the
// export for the charting program use it, with the reasons a number could not be computed.
#pragma once

#include <cstdint>

namespace stats {

// The tags of the weighting menu; the computation tests these numbers.
enum class Weighting : int { kNone = 1, kInstrumental = 2, kStatistical = 3 };

// The weighting's word: "none", "instrumental" or "statistical", as the results block's
// "Weighting = " line, a script's weighting= and the results file's procedure name say it.
const char* weighting_word(Weighting weighting);

// Why a result could not be computed. kDefined means it was.
enum class Undefined : int {
  kDefined = 0,
  kTooFewPairs,   // fewer than two pairs: no line
  kZeroSd,        // an SD of 0 under instrumental weighting: an infinite weight
  kXNoSpread,     // every X value the same: D = 0, no slope
  kYNoSpread,     // every Y value the same: r is 0 over 0
  kDfBelowOne,    // no weighting with N <= 2: the variance of the fit divides by df = 0
  kRounding,      // rounding left a number that must be positive at or below 0
  kOverflow,      // a sum or result beyond the range of double precision
};

// The words shown in place of a number that could not be computed, for example
// "all X values equal" (at most 18 characters, so the screen lines stay on one row).
const char* undefined_reason_text(Undefined why);

// The result of one regression run, handed on to prediction and export.
struct RegressionFit {
  std::int16_t x_set = 0;  // 0-based workspace indices
  std::int16_t y_set = 0;
  std::int16_t n = 0;      // pairs used: the first n values of each set
  Weighting weighting = Weighting::kNone;
  double a = 0.0, b = 0.0;      // intercept and slope
  double sda = 0.0, sdb = 0.0;  // their standard deviations
  double r = 0.0;               // correlation coefficient
  float t = 0.0f;               // t-ratio of r (never negative)
  std::int16_t df = 0;          // n - 2
  float p = 0.0f;               // significance level from the table, 0 when none reached

  Undefined line_undefined = Undefined::kDefined;  // a and b (nothing else then either)
  Undefined sd_undefined = Undefined::kDefined;    // SDa and SDb
  Undefined r_undefined = Undefined::kDefined;     // r, r squared and t
  bool p_available = true;      // false: the table could not be consulted

  bool line_defined() const { return line_undefined == Undefined::kDefined; }
  bool sd_defined() const { return sd_undefined == Undefined::kDefined; }
  bool r_defined() const { return r_undefined == Undefined::kDefined; }
};

}  // namespace stats
