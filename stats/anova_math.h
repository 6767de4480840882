// The arithmetic of the one-way analysis of variance: sums, sums of squares, mean squares
// and F. No screen, no files.
#pragma once

#include <span>
#include <vector>

namespace stats {

// Why the table cannot be completed, or kNone when every entry is defined.
enum class AnovaProblem {
  kNone,
  kEmptyGroup,      // a group has no values: its mean, and everything after, is undefined
  kNoErrorDf,       // every group holds one value: df2 = 0, MSerror and F are undefined
  kNoErrorVariation, // the values do not vary within the groups: MSerror = 0, F undefined
  kOverflow,        // a sum of squares is beyond the range of double precision
  kUnderflow        // the values vary, but their squares are below the range of double
                    // precision: no sum of squares can be trusted, F undefined
};

struct AnovaTable {
  AnovaProblem problem = AnovaProblem::kNone;
  int empty_group = 0;  // with kEmptyGroup: the first such group, 1-based
  int n = 0;            // total number of values
  int df1 = 0, df2 = 0;
  double ss_treat = 0.0, ss_error = 0.0;
  double ms_treat = 0.0;  // defined unless kEmptyGroup
  double ms_error = 0.0;  // defined for kNone and kNoErrorVariation
  double f = 0.0;         // defined for kNone only
  // With kOverflow and kUnderflow: the entries that are not defined (their values are
  // then 0; F is never defined then). SStreat stands for MStreat too and SSerror for MSerror; TOTAL is
  // SStreat + SSerror.
  bool ss_treat_undefined = false;
  bool ss_error_undefined = false;
  bool ss_total_undefined = false;
};

// Computes the table for the groups in order. The sums are formed on the values less
// one constant, the first value of the first group: the sums of squares are unchanged in
// exact arithmetic, and a large offset common to all values (1e12 with a spread of 0.1,
// say) no longer cancels away every significant digit of Q - CT and A - CT. No entry is
// ever infinite or NaN: what leaves the range of double precision is marked undefined.
AnovaTable compute_anova(const std::vector<std::span<const double>>& groups);

// Why the table cannot be completed, in a few words ("every group has only one value");
// "" for kNone. One source for the procedure's verdict line and the exact figures.
const char* anova_problem_words(AnovaProblem problem);

}  // namespace stats
