#include "stats/anova_exact.h"

#include "stats/distributions.h"

namespace stats {

ExactAnova exact_anova(const AnovaTable& table) {
  ExactAnova e;
  if (table.problem == AnovaProblem::kNone) {
    e.p = f_upper_p(table.f, table.df1, table.df2);
  } else {
    e.p_why = anova_problem_words(table.problem);
  }
  const double total = table.ss_treat + table.ss_error;
  if (table.problem == AnovaProblem::kEmptyGroup) {
    e.eta_why = e.p_why;
  } else if (!(total > 0.0)) {
    e.eta_why = "the values do not vary at all";
  } else {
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

}  // namespace stats
