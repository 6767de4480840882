// The assumption checks, follow-up comparisons and rank-based figures of --exact against
// R: the data, the table of cases and R's figures are checked in under
// tests/fixtures/exact_checks (expected.R made them; R is not needed here).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "stats/effect_sizes.h"
#include "stats/linear_regression_exact.h"
#include "stats/t_test_exact.h"
#include "stats/group_tests.h"
#include "stats/hodges_lehmann.h"
#include "stats/pairwise_comparisons.h"
#include "stats/regression_checks.h"
#include "stats/linear_regression_math.h"
#include "stats/shapiro_wilk.h"
#include "tests/support/r_figures.h"

namespace {

using testsupport::Values;
using Got = testsupport::Figures;

// The trailing slash matters: ReadCases puts the file name straight after it.
const std::string kFixtures = std::string(VARNEX_SOURCE_DIR) + "/tests/fixtures/exact_checks/";

// One line of cases.txt. The kind is summary, t, fit, anova or u, and picks the function that
// computes the figures. The sets are names of data sets, and their order counts: x before y in a
// fit, with the standard deviations third.
struct Case {
  std::string name, kind;
  std::vector<std::string> sets;
};

// Splits each line at white space into name, kind and set names. A file that cannot be opened
// gives an empty list rather than an error here; the comparison of counts in AgreeWithR then
// fails, provided R's figures were read.
std::vector<Case> ReadCases() {
  std::vector<Case> cases;
  std::ifstream in(kFixtures + "cases.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Case c;
    words >> c.name >> c.kind;
    // Reads to the end of the line, since the number of sets depends on the kind.
    for (std::string set; words >> set;) c.sets.push_back(set);
    cases.push_back(c);
  }
  return cases;
}

// An empty reason means the figure is defined. Otherwise the number beside the reason is dropped,
// so that an undefined figure compares equal to a missing value on R's side.
std::optional<double> If(const std::string& why, double value) {
  return why.empty() ? std::optional<double>(value) : std::nullopt;
}

// The prefix brings its own underscore, or is empty: "first_" gives first_shapiro_w. AddSpread
// differs, as it adds the underscore itself.
void AddShapiroWilk(Got& got, const std::string& prefix, const stats::ShapiroWilk& s) {
  got[prefix + "shapiro_w"] = If(s.why, s.w);
  got[prefix + "shapiro_p"] = If(s.why, s.p);
}

void AddSpread(Got& got, const std::string& prefix, const stats::GroupTest& t) {
  got[prefix + "_f"] = If(t.why, t.statistic);
  got[prefix + "_p"] = If(t.why, t.p);
  // The degrees of freedom are kept even if the test has a reason for being undefined, so R's side
  // must hold numbers for them in that case too.
  got[prefix + "_df1"] = t.df1;
  got[prefix + "_df2"] = t.df2;
}

void AddSpreads(Got& got, const stats::Groups& groups) {
  AddSpread(got, "levene", stats::spread_test(groups, stats::SpreadCentre::kMean));
  AddSpread(got, "brown_forsythe", stats::spread_test(groups, stats::SpreadCentre::kMedian));
}

Got Summary(const Values& x) {
  Got got;
  AddShapiroWilk(got, "", stats::shapiro_wilk(x));
  return got;
}

Got TTest(const Values& x, const Values& y) {
  Got got;
  AddShapiroWilk(got, "first_", stats::shapiro_wilk(x));
  AddShapiroWilk(got, "second_", stats::shapiro_wilk(y));
  AddSpreads(got, {x, y});
  const stats::ExactTTest e = stats::exact_t_test(x, y);
  const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
  // Hedges' g is Cohen's d times a correction for the pooled degrees of freedom, so it is
  // undefined exactly when the pooled figures are.
  got["hedges_g"] = If(e.pooled_why, e.cohens_d * stats::hedges_correction(e.df));
  // The interval carries a reason of its own, apart from pooled_why, and both limits share it.
  const stats::Interval d = stats::cohens_d_interval(e.cohens_d, n1, n2);
  got["d_lower"] = If(d.why, d.low);
  got["d_upper"] = If(d.why, d.high);
  return got;
}

// Instrumental weighting when a third set (the standard deviations) is given.
Got Fit(const Values& x, const Values& y, const Values* sd) {
  // The weighting has to be set before fit_line runs, and exact_regression must then get the same
  // arrays that the line was fitted to.
  stats::RegressionFit fit;
  fit.weighting = sd ? stats::Weighting::kInstrumental : stats::Weighting::kNone;
  const double* sds = sd ? sd->data() : nullptr;
  stats::fit_line(fit, x.data(), y.data(), sds, static_cast<int>(x.size()));
  const stats::RegressionChecks c =
      stats::regression_checks(stats::exact_regression(fit, x.data(), y.data(), sds));
  Got got;
  // R's cor.test has no weights: the interval of r is compared without weighting only.
  got["r_lower"] = sd ? std::nullopt : If(c.r_interval.why, c.r_interval.low);
  got["r_upper"] = sd ? std::nullopt : If(c.r_interval.why, c.r_interval.high);
  got["adjusted_r_squared"] = If(c.adjusted_why, c.adjusted_r_squared);
  got["residual_se"] = If(c.residual_se_why, c.residual_se);
  got["p_of_a"] = If(c.a_why, c.p_a);
  // The name residuals_shapiro_w contains "shapiro", which is how Tolerance recognises it.
  AddShapiroWilk(got, "residuals_", c.residuals);
  return got;
}

// Each pair gives a group of figures whose names hold the method and the two set numbers. The
// reason belongs to the pair, so its figures are all defined or all undefined together; Tolerance
// relies on this for the two limits.
void AddPairs(Got& got, const std::string& method, const std::vector<stats::PairComparison>& pairs,
              bool with_df) {
  for (const stats::PairComparison& c : pairs) {
    // The sets are counted from 0 in the comparison but from 1 in the names: first 0 and second 2
    // under "tukey" become "tukey_1_3_".
    const std::string tag =
        method + "_" + std::to_string(c.first + 1) + "_" + std::to_string(c.second + 1) + "_";
    got[tag + "difference"] = If(c.why, c.difference);
    got[tag + "lower"] = If(c.why, c.low);
    got[tag + "upper"] = If(c.why, c.high);
    got[tag + "p"] = If(c.why, c.p);
    // Games-Howell has a df for each pair, from the two variances; Tukey-Kramer uses the one df
    // within all the sets.
    if (with_df) got[tag + "df"] = If(c.why, c.df);
  }
}

Got Anova(const stats::Groups& groups) {
  Got got;
  const stats::GroupTest welch = stats::welch_anova(groups);
  got["welch_f"] = If(welch.why, welch.statistic);
  // Welch's df are dropped along with F when the test is undefined, unlike those of the spread
  // tests and Kruskal-Wallis.
  got["welch_df1"] = If(welch.why, welch.df1);
  got["welch_df2"] = If(welch.why, welch.df2);
  got["welch_p"] = If(welch.why, welch.p);
  AddSpreads(got, groups);
  const stats::OmegaSquared omega = stats::omega_squared(stats::one_way(stats::group_moments(groups)));
  got["omega_squared"] = If(omega.why, omega.value);
  const stats::GroupTest h = stats::kruskal_wallis(groups);
  got["kruskal_h"] = If(h.why, h.statistic);
  got["kruskal_df"] = h.df1;
  got["kruskal_p"] = If(h.why, h.p);
  AddPairs(got, "tukey", stats::tukey_kramer(groups), false);
  AddPairs(got, "games_howell", stats::games_howell(groups), true);
  return got;
}

// The shift and its interval have separate reasons, because small sets can have a shift but no 95%
// interval. The flag for an exact interval is stored as 1 or 0, so that it can be compared like
// the other figures.
Got UTest(const Values& x, const Values& y) {
  const stats::HodgesLehmann h = stats::hodges_lehmann(x, y);
  return {{"hl_shift", If(h.shift_why, h.shift)},
          {"hl_lower", If(h.interval_why, h.low)},
          {"hl_upper", If(h.interval_why, h.high)},
          {"hl_exact", h.exact ? 1.0 : 0.0},
          {"rank_biserial", If(h.shift_why, h.rank_biserial)}};
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The length is checked first because the subtraction is unsigned and would wrap round for a
  // string shorter than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// How close a figure must come to R's: 1e-9 relative for the closed forms; 1e-7 for
// Shapiro-Wilk and the interval inversions; for what rests on the studentized range 1e-7
// relative or 1e-9 absolute, whichever is looser, and for its simultaneous intervals 1e-7
// of the half-width (R's qtukey, which sets it, is itself good to about 1e-7).
double Tolerance(const std::string& figure, double want, const Got& got) {
  const double relative = std::fabs(want);
  // The Shapiro-Wilk names carry different prefixes, so the word is looked for anywhere; rfind
  // with position 0 tests only the start, which picks out d_lower and d_upper.
  if (figure.find("shapiro") != std::string::npos || figure.rfind("d_", 0) == 0) {
    return 1e-7 * relative;
  }
  const bool range = figure.rfind("tukey_", 0) == 0 || figure.rfind("games_howell_", 0) == 0;
  // The absolute bound takes over for small p: at p = 0.001 the relative one would be 1e-10, so
  // 1e-9 is used, while p = 0.5 allows 5e-8.
  if (range && EndsWith(figure, "_p")) return std::max(1e-7 * relative, 1e-9);
  if (range && (EndsWith(figure, "_lower") || EndsWith(figure, "_upper"))) {
    // Cuts the name after its last underscore, so "tukey_1_2_lower" gives "tukey_1_2_", from which
    // both limits can be looked up.
    const std::string tag = figure.substr(0, figure.rfind('_') + 1);
    // Reading both limits without a check is sound only because the caller has found this one
    // defined and the pair shares one reason.
    const double half = std::fabs(*got.at(tag + "upper") - *got.at(tag + "lower")) / 2.0;
    // A limit can lie near 0 while its interval is wide. For 0.001 to 2.001 the half-width of 1
    // allows 1e-7 at the lower limit, where its own size would allow only 1e-10.
    return 1e-7 * std::max(relative, half);
  }
  // The floor of 1e-14 keeps an expected 0 from demanding an exact match.
  return std::max(1e-9 * relative, 1e-14);
}

TEST(ExactChecksTest, AgreeWithR) {
  const std::map<std::string, Values> d = testsupport::ReadRData(kFixtures);
  const std::map<std::string, Got> expected = testsupport::ReadRExpected(kFixtures);
  const std::vector<Case> cases = ReadCases();
  // Together with the look-up of each name below, equal counts mean that every case of R's is run,
  // as long as cases.txt names none twice.
  ASSERT_EQ(cases.size(), expected.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const Values*> sets;
    for (const std::string& name : c.sets) sets.push_back(&d.at(name));
    Got got;
    if (c.kind == "summary") {
      got = Summary(*sets[0]);
    } else if (c.kind == "t") {
      got = TTest(*sets[0], *sets[1]);
    } else if (c.kind == "fit") {
      got = Fit(*sets[0], *sets[1], sets.size() > 2 ? sets[2] : nullptr);
    } else if (c.kind == "anova") {
      stats::Groups groups;
      for (const Values* v : sets) groups.emplace_back(*v);
      got = Anova(groups);
    } else {
      // An unknown or misspelt kind ends up here and fails.
      ASSERT_EQ(c.kind, "u");
      got = UTest(*sets[0], *sets[1]);
    }
    ASSERT_EQ(expected.count(c.name), 1u);
    // R's figures drive the loop: one that is only computed here is not compared until expected.R
    // supplies it too.
    for (const auto& [figure, want] : expected.at(c.name)) {
      SCOPED_TRACE(figure);
      ASSERT_EQ(got.count(figure), 1u);
      const std::optional<double> have = got.at(figure);
      // Two undefined figures agree. This must be an ASSERT, since the values are read through the
      // optionals next.
      ASSERT_EQ(have.has_value(), want.has_value());
      if (want) {
        EXPECT_NEAR(*have, *want, Tolerance(figure, *want, got));
      }
    }
  }
}

}  // namespace

namespace {

// Figures that cannot be formed say why in words instead of a number.
TEST(ExactChecksTest, UndefinedFiguresSayWhy) {
  const Values one = {4.0}, two = {1.0, 3.0}, three = {1.0, 2.0, 3.0}, flat = {2.0, 2.0, 2.0},
               flat2 = {5.0, 5.0}, empty = {};
  struct Row {
    const char* what;
    // The reason is held as a string of its own, so it outlives the temporary result it is read
    // from.
    std::string why, expected;
  };
  // Each input is just short of what its figure needs. Tukey has 3 values in 2 sets, so 1 df.
  // Games-Howell has variances 2 and 1 over 2 and 3 values, which gives 1.78 / 1.06, about 1.7 df.
  // Three against three values have 20 arrangements, so the smallest two-sided p is 2 / 20 = 0.1,
  // too large for a 95% interval. The 5001 equal values also show that the size is reported before
  // the lack of variation.
  const Row rows[] = {
      {"Shapiro-Wilk of two", stats::shapiro_wilk(two).why, "needs at least 3 values"},
      {"Shapiro-Wilk of equal values", stats::shapiro_wilk(flat).why, "the values are all equal"},
      {"Shapiro-Wilk of 5001", stats::shapiro_wilk(Values(5001, 1.0)).why,
       "defined for at most 5000 values"},
      {"Levene of one set", stats::spread_test(stats::Groups{two}, stats::SpreadCentre::kMean).why,
       "needs at least two sets"},
      {"Levene of one value each", stats::spread_test({one, one}, stats::SpreadCentre::kMean).why,
       "one value in each set leaves no degrees of freedom"},
      {"Brown-Forsythe of equal deviations",
       stats::spread_test({flat, flat2}, stats::SpreadCentre::kMedian).why,
       "the deviations do not vary within the sets"},
      {"Welch with a set of one", stats::welch_anova({one, two}).why,
       "each set needs at least two values"},
      {"Welch with no spread", stats::welch_anova({flat, two}).why,
       "the values within a set are all equal"},
      {"Kruskal-Wallis of equal values", stats::kruskal_wallis({flat, flat}).why,
       "the values are all equal"},
      {"Kruskal-Wallis with an empty set", stats::kruskal_wallis({flat, empty}).why,
       "a set has no values"},
      {"Tukey with one df", stats::tukey_kramer({one, two}).front().why,
       "needs at least two degrees of freedom within the sets"},
      {"Games-Howell without spread", stats::games_howell({flat, flat2}).front().why,
       "the values within both sets are all equal"},
      {"Games-Howell below two df", stats::games_howell({two, three}).front().why,
       "fewer than two degrees of freedom"},
      {"omega squared without df",
       stats::omega_squared(stats::one_way(stats::group_moments({one, one}))).why,
       "one value in each set leaves no degrees of freedom"},
      {"d interval of one value each", stats::cohens_d_interval(1.0, 1.0, 1.0).why,
       "one value in each set leaves no degrees of freedom"},
      {"r interval of three pairs", stats::correlation_interval(0.5, 3.0).why,
       "needs at least 4 pairs"},
      {"r interval of a perfect line", stats::correlation_interval(1.0, 10.0).why,
       "r is 1 or -1: the points lie on the line"},
      {"Hodges-Lehmann of an empty set", stats::hodges_lehmann(empty, two).shift_why,
       "a set has no values"},
      {"Hodges-Lehmann interval of 3 and 3",
       stats::hodges_lehmann(three, Values{4.0, 5.0, 6.0}).interval_why,
       "too few values for a 95% interval"},
      {"Hodges-Lehmann interval of tied values", stats::hodges_lehmann(flat, flat).interval_why,
       "the values are all equal"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.why, r.expected) << r.what;
  // The correction is a bare number with no room for a reason, so an undefined one shows as NaN.
  EXPECT_TRUE(std::isnan(stats::hedges_correction(1.0)));
}

}  // namespace
