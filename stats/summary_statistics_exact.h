// Exact figures beside the summary statistics (--exact): double precision throughout, the
// standard error as SD / sqrt(N), the t interval of the mean, the median and quartiles.
#pragma once

#include <span>

#include "stats/result_figure.h"

namespace stats {

struct ExactSummary {
  int n = 0;
  double mean = 0.0, median = 0.0, q1 = 0.0, q3 = 0.0;     // when n >= 1
  double sd = 0.0, se = 0.0, ci_low = 0.0, ci_high = 0.0;  // when n >= 2
};

// Two-pass mean and SD (divisor N - 1), se = SD / sqrt(N), the 95 % interval
// mean -/+ t(0.975, N - 1) se, and the quartiles interpolated between order statistics
// (position 1 + (N - 1) q, the usual default of R and NumPy).
ExactSummary exact_summary(std::span<const double> values);

// The q-quantile of ascending values by that rule; sorted must not be empty.
double interpolated_quantile(std::span<const double> sorted, double q);

// The figures for the log and the results file; those that need two values are undefined
// for one, and every one for none.
Figures exact_summary_figures(const ExactSummary& e);

// The assumption check after them: the Shapiro-Wilk test of normality.
Figures summary_check_figures(std::span<const double> values);

}  // namespace stats
