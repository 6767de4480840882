/*
 * Works out the pooled and Welch t-tests from the moments of two sets, then turns them into figure
 * rows. exact_t_test fills one ExactTTest, which both figure functions read. A test that cannot be
 * computed leaves its reason in pooled_why or welch_why, and that text travels with the rows, so
 * it must be tested before the numbers are used.
 */
#include "stats/t_test_exact.h"

#include <cmath>

#include "stats/check_figures.h"
#include "stats/distributions.h"
#include "stats/effect_sizes.h"
#include "stats/group_moments.h"

namespace stats {
namespace {

// Needs e.difference already set. For 1, 2, 3 against 4, 5, 6 the difference is -3, both ss are 2
// and df is 4, so sp = 1, se = 0.816, t = -3.67 and d = -3.
void pooled(ExactTTest& e, const GroupMoments& a, const GroupMoments& b) {
  if (a.n < 1 || b.n < 1) {
    e.pooled_why = "a set has no values";
    return;
  }
  e.df = a.n + b.n - 2;
  if (e.df < 1) {
    e.pooled_why = "one value in each set leaves no degrees of freedom";
    return;
  }
  const double sp = std::sqrt((a.ss + b.ss) / e.df);
  // Written as a negated comparison so that a NaN also stops here, before the divisions by se and
  // sp.
  if (!(sp > 0.0)) {
    e.pooled_why = "the values within each set are all equal";
    return;
  }
  const double se = sp * std::sqrt(1.0 / a.n + 1.0 / b.n);
  e.t = e.difference / se;
  e.p = t_two_tailed_p(e.t, e.df);
  const double q = t_95_point(e.df);
  e.ci_low = e.difference - q * se;
  e.ci_high = e.difference + q * se;
  e.cohens_d = e.difference / sp;
}

void welch(ExactTTest& e, const GroupMoments& a, const GroupMoments& b) {
  if (a.n < 2 || b.n < 2) {
    e.welch_why = "each set needs at least two values";
    return;
  }
  const double va = a.ss / (a.n - 1) / a.n, vb = b.ss / (b.n - 1) / b.n;
  if (!(va + vb > 0.0)) {
    e.welch_why = "the values within each set are all equal";
    return;
  }
  e.welch_t = e.difference / std::sqrt(va + vb);
  // With va = vb = 1 and five values in each set this is 4 / (1/4 + 1/4) = 8, the pooled df;
  // unequal variances or sizes give fewer, usually fractional.
  e.welch_df = (va + vb) * (va + vb) / (va * va / (a.n - 1) + vb * vb / (b.n - 1));
  e.welch_p = t_two_tailed_p(e.welch_t, e.welch_df);
}

}  // namespace

ExactTTest exact_t_test(std::span<const double> first, std::span<const double> second) {
  ExactTTest e;
  const GroupMoments a = group_moments(first), b = group_moments(second);
  // Must precede both helpers, which divide it by their own standard errors.
  e.difference = a.mean - b.mean;
  pooled(e, a, b);
  welch(e, a, b);
  return e;
}

Figures exact_t_test_figures(const ExactTTest& e) {
  const std::string& why = e.pooled_why;
  return {
      with_df(figure_unless(why, "pooled t (exact p)", "pooled t, first set less second", e.t),
              e.df, e.p),
      with_df(interval_unless(why, "95% CI of mean1 - mean2",
                              "95% confidence interval of mean1 - mean2", e.ci_low, e.ci_high),
              e.df),
      with_df(figure_unless(e.welch_why, "Welch t (exact p)", "Welch's t, unequal variances",
                            e.welch_t),
              e.welch_df, e.welch_p),
      figure_unless(why, "Cohen's d", "Cohen's d, difference / pooled SD", e.cohens_d),
  };
}

Figures t_test_check_figures(const ExactTTest& e, char letter1, std::span<const double> first,
                             char letter2, std::span<const double> second) {
  const std::string one(1, letter1), two(1, letter2);
  Figures f = {
      shapiro_wilk_figure(shapiro_wilk(first), "Shapiro-Wilk W of normality, set " + one, "", one),
      shapiro_wilk_figure(shapiro_wilk(second), "Shapiro-Wilk W of normality, set " + two, "",
                          two)};
  append(f, spread_figures({first, second}));
  const std::string& why = e.pooled_why;
  const double correction = hedges_correction(e.df);
  // The pooled reason takes precedence; the degrees-of-freedom text appears only when d exists but
  // the correction is not above 0.
  f.push_back(figure_unless(why.empty() && !(correction > 0.0)
                                ? "it needs at least two degrees of freedom"
                                : why,
                            "Hedges g", "Hedges' g, d with the exact correction",
                            e.cohens_d * correction));
  // A failed pooled test hands its reason on as the interval's, so no interval is sought for a d
  // left at 0.
  const Interval d = why.empty() ? cohens_d_interval(e.cohens_d, static_cast<double>(first.size()),
                                                     static_cast<double>(second.size()))
                                 : Interval{why};
  f.push_back(with_df(interval_unless(d.why, "Cohen's d", "95% CI of Cohen's d (noncentral t)",
                                      d.low, d.high),
                      e.df));
  return f;
}

}  // namespace stats
