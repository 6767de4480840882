/*
 * Derives further figures from a finished exact line fit, each with either a number or the reason
 * it has none; when the line itself is undefined, its reason goes to every figure.
 */
#include "stats/regression_checks.h"

#include <cmath>

#include "stats/distributions.h"

namespace stats {

RegressionChecks regression_checks(const ExactRegression& e) {
  RegressionChecks c;
  const double n = e.df + 2.0;
  const std::string& r_why = e.line_why.empty() ? e.r_why : e.line_why;
  if (r_why.empty()) {
    c.r_interval = correlation_interval(e.r, n);
  } else {
    c.r_interval.why = r_why;
  }
  c.adjusted_why = r_why;
  if (c.adjusted_why.empty()) c.adjusted_r_squared = 1.0 - (1.0 - e.r * e.r) * (n - 1.0) / (n - 2.0);
  c.residual_se_why = e.line_why.empty() ? e.se_why : e.line_why;
  if (c.residual_se_why.empty()) c.residual_se = std::sqrt(e.scale);
  c.a_why = c.residual_se_why;
  // The negated test also catches a NaN standard error, so the division below only ever sees a
  // positive one.
  if (c.a_why.empty() && !(e.se_a > 0.0)) c.a_why = "the points lie on the line";
  if (c.a_why.empty()) {
    c.t_a = e.a / e.se_a;
    c.p_a = t_two_tailed_p(c.t_a, e.df);
  }
  if (e.line_why.empty()) {
    c.residuals = shapiro_wilk(e.residuals);
  } else {
    c.residuals.why = e.line_why;
  }
  return c;
}

}  // namespace stats
