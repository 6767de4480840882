/*
 * Derives an upper-tail p and eta squared from a finished analysis-of-variance table, without
 * going back to the raw values. exact_anova computes them and exact_anova_figures lays them out as
 * two figures, p first. Each has its own reason string, and an empty one means that the number may
 * be used.
 */
#include "stats/exact_anova.h"

#include "stats/distributions.h"

namespace stats {
namespace {

const char* problem_words(AnovaProblem problem) {
  switch (problem) {
    case AnovaProblem::kEmptyGroup:
      return "a group has no values";
    case AnovaProblem::kNoErrorDf:
      return "every group has only one value";
    case AnovaProblem::kNoErrorVariation:
      return "the values do not vary within any group";
    case AnovaProblem::kNone:
      break;
  }
  return "";
}

}  // namespace

ExactAnova exact_anova(const AnovaTable& table) {
  ExactAnova e;
  if (table.problem == AnovaProblem::kNone) {
    e.p = f_upper_p(table.f, table.df1, table.df2);
  } else {
    e.p_why = problem_words(table.problem);
  }
  // Eta squared does not need a valid F. A table without error variation still gets it when the
  // total is positive: sums of 30 and 0 give 1.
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

// Pass the same table that e was computed from: F and its degrees of freedom are read from the
// table, only p from e.
Figures exact_anova_figures(const ExactAnova& e, const AnovaTable& table) {
  Figures f;
  const char* p_label = "F, with its upper-tail p";
  if (e.p_why.empty()) {
    Figure p = figure("F (exact p)", p_label, table.f);
    p.df = table.df1;
    p.df2 = table.df2;
    p.p = e.p;
    f.push_back(p);
  } else {
    f.push_back(undefined_figure("F (exact p)", p_label, e.p_why));
  }
  const char* eta_label = "eta squared, SS treatments / SS total";
  if (e.eta_why.empty()) {
    f.push_back(figure("eta squared", eta_label, e.eta_squared));
  } else {
    f.push_back(undefined_figure("eta squared", eta_label, e.eta_why));
  }
  return f;
}

}  // namespace stats
