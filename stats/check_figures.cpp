/*
 * Turns the results of the spread tests, the normality test and the pairwise comparisons into
 * named figures. The small helpers take a figure by value and return it changed, so calls can be
 * nested. A test's reason for being undefined is passed on to figure_unless or interval_unless
 * with its numbers.
 */
#include "stats/check_figures.h"

#include "stats/group_tests.h"
#include "stats/pairwise_comparisons.h"

namespace stats {
namespace {

Figure in_sets(Figure f, const std::string& sets) {
  f.sets = sets;
  return f;
}

// One name yields both row names: "Levene" becomes "Levene F" and "Levene p".
Figure spread_figure(const GroupTest& t, const std::string& name, const std::string& label) {
  return with_f_df(figure_unless(t.why, name + " F", label, t.statistic), t.df1, t.df2, t.p,
                   name + " p");
}

void add_pairs(Figures& out, const std::vector<PairComparison>& pairs,
               const std::vector<char>& letters, const std::string& method,
               const std::string& words) {
  for (const PairComparison& c : pairs) {
    // first and second are 0-based group positions, so letters must have an entry for each group,
    // in the same order.
    const char a = letters[c.first], b = letters[c.second];
    // For sets A and C this is "A C", and the label ends "mean A less mean C", which tells the
    // reader the sign of the difference.
    const std::string sets = std::string(1, a) + ' ' + b;
    const std::string label = words + ", mean " + a + " less mean " + b;
    Figure difference =
        with_df(figure_unless(c.why, method + " difference", label, c.difference), c.df, c.p);
    difference.p_row = method + " p";
    out.push_back(in_sets(difference, sets));
    out.push_back(in_sets(
        with_df(interval_unless(c.why, method, "  95% simultaneous interval", c.low, c.high), c.df),
        sets));
  }
}

}  // namespace

Figure shapiro_wilk_figure(const ShapiroWilk& s, const std::string& label, const std::string& of,
                           const std::string& sets) {
  return in_sets(with_p(figure_unless(s.why, "Shapiro-Wilk W" + of, label, s.w), s.p,
                        "Shapiro-Wilk p" + of),
                 sets);
}

Figures spread_figures(const Groups& groups) {
  return {spread_figure(spread_test(groups, SpreadCentre::kMean), "Levene",
                        "Levene's test of equal spread (means), F"),
          spread_figure(spread_test(groups, SpreadCentre::kMedian), "Brown-Forsythe",
                        "Brown-Forsythe test (medians), F")};
}

Figures pairwise_figures(const Groups& groups, const std::vector<char>& letters) {
  Figures out;
  // The short method name goes into the row names, and the fuller wording only into the label.
  add_pairs(out, tukey_kramer(groups), letters, "Tukey", "Tukey-Kramer");
  add_pairs(out, games_howell(groups), letters, "Games-Howell", "Games-Howell");
  return out;
}

}  // namespace stats
