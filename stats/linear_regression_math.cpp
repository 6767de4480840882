#include "stats/linear_regression_math.h"

#include <cmath>
#include <vector>

#include "stats/undefined_text.h"

namespace stats {
namespace {

constexpr float kTForPerfectFit = 99999.0f;

bool all_equal(const double* v, int n) {
  for (int i = 1; i < n; ++i) {
    if (v[i] != v[0]) return false;
  }
  return true;
}

// Finds every weight and the six plain weighted sums. Returns kDefined, or why a weight has no
// value.
Undefined find_weights(RegressionSums& s, std::vector<double>& w, Weighting weighting,
                       const double* x, const double* y, const double* sd, int n) {
  w.assign(static_cast<std::size_t>(n), 1.0);
  for (int i = 0; i < n; ++i) {
    double sdi = weighting == Weighting::kInstrumental ? sd[i] : 0.0;
    if (weighting == Weighting::kInstrumental && sdi == 0.0) return Undefined::kZeroSd;
    w[i] = pair_weight(weighting, y[i], sdi);
    if (!std::isfinite(w[i])) return Undefined::kOverflow;
    s.s += w[i];
    s.sx += w[i] * x[i];
    s.sy += w[i] * y[i];
    s.sxx += w[i] * x[i] * x[i];
    s.sxy += w[i] * x[i] * y[i];
    s.syy += w[i] * y[i] * y[i];
  }
  return Undefined::kDefined;
}

// The sums about the means, in two passes; the second also sums the deviations, whose
// total rounding leaves just off 0, and takes that remainder out (the corrected two-pass
// form), so that the result does not depend on where the data lie.
CentredSums centre(const std::vector<double>& w, const double* x, const double* y, int n,
                   double s, double sx, double sy) {
  CentredSums c;
  c.s = s;
  c.mx = sx / s;
  c.my = sy / s;
  double ex = 0.0, ey = 0.0;
  for (int i = 0; i < n; ++i) {
    const double dx = x[i] - c.mx, dy = y[i] - c.my;
    ex += w[i] * dx;
    ey += w[i] * dy;
    c.cxx += w[i] * dx * dx;
    c.cxy += w[i] * dx * dy;
    c.cyy += w[i] * dy * dy;
  }
  c.cxx -= ex * ex / s;
  c.cxy -= ex * ey / s;
  c.cyy -= ey * ey / s;
  c.mx += ex / s;
  c.my += ey / s;
  return c;
}

bool all_finite(const CentredSums& c) {
  return std::isfinite(c.s) && std::isfinite(c.mx) && std::isfinite(c.my) &&
         std::isfinite(c.cxx) && std::isfinite(c.cxy) && std::isfinite(c.cyy);
}

// SDa and SDb: with D = S*Cxx, SDb = s/sqrt(Cxx) and SDa = s*sqrt(1/S + mx*mx/Cxx), which
// are sqrt(s2*S/D) and sqrt(s2*Sxx/D).
void fit_standard_deviations(RegressionFit& fit, const CentredSums& c, const double* x,
                             const double* y, int n) {
  double s2 = 1.0;  // weights count as known inverse variances
  if (fit.weighting == Weighting::kNone) {
    if (fit.df < 1) {
      fit.sd_undefined = Undefined::kDfBelowOne;
      return;
    }
    // The residual sum of squares about the line, summed directly so that it is never
    // negative; about a line through every point it is 0, or rounding near it.
    double rss = 0.0;
    for (int i = 0; i < n; ++i) {
      const double e = (y[i] - c.my) - fit.b * (x[i] - c.mx);
      rss += e * e;
    }
    s2 = rss / fit.df;
  }
  const double root_cxx = std::sqrt(c.cxx);
  const double sd_scale = std::sqrt(s2);
  const double sdb = sd_scale / root_cxx;
  const double sda = sd_scale * std::hypot(1.0 / std::sqrt(c.s), c.mx / root_cxx);
  if (!std::isfinite(sda) || !std::isfinite(sdb)) {
    fit.sd_undefined = Undefined::kOverflow;
  } else {
    fit.sda = sda;
    fit.sdb = sdb;
  }
}

// r = Cxy / sqrt(Cxx*Cyy); the Y values tell a flat Y apart from rounding.
void fit_correlation(RegressionFit& fit, const CentredSums& c, const double* y, int n) {
  if (all_equal(y, n)) {
    fit.r_undefined = Undefined::kYNoSpread;
    return;
  }
  if (!(c.cyy > 0.0)) {
    fit.r_undefined = Undefined::kRounding;
    return;
  }
  double product = c.cxx * c.cyy;
  // Past the range of double the product of the two sums is not needed, only its root.
  double root = std::isfinite(product) && product > 0.0 ? std::sqrt(product)
                                                        : std::sqrt(c.cxx) * std::sqrt(c.cyy);
  fit.r = c.cxy / root;
  if (!std::isfinite(fit.r)) {
    fit.r = 0.0;
    fit.r_undefined = Undefined::kOverflow;
  }
}

// t from r: the t-ratio for N > 2 and |r| < 1, 99999 for |r| >= 1, else 0.
void fit_t_ratio(RegressionFit& fit) {
  if (!fit.r_defined()) return;
  double r = fit.r;
  if (fit.n > 2 && std::fabs(r) < 1.0) {
    fit.t = static_cast<float>(std::fabs(r) * std::sqrt(static_cast<double>(fit.df)) /
                               std::sqrt(1.0 - r * r));
  }
  if (!(std::fabs(r) < 1.0)) fit.t = kTForPerfectFit;
}

}  // namespace

const char* weighting_word(Weighting weighting) {
  switch (weighting) {
    case Weighting::kInstrumental: return "instrumental";
    case Weighting::kStatistical: return "statistical";
    case Weighting::kNone: break;
  }
  return "none";
}

const char* undefined_reason_text(Undefined why) {
  switch (why) {
    case Undefined::kDefined: return "";
    case Undefined::kTooFewPairs: return "fewer than 2 pairs";
    case Undefined::kZeroSd: return "an SD value is 0";
    case Undefined::kXNoSpread: return "all X values equal";
    case Undefined::kYNoSpread: return "all Y values equal";
    case Undefined::kDfBelowOne: return "df < 1";
    case Undefined::kRounding: return "rounding";
    case Undefined::kOverflow: return kOverflowWord;
  }
  return "";
}

CentredSums centred_sums(const std::vector<double>& w, const double* x, const double* y, int n) {
  double s = 0.0, sx = 0.0, sy = 0.0;
  for (int i = 0; i < n; ++i) {
    s += w[i];
    sx += w[i] * x[i];
    sy += w[i] * y[i];
  }
  return centre(w, x, y, n, s, sx, sy);
}

double pair_weight(Weighting weighting, double y, double sd) {
  switch (weighting) {
    case Weighting::kInstrumental: return 1.0 / (sd * sd);
    case Weighting::kStatistical: return y == 0.0 ? 1.0 : 1.0 / std::fabs(y);
    case Weighting::kNone: break;
  }
  return 1.0;
}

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
  std::vector<double> w;
  fit.line_undefined = find_weights(s, w, fit.weighting, x, y, sd, n);
  if (sums_out) *sums_out = s;
  CentredSums c;
  if (fit.line_defined()) {
    if (n < 2) {
      fit.line_undefined = Undefined::kTooFewPairs;
    } else if (all_equal(x, n)) {
      fit.line_undefined = Undefined::kXNoSpread;
    } else if (!std::isfinite(s.s) || !std::isfinite(s.sx) || !std::isfinite(s.sy)) {
      fit.line_undefined = Undefined::kOverflow;
    } else if (!(s.s > 0.0)) {
      fit.line_undefined = Undefined::kRounding;  // every weight rounded to 0
    } else {
      c = centre(w, x, y, n, s.s, s.sx, s.sy);
      if (!all_finite(c)) {
        fit.line_undefined = Undefined::kOverflow;
      } else if (!(c.cxx > 0.0)) {
        fit.line_undefined = Undefined::kRounding;
      }
    }
  }
  if (fit.line_defined()) {
    fit.b = c.cxy / c.cxx;
    fit.a = c.my - fit.b * c.mx;
    if (!std::isfinite(fit.a) || !std::isfinite(fit.b)) {
      fit.a = fit.b = 0.0;
      fit.line_undefined = Undefined::kOverflow;
    }
  }
  if (!fit.line_defined()) {
    // Nothing else rests on anything but the line.
    fit.sd_undefined = fit.r_undefined = fit.line_undefined;
    return;
  }
  fit_standard_deviations(fit, c, x, y, n);
  fit_correlation(fit, c, y, n);
  fit_t_ratio(fit);
}

bool needs_t_lookup(const RegressionFit& fit) { return fit.r_defined() && fit.df >= 1; }

}  // namespace stats
