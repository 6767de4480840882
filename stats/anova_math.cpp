#include "stats/anova_math.h"

#include <cfloat>
#include <cmath>

namespace stats {
namespace {

bool varies(std::span<const double> group) {
  for (double x : group) {
    if (x != group[0]) return true;
  }
  return false;
}

// Marks what the sums of squares beyond double range leave undefined; finite entries
// are kept.
void overflowed(AnovaTable& t) {
  t.problem = AnovaProblem::kOverflow;
  t.ss_treat_undefined = !std::isfinite(t.ss_treat);
  t.ss_error_undefined = !std::isfinite(t.ss_error);
  t.ss_total_undefined = !std::isfinite(t.ss_treat + t.ss_error);
  if (t.ss_treat_undefined) t.ss_treat = t.ms_treat = 0.0;
  if (t.ss_error_undefined) t.ss_error = 0.0;
  if (t.df2 > 0 && !t.ss_error_undefined) t.ms_error = t.ss_error / t.df2;
}

// Squares below the normal range: no sum of squares is kept.
void underflowed(AnovaTable& t) {
  t.problem = AnovaProblem::kUnderflow;
  t.ss_treat_undefined = t.ss_error_undefined = t.ss_total_undefined = true;
  t.ss_treat = t.ss_error = t.ms_treat = t.ms_error = 0.0;
}

}  // namespace

AnovaTable compute_anova(const std::vector<std::span<const double>>& groups) {
  AnovaTable t;
  const int k = static_cast<int>(groups.size());
  for (int i = 0; i < k; ++i) {
    t.n += static_cast<int>(groups[i].size());
    if (groups[i].empty() && t.problem == AnovaProblem::kNone) {
      t.problem = AnovaProblem::kEmptyGroup;
      t.empty_group = i + 1;
    }
  }
  t.df1 = k - 1;
  t.df2 = t.n - k;
  if (t.problem == AnovaProblem::kEmptyGroup || k < 2) return t;

  // 1. Sums of the shifted values, group by group.
  const double shift = groups[0][0];
  double g = 0.0, q = 0.0, a = 0.0;
  bool any_variation = false;
  bool any_difference = false;  // a value differs from the first
  for (std::span<const double> group : groups) {
    double total = 0.0;
    for (double value : group) {
      const double x = value - shift;
      total += x;
      g += x;
      q += x * x;
      any_difference = any_difference || x != 0.0;
    }
    a += total * total / static_cast<double>(group.size());
    any_variation = any_variation || varies(group);
  }

  // 2. Sums of squares, mean squares and F.
  const double ct = g * g / t.n;
  const double ss_total = q - ct;
  t.ss_treat = a - ct;
  t.ss_error = ss_total - t.ss_treat;
  t.ms_treat = t.ss_treat / t.df1;
  if (any_difference && q < DBL_MIN) {
    // Squares below the normal range have lost their digits (or vanished).
    underflowed(t);
    return t;
  }
  if (!std::isfinite(q) || !std::isfinite(a) || !std::isfinite(ct)) {
    overflowed(t);
    return t;
  }
  if (t.df2 == 0) {
    t.problem = AnovaProblem::kNoErrorDf;
    return t;
  }
  // Constant groups leave exactly no error; rounding may leave a speck of either sign,
  // and a sum of squares is never negative.
  if (!any_variation || !(t.ss_error > 0.0)) {
    t.problem = AnovaProblem::kNoErrorVariation;
    t.ss_error = 0.0;
    t.ms_error = 0.0;
    return t;
  }
  // F stays in range: SSerror = Q - A is 0 or at least a rounding step of Q, which is at
  // least SStreat, so F is below about 1e16 * df2.
  t.ms_error = t.ss_error / t.df2;
  t.f = t.ms_treat / t.ms_error;
  return t;
}

const char* anova_problem_words(AnovaProblem problem) {
  switch (problem) {
    case AnovaProblem::kEmptyGroup:
      return "a group has no values";
    case AnovaProblem::kNoErrorDf:
      return "every group has only one value";
    case AnovaProblem::kNoErrorVariation:
      return "the values do not vary within any group";
    case AnovaProblem::kOverflow:
      return "the sums of squares are too large (overflow)";
    case AnovaProblem::kUnderflow:
      return "the squares of the values are too small (underflow)";
    case AnovaProblem::kNone:
      break;
  }
  return "";
}

}  // namespace stats
