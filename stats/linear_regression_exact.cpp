/*
 * Works out the regression again from the pairs themselves, with p values and 95 % intervals from
 * the t distribution, and turns the results into labelled figures. exact_regression rebuilds the
 * weights and the sums about the means, sets the line, and then has the correlation and the
 * intervals filled into the same result. What has no value leaves its reason in line_why, r_why or
 * se_why, and exact_regression_figures goes by those strings before it uses the numbers.
 */
#include "stats/linear_regression_exact.h"

#include <cmath>
#include <vector>

#include "stats/check_figures.h"
#include "stats/distributions.h"
#include "stats/linear_regression_math.h"
#include "stats/regression_checks.h"

namespace stats {
namespace {

// Needs e.df set beforehand. With r = 0.8 from 11 pairs, df is 9 and t = 0.8 * sqrt(9 / 0.36) = 4.
void correlation(ExactRegression& e, const CentredSums& c) {
  if (e.df < 1) {
    e.r_why = "two pairs or fewer leave no degrees of freedom";
  } else if (!(c.cyy > 0.0)) {
    e.r_why = "all Y values are equal";
  }
  if (!e.r_why.empty()) return;
  e.r = c.cxy / std::sqrt(c.cxx * c.cyy);
  // At |r| = 1 the formula below would divide by 0, and rounding can carry |r| just past 1, which
  // would put a negative number under the root.
  if (std::fabs(e.r) >= 1.0) {
    e.t = std::copysign(INFINITY, e.r);
    e.p = 0.0;
    return;
  }
  e.t = e.r * std::sqrt(e.df / (1.0 - e.r * e.r));
  e.p = t_two_tailed_p(e.t, e.df);
}

void intervals(ExactRegression& e, const CentredSums& c, const std::vector<double>& w,
               const double* x, const double* y) {
  double rss = 0.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double residual = y[i] - e.a - e.b * x[i];
    // Stored before the df test, so two pairs still leave their residuals in the result although
    // se_why is set.
    e.residuals.push_back(std::sqrt(w[i]) * residual);
    rss += w[i] * residual * residual;
  }
  if (e.df < 1) {
    e.se_why = "two pairs or fewer leave no degrees of freedom";
    return;
  }
  e.scale = rss / e.df;
  e.se_b = std::sqrt(e.scale / c.cxx);
  // The variance of the mean of Y plus that of the slope carried over the distance mx: scale 4,
  // c.s 4, mx 2 and cxx 16 give 4 * (1/4 + 4/16) = 2, so se_a is about 1.41.
  e.se_a = std::sqrt(e.scale * (1.0 / c.s + c.mx * c.mx / c.cxx));
  const double q = t_95_point(e.df);
  e.a_low = e.a - q * e.se_a;
  e.a_high = e.a + q * e.se_a;
  e.b_low = e.b - q * e.se_b;
  e.b_high = e.b + q * e.se_b;
}

}  // namespace

ExactRegression exact_regression(const RegressionFit& fit, const double* x, const double* y,
                                 const double* sd) {
  ExactRegression e;
  e.weighted = fit.weighting != Weighting::kNone;
  e.df = fit.n - 2;
  if (!fit.line_defined()) {
    e.line_why = undefined_reason_text(fit.line_undefined);
    return e;
  }
  std::vector<double> w;
  for (int i = 0; i < fit.n; ++i) {
    w.push_back(pair_weight(fit.weighting, y[i], sd ? sd[i] : 0.0));
  }
  const CentredSums c = centred_sums(w, x, y, fit.n);
  if (!(c.cxx > 0.0) || !std::isfinite(c.cxx)) {
    e.line_why = "all X values are equal";
    return e;
  }
  e.sum_w = c.s;
  e.x_mean = c.mx;
  e.sxx = c.cxx;
  e.b = c.cxy / c.cxx;
  e.a = c.my - e.b * c.mx;
  // Both calls build on what is set above: correlation reads df, and intervals takes its residuals
  // from the finished a and b.
  correlation(e, c);
  intervals(e, c, w, x, y);
  return e;
}

Figures exact_regression_figures(const ExactRegression& e) {
  // Without a line nothing else is defined either.
  const std::string& r_why = e.line_why.empty() ? e.r_why : e.line_why;
  const std::string& se_why = e.line_why.empty() ? e.se_why : e.line_why;
  Figures f = {with_df(figure_unless(r_why, "t of r (exact p)", "t of r, with the sign of r", e.t),
                       e.df, e.p)};
  // Without a value these three are left out; the reason then goes to the two intervals below,
  // which are listed in either case.
  if (e.weighted && se_why.empty()) {
    f.push_back(figure("residual variance", "residual variance, sum of w*e^2 / df", e.scale));
    f.push_back(figure("SE of a scaled by the residual variance",
                       "SE of a scaled by the residual variance", e.se_a));
    f.push_back(figure("SE of b scaled by the residual variance",
                       "SE of b scaled by the residual variance", e.se_b));
  }
  const bool scaled = e.weighted && se_why.empty();
  f.push_back(with_df(
      interval_unless(se_why, "95% CI of a",
                      scaled ? "95% CI of a, from the scaled SE" : "95% confidence interval of a",
                      e.a_low, e.a_high),
      e.df));
  f.push_back(with_df(
      interval_unless(se_why, "95% CI of b",
                      scaled ? "95% CI of b, from the scaled SE" : "95% confidence interval of b",
                      e.b_low, e.b_high),
      e.df));
  return f;
}

Figures regression_check_figures(const ExactRegression& e) {
  const RegressionChecks c = regression_checks(e);
  return {
      interval_unless(c.r_interval.why, "r", "95% CI of r (Fisher's z)", c.r_interval.low,
                      c.r_interval.high),
      figure_unless(c.adjusted_why, "adjusted r squared", "adjusted r squared",
                    c.adjusted_r_squared),
      with_df(figure_unless(c.residual_se_why, "residual standard error",
                            e.weighted ? "residual standard error (weighted)"
                                       : "residual standard error",
                            c.residual_se),
              e.df),
      with_df(figure_unless(c.a_why, "p of a", "p of a, two-tailed, t = a / SE of a", c.p_a),
              e.df),
      shapiro_wilk_figure(c.residuals,
                          e.weighted ? "Shapiro-Wilk W of weighted residuals"
                                     : "Shapiro-Wilk W of residuals",
                          " of residuals", ""),
  };
}

}  // namespace stats
