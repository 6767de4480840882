/*
 * Fits a straight line by least squares, weighted or not, and records why a result has no value
 * instead of leaving a misleading number. fit_line clears the results, has the weighted sums
 * gathered, and forms D = S Sxx - Sx^2, the divisor of both coefficients. The standard deviations
 * and r then come from the same sums and D, and t comes from r, so that order matters. A failure
 * of the line ends the work and is copied to the standard deviations and r.
 */
#include "stats/regression_math.h"

#include <cmath>

namespace stats {
namespace {

// Assigned rather than computed, because the t formula divides by sqrt(1 - r^2), which is 0 at |r|
// = 1.
constexpr float kTForPerfectFit = 99999.0f;

// Compares exactly, without a tolerance; true for n of 0 or 1.
bool all_equal(const double* v, int n) {
  for (int i = 1; i < n; ++i) {
    if (v[i] != v[0]) return false;
  }
  return true;
}

// Adds every pair with its weight. Returns kDefined, or why a weight has no value.
Undefined add_pairs(RegressionSums& s, Weighting weighting, const double* x, const double* y,
                    const double* sd, int n) {
  for (int i = 0; i < n; ++i) {
    // sd is read only under instrumental weighting, so the other weightings never touch the array.
    double sdi = weighting == Weighting::kInstrumental ? sd[i] : 0.0;
    if (weighting == Weighting::kInstrumental && sdi == 0.0) return Undefined::kZeroSd;
    double w = pair_weight(weighting, y[i], sdi);
    // A nonzero SD can still fail here: 1e-200 squared underflows to 0 and the weight becomes
    // infinite.
    if (!std::isfinite(w)) return Undefined::kOverflow;
    s.s += w;
    s.sx += w * x[i];
    s.sy += w * y[i];
    s.sxx += w * x[i] * x[i];
    s.sxy += w * x[i] * y[i];
    s.syy += w * y[i] * y[i];
  }
  return Undefined::kDefined;
}

bool all_finite(const RegressionSums& s) {
  return std::isfinite(s.s) && std::isfinite(s.sx) && std::isfinite(s.sy) &&
         std::isfinite(s.sxx) && std::isfinite(s.sxy) && std::isfinite(s.syy);
}

// SDa and SDb from the sums and D.
void fit_standard_deviations(RegressionFit& fit, const RegressionSums& s, double d) {
  double a = fit.a, b = fit.b;
  double s2 = 1.0;  // weights count as known inverse variances
  // Only the unweighted fit estimates its scatter and so needs df; a weighted fit of two pairs
  // still gets both deviations.
  if (fit.weighting == Weighting::kNone) {
    if (fit.df < 1) {
      fit.sd_undefined = Undefined::kDfBelowOne;
      return;
    }
    // The sum of (y - a - b x)^2 multiplied out, so no second pass over the pairs is needed. For
    // (0,0), (1,1), (2,3) the line has a = -1/6 and b = 1.5, the sum is 1/6, and df is 1.
    s2 = (a * a * s.s + s.syy + b * b * s.sxx - 2 * (a * s.sy + b * s.sxy - a * b * s.sx)) /
         fit.df;
    // A residual sum of squares is never negative: below 0 it is rounding on a line that
    // passes through every point, whose scatter is 0.
    if (s2 < 0.0) s2 = 0.0;
  }
  double va = s2 * s.sxx / d;
  double vb = s2 * s.s / d;
  if (!std::isfinite(va) || !std::isfinite(vb)) {
    fit.sd_undefined = Undefined::kOverflow;
  } else if (va < 0.0 || vb < 0.0) {
    fit.sd_undefined = Undefined::kRounding;
  } else {
    fit.sda = std::sqrt(va);
    fit.sdb = std::sqrt(vb);
  }
}

// r from the sums and D; the Y values tell a flat Y apart from rounding.
void fit_correlation(RegressionFit& fit, const RegressionSums& s, double d, const double* y,
                     int n) {
  if (all_equal(y, n)) {
    fit.r_undefined = Undefined::kYNoSpread;
    return;
  }
  // For the same three points this is (3 * 10 - 4 * 4) * 6 = 84, and r = 9 / sqrt(84), about 0.98.
  double radicand = (s.s * s.syy - s.sy * s.sy) * d;
  if (!std::isfinite(radicand)) {
    fit.r_undefined = Undefined::kOverflow;
  } else if (radicand <= 0.0) {
    fit.r_undefined = Undefined::kRounding;
  } else {
    fit.r = (s.s * s.sxy - s.sx * s.sy) / std::sqrt(radicand);
    if (!std::isfinite(fit.r)) fit.r_undefined = Undefined::kOverflow;
  }
}

// t from r: the t-ratio for N > 2 and |r| < 1, 99999 for |r| >= 1, else 0.
void fit_t_ratio(RegressionFit& fit) {
  // An undefined r leaves t at the 0 that fit_line set.
  if (!fit.r_defined()) return;
  double r = fit.r;
  if (fit.n > 2 && std::fabs(r) < 1.0) {
    fit.t = static_cast<float>(std::fabs(r) * std::sqrt(static_cast<double>(fit.df)) /
                               std::sqrt(1.0 - r * r));
  }
  if (!(std::fabs(r) < 1.0)) fit.t = kTForPerfectFit;
}

}  // namespace

const char* undefined_reason_text(Undefined why) {
  switch (why) {
    case Undefined::kDefined: return "";
    case Undefined::kTooFewPairs: return "fewer than 2 pairs";
    case Undefined::kZeroSd: return "an SD value is 0";
    case Undefined::kXNoSpread: return "all X values equal";
    case Undefined::kYNoSpread: return "all Y values equal";
    case Undefined::kDfBelowOne: return "df < 1";
    case Undefined::kRounding: return "rounding";
    case Undefined::kOverflow: return "overflow";
  }
  return "";
}

// A Y of -4 weighs 0.25 and a Y of 0 weighs 1, which avoids dividing by zero. An SD of 0 has no
// such guard here; add_pairs turns it away first.
double pair_weight(Weighting weighting, double y, double sd) {
  switch (weighting) {
    case Weighting::kInstrumental: return 1.0 / (sd * sd);
    case Weighting::kStatistical: return y == 0.0 ? 1.0 : 1.0 / std::fabs(y);
    case Weighting::kNone: break;
  }
  return 1.0;
}

// fit.weighting must be set before the call, since it is read and not reset. sums_out may be null;
// otherwise it is filled even when the fit fails, with the pairs before the bad one if a weight
// stopped the summing.
void fit_line(RegressionFit& fit, const double* x, const double* y, const double* sd, int n,
              RegressionSums* sums_out) {
  fit.n = static_cast<std::int16_t>(n);
  fit.df = static_cast<std::int16_t>(n - 2);
  fit.a = fit.b = fit.sda = fit.sdb = fit.r = 0.0;
  fit.t = 0.0f;
  fit.p = 0.0f;
  fit.sd_undefined = fit.r_undefined = Undefined::kDefined;
  fit.p_available = true;

  RegressionSums s;
  fit.line_undefined = add_pairs(s, fit.weighting, x, y, sd, n);
  if (sums_out) *sums_out = s;
  double d = s.s * s.sxx - s.sx * s.sx;
  if (fit.line_defined()) {
    if (n < 2) {
      fit.line_undefined = Undefined::kTooFewPairs;
    } else if (all_equal(x, n)) {
      fit.line_undefined = Undefined::kXNoSpread;
    } else if (!all_finite(s) || !std::isfinite(d)) {
      fit.line_undefined = Undefined::kOverflow;
    } else if (d <= 0.0) {
      fit.line_undefined = Undefined::kRounding;
    }
  }
  if (fit.line_defined()) {
    fit.a = (s.sxx * s.sy - s.sx * s.sxy) / d;
    fit.b = (s.s * s.sxy - s.sx * s.sy) / d;
    if (!std::isfinite(fit.a) || !std::isfinite(fit.b)) {
      // Both are cleared, so a finite coefficient is not left beside an undefined line.
      fit.a = fit.b = 0.0;
      fit.line_undefined = Undefined::kOverflow;
    }
  }
  if (!fit.line_defined()) {
    // Nothing else rests on anything but the line.
    fit.sd_undefined = fit.r_undefined = fit.line_undefined;
    return;
  }
  fit_standard_deviations(fit, s, d);
  fit_correlation(fit, s, d, y, n);
  fit_t_ratio(fit);
}

bool needs_t_lookup(const RegressionFit& fit) { return fit.r_defined() && fit.df >= 1; }

}  // namespace stats
