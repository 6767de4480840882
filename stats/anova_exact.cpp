/*
 * Turns a finished ANOVA table into the exact figures: exact_anova works out p and eta squared,
 * and exact_anova_figures makes rows of them. The checks and follow-ups are computed from the
 * groups' values instead, without the table. An undefined number travels with its reason in words,
 * and figure_unless is given both.
 */
#include "stats/anova_exact.h"

#include "stats/check_figures.h"
#include "stats/distributions.h"
#include "stats/effect_sizes.h"
#include "stats/group_tests.h"

namespace stats {

ExactAnova exact_anova(const AnovaTable& table) {
  ExactAnova e;
  if (table.problem == AnovaProblem::kNone) {
    e.p = f_upper_p(table.f, table.df1, table.df2);
  } else {
    e.p_why = anova_problem_words(table.problem);
  }
  const double total = table.ss_treat + table.ss_error;
  // Tested before the total, because compute_anova returns early for an empty group with both sums
  // still 0, and the next branch would then blame values that do not vary.
  if (table.problem == AnovaProblem::kEmptyGroup) {
    e.eta_why = e.p_why;
  } else if (!(total > 0.0)) {
    e.eta_why = "the values do not vary at all";
  } else {
    // Can be defined where F is not: groups {1, 1} and {3, 3} give SS treatments 4 and SS error 0,
    // so eta squared is 4 / 4 = 1.
    e.eta_squared = table.ss_treat / total;
  }
  return e;
}

Figures exact_anova_figures(const ExactAnova& e, const AnovaTable& table) {
  Figure f = with_df(figure_unless(e.p_why, "F (exact p)", "F, with its upper-tail p", table.f),
                     table.df1, e.p);
  if (e.p_why.empty()) f.df2 = table.df2;
  return {f, figure_unless(e.eta_why, "eta squared", "eta squared, SS treatments / SS total",
                           e.eta_squared)};
}

Figures anova_check_figures(const Groups& groups, const std::vector<char>& letters) {
  const GroupTest welch = welch_anova(groups);
  Figures f = {with_f_df(figure_unless(welch.why, "Welch F", "Welch's ANOVA, unequal variances, F",
                                       welch.statistic),
                         welch.df1, welch.df2, welch.p, "Welch p")};
  append(f, spread_figures(groups));
  const OmegaSquared omega = omega_squared(one_way(group_moments(groups)));
  f.push_back(figure_unless(omega.why, "omega squared", "omega squared", omega.value));
  const GroupTest h = kruskal_wallis(groups);
  f.push_back(with_df(figure_unless(h.why, "Kruskal-Wallis H", "Kruskal-Wallis H (ties corrected)",
                                    h.statistic),
                      h.df1, h.p));
  // Must come before the pairwise figures are appended, while the last figure is still H.
  f.back().p_row = "Kruskal-Wallis p";
  append(f, pairwise_figures(groups, letters));
  return f;
}

}  // namespace stats
