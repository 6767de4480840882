// Exact figures beside the analysis of variance (--exact): the upper-tail p of F and eta
// squared, the share of the total sum of squares between the groups.
#pragma once

#include <string>
#include <vector>

#include "stats/anova_math.h"
#include "stats/group_moments.h"
#include "stats/result_figure.h"

namespace stats {

struct ExactAnova {
  std::string p_why;  // "" when p is defined
  double p = 0.0;
  std::string eta_why;  // "" when eta squared is defined
  double eta_squared = 0.0;
};

ExactAnova exact_anova(const AnovaTable& table);

Figures exact_anova_figures(const ExactAnova& e, const AnovaTable& table);

// The checks and follow-ups after them, from the groups' values (letters: their sets):
// Welch's ANOVA, Levene's and the Brown-Forsythe tests, omega squared, the Kruskal-Wallis
// test, and Tukey-Kramer and Games-Howell for every pair.
Figures anova_check_figures(const Groups& groups, const std::vector<char>& letters);

}  // namespace stats
