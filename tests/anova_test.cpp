#include <cstdio>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/anova.h"
#include "stats/anova_math.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

using stats::AnovaProblem;
using stats::AnovaTable;

AnovaTable Compute(const std::vector<std::vector<double>>& groups) {
  std::vector<std::span<const double>> spans(groups.begin(), groups.end());
  return stats::compute_anova(spans);
}

std::string G4(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%12.4g", x);
  return text;
}

// A NIST StRD one-way ANOVA file: the groups in file order and the certified table.
struct NistAnova {
  std::vector<std::vector<double>> groups;
  int df1 = 0, df2 = 0;
  double ss_treat = 0, ms_treat = 0, f = 0, ss_error = 0, ms_error = 0;
};

NistAnova ReadNist(const std::string& name) {
  NistAnova d;
  std::ifstream in(std::string(VARNEX_REFERENCE_DIR) + "/nist/" + name);
  EXPECT_TRUE(in) << name;
  std::string line;
  bool in_data = false;
  std::map<int, std::vector<double>> by_group;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (in_data) {
      std::istringstream row(line);
      int group;
      double value;
      if (row >> group >> value) by_group[group].push_back(value);
    } else if (first == "Between") {
      words >> d.df1 >> d.ss_treat >> d.ms_treat >> d.f;
    } else if (first == "Within") {
      words >> d.df2 >> d.ss_error >> d.ms_error;
    } else if (first == "Data:" && second != "1") {
      in_data = true;  // the header line of the data block
    }
  }
  for (auto& [group, values] : by_group) d.groups.push_back(values);
  return d;
}

// ---- Arithmetic ----

TEST(AnovaMath, TwoSmallGroupsByHand) {
  // G = 21, N = 6, CT = 73.5, Q = 91, A = 36/3 + 225/3 = 87.
  AnovaTable t = Compute({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(t.problem, AnovaProblem::kNone);
  EXPECT_EQ(t.n, 6);
  EXPECT_EQ(t.df1, 1);
  EXPECT_EQ(t.df2, 4);
  EXPECT_DOUBLE_EQ(t.ss_treat, 13.5);
  EXPECT_DOUBLE_EQ(t.ss_error, 4.0);
  EXPECT_DOUBLE_EQ(t.ms_treat, 13.5);
  EXPECT_DOUBLE_EQ(t.ms_error, 1.0);
  EXPECT_DOUBLE_EQ(t.f, 13.5);
}

TEST(AnovaMath, GroupsOfUnequalSize) {
  // Means 2 and 10, grand mean 7: SStreat = 3*25 + 5*9 = 120, SSerror = 2 + 40 = 42.
  AnovaTable t = Compute({{1, 2, 3}, {6, 8, 10, 12, 14}});
  EXPECT_EQ(t.df2, 6);
  EXPECT_NEAR(t.ss_treat, 120.0, 1e-12);
  EXPECT_NEAR(t.ss_error, 42.0, 1e-12);
  EXPECT_NEAR(t.f, 120.0 / 7.0, 1e-12);
}

// A common offset far above the spread: the sums are formed on shifted values, so the
// certified F of 21 comes out at every level of difficulty (unshifted, the 1e12 file gives
// a negative treatment sum of squares and F = -60).
TEST(AnovaMath, NistCertifiedTablesAtEveryDifficulty) {
  for (const char* name : {"SmLs01.dat", "SmLs04.dat", "SmLs07.dat", "SiRstv.dat", "AtmWtAg.dat"}) {
    SCOPED_TRACE(name);
    NistAnova d = ReadNist(name);
    ASSERT_GE(d.groups.size(), 2u);
    AnovaTable t = Compute(d.groups);
    ASSERT_EQ(t.problem, AnovaProblem::kNone);
    EXPECT_EQ(t.df1, d.df1);
    EXPECT_EQ(t.df2, d.df2);
    // Every number as the table prints it, to four significant digits.
    EXPECT_EQ(G4(t.ss_treat), G4(d.ss_treat));
    EXPECT_EQ(G4(t.ms_treat), G4(d.ms_treat));
    EXPECT_EQ(G4(t.ss_error), G4(d.ss_error));
    EXPECT_EQ(G4(t.ms_error), G4(d.ms_error));
    EXPECT_EQ(G4(t.f), G4(d.f));
    EXPECT_NEAR(t.f, d.f, d.f * 1e-4);
  }
}

TEST(AnovaMath, UndefinedCasesAreNamedInsteadOfDivided) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> groups;
    AnovaProblem problem;
  };
  const Case cases[] = {
      {"a group with no values", {{1, 2}, {}}, AnovaProblem::kEmptyGroup},
      {"every group one value", {{1}, {5}, {9}}, AnovaProblem::kNoErrorDf},
      {"no variation within groups", {{2, 2, 2}, {7, 7}}, AnovaProblem::kNoErrorVariation},
      {"constant non-integer groups", {{0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}},
       AnovaProblem::kNoErrorVariation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnovaTable t = Compute(c.groups);
    EXPECT_EQ(t.problem, c.problem);
  }
  AnovaTable empty = Compute({{1, 2}, {3}, {}});
  EXPECT_EQ(empty.empty_group, 3);
  AnovaTable single = Compute({{1}, {5}, {9}});
  EXPECT_EQ(single.df2, 0);
  EXPECT_DOUBLE_EQ(single.ss_treat, 32.0);
  EXPECT_DOUBLE_EQ(single.ms_treat, 16.0);
  EXPECT_EQ(single.ss_error, 0.0);
  AnovaTable flat = Compute({{0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}});
  EXPECT_EQ(flat.ss_error, 0.0);
  EXPECT_EQ(flat.ms_error, 0.0);
}

}  // namespace
