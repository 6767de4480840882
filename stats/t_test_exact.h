// Exact figures beside the t-test (--exact): the two-tailed p of the pooled t, the 95 %
// interval of the difference of the means, Welch's t with its degrees of freedom and p,
// and Cohen's d. Differences are the first set's mean less the second's, so t and d keep
// their sign here (the table shows |t|).
#pragma once

#include <span>
#include <string>

#include "stats/result_figure.h"

namespace stats {

struct ExactTTest {
  std::string pooled_why;   // "" when the pooled t, its p, the interval and d are defined
  double difference = 0.0;  // mean1 - mean2
  double t = 0.0, df = 0.0, p = 0.0, ci_low = 0.0, ci_high = 0.0, cohens_d = 0.0;
  std::string welch_why;  // "" when Welch's t is defined
  double welch_t = 0.0, welch_df = 0.0, welch_p = 0.0;
};

ExactTTest exact_t_test(std::span<const double> first, std::span<const double> second);

Figures exact_t_test_figures(const ExactTTest& e);

// The checks and effect sizes after them: Shapiro-Wilk for each set (named by its
// letter), Levene's and the Brown-Forsythe tests, Hedges' g and the 95 % interval of
// Cohen's d.
Figures t_test_check_figures(const ExactTTest& e, char letter1, std::span<const double> first,
                             char letter2, std::span<const double> second);

}  // namespace stats
