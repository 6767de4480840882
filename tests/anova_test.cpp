/*
 * Checks the one-way ANOVA at two levels: the arithmetic by direct calls to compute_anova, and the
 * whole dialogue by keys queued on a scripted terminal. The keys must be queued before the
 * dialogue starts. A test that wants to look at the window queues too few, so that the dialogue
 * breaks off with ScriptExhausted while its window is still up; a test that queues enough sees it
 * return and then reads the log. The log gathers the blocks of all the runs within a test. NIST
 * reference files, read by one helper, serve both levels.
 */
#include <cstdio>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/anova_dialogue.h"
#include "stats/anova_math.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/workspace.h"

namespace {

using stats::AnovaProblem;
using stats::AnovaTable;

// The spans only view the caller's vectors. A braced list in the call lives until the full
// expression ends, so the views hold for as long as compute_anova runs.
AnovaTable Compute(const std::vector<std::vector<double>>& groups) {
  std::vector<std::span<const double>> spans(groups.begin(), groups.end());
  return stats::compute_anova(spans);
}

// Two numbers agree here when they print alike. Four significant digits take at most 11
// characters, as in -1.234e-308, so the width of 12 sets the length and the buffer has room to
// spare.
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

// Takes the certified rows first and, once the data header is passed, treats the remaining lines
// as data. A file that cannot be opened fails a check that does not stop the test and gives no
// groups, so callers assert the group count before they go on.
NistAnova ReadNist(const std::string& name) {
  NistAnova d;
  std::ifstream in(std::string(VARNEX_REFERENCE_DIR) + "/nist/" + name);
  EXPECT_TRUE(in) << name;
  std::string line;
  bool in_data = false;
  // Collects the values by group number, so the groups come out in ascending order of that number,
  // and rows of one group need not stand together.
  std::map<int, std::vector<double>> by_group;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    // Two words are taken off the line, so on a Between or Within row the stream already stands at
    // the degrees of freedom.
    words >> first >> second;
    if (in_data) {
      std::istringstream row(line);
      int group;
      double value;
      // A line that does not begin with a whole number and a value, such as a blank one, is passed
      // over.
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
  // SStreat = A - CT = 87 - 73.5 and SSerror = Q - A = 91 - 87. Divided by 1 and 4 degrees of
  // freedom they give 13.5 and 1, hence F = 13.5.
  EXPECT_DOUBLE_EQ(t.ss_treat, 13.5);
  EXPECT_DOUBLE_EQ(t.ss_error, 4.0);
  EXPECT_DOUBLE_EQ(t.ms_treat, 13.5);
  EXPECT_DOUBLE_EQ(t.ms_error, 1.0);
  EXPECT_DOUBLE_EQ(t.f, 13.5);
}

TEST(AnovaMath, GroupsOfUnequalSize) {
  // Means 2 and 10, grand mean 7: SStreat = 3*25 + 5*9 = 120, SSerror = 2 + 40 = 42.
  AnovaTable t = Compute({{1, 2, 3}, {6, 8, 10, 12, 14}});
  // Eight values less two groups leave 6, so MSerror = 42/6 = 7, the divisor in the F expected
  // below.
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
    // Stops here if the file gave no groups, as the comparisons below would then mean nothing.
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
    // Tighter than the printed comparison: 20.996 would also print as 21, but it is 0.004 away and
    // the bound for F = 21 is 0.0021.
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
  // The reported group counts from 1, so the third group is 3 and not index 2.
  AnovaTable empty = Compute({{1, 2}, {3}, {}});
  EXPECT_EQ(empty.empty_group, 3);
  AnovaTable single = Compute({{1}, {5}, {9}});
  EXPECT_EQ(single.df2, 0);
  // The treatment side is still filled in when F is undefined: the mean is 5, so SStreat = 16 + 0
  // + 16 = 32, and over 2 degrees of freedom that is 16.
  EXPECT_DOUBLE_EQ(single.ss_treat, 32.0);
  EXPECT_DOUBLE_EQ(single.ms_treat, 16.0);
  EXPECT_EQ(single.ss_error, 0.0);
  AnovaTable flat = Compute({{0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}});
  // 0.1 and 0.3 have no exact binary form, so a rounding residue could pass for variation and
  // yield a huge F. The comparison is with exact zero for that reason; a tolerance would hide such
  // a residue.
  EXPECT_EQ(flat.ss_error, 0.0);
  EXPECT_EQ(flat.ms_error, 0.0);
}

// ---- The procedure on the scripted terminal ----

class AnovaProcedure : public testsupport::KitTest {
 protected:
  // The override replaces KitTest::SetUp, so that has to be called by hand, and first. The table
  // file is put in place for the significance level; the test of a missing table deletes it again.
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
    OpenLog();
  }
  // A row of the window's interior (the window opens at row 1, column 4).
  std::string Inner(int row) const { return RowPart(row + 2, 5, 69); }
  // 61 dashes, as wide as a full TREATMENTS row without the window's leading blank.
  static std::string Rule() { return std::string(61, '-'); }
};

TEST_F(AnovaProcedure, TwoSetsAreTakenWithoutAskingAndTheTableIsLoggedAndShown) {
  AddSet("Low", {1, 2, 3});
  AddSet("High", {4, 5, 6});
  term.Key(ui::kKeyEnter);  // the menu offers only 2
  EXPECT_THROW(stats::anova_dialogue(), testsupport::ScriptExhausted);

  EXPECT_EQ(Inner(2).substr(0, 20), " Sets used:  A  B   ");
  EXPECT_EQ(Inner(4).substr(0, 60), " SOURCE       d.f.        SS             MS                F");
  EXPECT_EQ(Inner(5).substr(0, 62), " " + Rule());
  EXPECT_EQ(Inner(6).substr(0, 62),
            " TREATMENTS   1            13.5          13.5             13.5");
  EXPECT_EQ(Inner(7).substr(0, 46), " ERROR        4              4             1  ");
  // The total row adds the two above it: 1 + 4 = 5 degrees of freedom and 13.5 + 4 = 17.5.
  EXPECT_EQ(Inner(9).substr(0, 30), " TOTAL        5           17.5");
  EXPECT_EQ(Inner(11).substr(0, 12), " p < 0.050  ");
  EXPECT_EQ(Inner(14).substr(0, 27), " Press any key to continue:");

  // The block is complete in the log even though the dialogue broke off at the key wait.
  EXPECT_EQ(LogBody(),
            "\n\n\nVARNEX ANOVA (F-test)\n----------------------\n\r"
            "Sets used:\n"
            "  A - Low                     \n"
            "  B - High                    \n"
            "\n\nSOURCE       d.f.        SS             MS                F\n" +
                Rule() + "\n" +
                "TREATMENTS   1            13.5          13.5             13.5"
                "\nERROR        4              4             1"
                "\n" + Rule() + "\n\r"
                "TOTAL        5           17.5\n"
                "\np < 0.050"
                "\n\n");
}

TEST_F(AnovaProcedure, VerdictAgainstTheGeneratedTable) {
  struct Case {
    std::vector<double> second;
    const char* verdict;
  };
  // With {1, 2, 3} first, F(1, 4) is 13.5, 150 and 1.5; the table has 7.71 and 21.2.
  const Case cases[] = {{{4, 5, 6}, "\np < 0.050\n\n"},
                        {{11, 12, 13}, "\np < 0.010\n\n"},
                        {{2, 3, 4}, "\nNOT SIGNIFICANT\n\n"}};
  for (const Case& c : cases) {
    // Without the reset the sets of the earlier cases would remain and the menu would offer more
    // than 2.
    workspace::reset_workspace();
    AddSet("One", {1, 2, 3});
    AddSet("Two", c.second);
    // One key for the menu and one for the wait below the result.
    term.Key(ui::kKeyEnter).Key(ui::kKeyEnter);
    EXPECT_NO_THROW(stats::anova_dialogue());
    EXPECT_EQ(ui::WindowDepth(), 0);
  }
  std::string log = LogBody();
  std::size_t at = 0;
  for (const Case& c : cases) {
    // Each search starts where the last verdict was found, so the verdicts must appear in the
    // order of the cases. Once one is missing, at is npos and the later searches fail as well.
    at = log.find(c.verdict, at);
    EXPECT_NE(at, std::string::npos) << c.verdict << "\n" << log;
  }
}

TEST_F(AnovaProcedure, FifteenAndUpStandOnASecondRowAndShareQuickKeys) {
  // Two values in each of 16 sets make N = 32, hence the 15, 16 and 31 degrees of freedom expected
  // at the end.
  for (int i = 0; i < 16; ++i) AddSet("S", {double(i), double(i) + 1.5});
  EXPECT_THROW(stats::anova_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(1).substr(0, 35), " How many groups of data to enter? ");
  EXPECT_EQ(RowPart(5, 7, 2), "2 ");
  EXPECT_EQ(Attr(5, 7), 0x70u);  // the bar starts on 2
  // A number takes three columns, so 14 stands twelve places after 2, at 7 + 12 * 3 = 43, and ends
  // the first row.
  EXPECT_EQ(RowPart(5, 43, 2), "14");
  EXPECT_EQ(Attr(5, 43), 0x2Fu);
  EXPECT_EQ(RowPart(7, 7, 5), "15 16");

  // "1" belongs to 10 .. 16; the last of them, 16, is all the sets.
  term.Type("1");
  EXPECT_THROW(stats::anova_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(2).substr(0, 53), " Sets used:  A  B  C  D  E  F  G  H  I  J  K  L  M   ");
  EXPECT_EQ(Inner(3).substr(0, 22), "            N  O  P   ");
  EXPECT_EQ(Inner(5).substr(0, 7), " SOURCE");
  std::string log = LogBody();
  EXPECT_NE(log.find("  P - S                       \n\n\nSOURCE"), std::string::npos) << log;
  EXPECT_NE(log.find("TREATMENTS   15    "), std::string::npos) << log;
  EXPECT_NE(log.find("\nERROR        16   "), std::string::npos) << log;
  EXPECT_NE(log.find("\n\rTOTAL        31   "), std::string::npos) << log;
}

TEST_F(AnovaProcedure, ASetChosenTwiceCountsTwice) {
  AddSet("Same", {1, 2, 3});
  AddSet("Other", {50, 60});
  AddSet("Third", {7, 8});
  // Enter accepts 2 groups and A answers for group 1; the keys then run out at the prompt for
  // group 2, which leaves that prompt on the screen.
  term.Key(ui::kKeyEnter).Type("A");  // k = 2 of 3 sets: asked
  EXPECT_THROW(stats::anova_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(RowPart(3, 5, 15), "  Sets used: A ");
  EXPECT_EQ(RowPart(5, 8, 22), " Group 2 choose set:  ");

  term.Key(ui::kKeyEnter).Type("AA").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::anova_dialogue());
  std::string log = LogBody();
  EXPECT_NE(log.find("Sets used:\n  A - Same                    \n  A - Same                    \n"
                     "\n\nSOURCE"),
            std::string::npos)
      << log;
  // Both groups have mean 2, so SStreat is 0, and each adds 2 to SSerror: 4 over 6 - 2 = 4 degrees
  // of freedom is 1. F = 0 is a proper result here and not an undefined one.
  EXPECT_NE(log.find("TREATMENTS   1               0             0                0"
                     "\nERROR        4              4             1"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("TOTAL        5              4\n\nNOT SIGNIFICANT\n\n"), std::string::npos)
      << log;
}

TEST_F(AnovaProcedure, NistHigherDifficultyGivesItsCertifiedF) {
  NistAnova d = ReadNist("SmLs07.dat");
  ASSERT_EQ(d.groups.size(), 9u);
  for (const auto& group : d.groups) AddSet("SmLs07", group);
  // Taking all nine sets skips the set prompts, so the one key left is for the wait at the end.
  term.Type("9").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::anova_dialogue());
  std::string log = LogBody();
  // 1.68/8 = 0.21 and 1.8/180 = 0.01, whose ratio is the certified 21.
  EXPECT_NE(log.find("TREATMENTS   8            1.68          0.21               21"
                     "\nERROR        180            1.8          0.01"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("TOTAL        188           3.48\n\np < 0.010\n\n"), std::string::npos) << log;
}

TEST_F(AnovaProcedure, UndefinedCasesAreExplainedInWords) {
  struct Case {
    std::vector<std::vector<double>> sets;
    std::string expected;  // the log from the table on
  };
  // With no error degrees of freedom the error mean square is undefined as well as F. In the
  // second case it is a true 0, and only F has no value; there the mean is 4, so SStreat = 3*4 +
  // 2*9 = 30.
  const Case cases[] = {
      {{{1}, {5}, {9}},
       "TREATMENTS   2              32            16        undefined"
       "\nERROR        0              0     undefined"
       "\n" + Rule() + "\n\r"
       "TOTAL        2             32\n"
       "\nF is undefined: every group has only one value, so error d.f. = 0.\n\n"},
      {{{2, 2, 2}, {7, 7}},
       "TREATMENTS   1              30            30        undefined"
       "\nERROR        3              0             0"
       "\n" + Rule() + "\n\r"
       "TOTAL        4             30\n"
       "\nF is undefined: the values do not vary within any group.\n\n"},
  };
  for (const Case& c : cases) {
    workspace::reset_workspace();
    for (const auto& set : c.sets) AddSet("X", set);
    term.Type(std::to_string(c.sets.size())).Key(ui::kKeyEnter);
    EXPECT_NO_THROW(stats::anova_dialogue());
  }
  workspace::reset_workspace();
  AddSet("Full", {1, 2});
  AddSet("Empty", {});
  term.Key(ui::kKeyEnter);
  EXPECT_THROW(stats::anova_dialogue(), testsupport::ScriptExhausted);
  // An empty set is refused after the choice of groups, with the message in the place of the
  // table. It names the group by position and the set by letter, since the two can differ.
  EXPECT_EQ(Inner(4).substr(0, 47), " No analysis: group 2 (set B) has no values.   ");

  std::string log = LogBody();
  for (const Case& c : cases) EXPECT_NE(log.find(c.expected), std::string::npos) << log;
  EXPECT_NE(log.find("  B - Empty                   \n\n\nNo analysis: group 2 (set B) has no "
                     "values.\n\n"),
            std::string::npos)
      << log;
  // printf writes a division by zero as inf or nan, so neither may turn up in the log of any run
  // above. The set names used here must not contain those letters.
  EXPECT_EQ(log.find("inf"), std::string::npos) << log;
  EXPECT_EQ(log.find("nan"), std::string::npos) << log;
}

TEST_F(AnovaProcedure, MissingTableSaysTheLevelIsUnavailable) {
  std::filesystem::remove(dir / "varnex2.dat");
  AddSet("Low", {1, 2, 3});
  AddSet("High", {4, 5, 6});
  // One key more than in a run with the table present, because the report of the unreadable file
  // waits for a key too. F is still computed and logged.
  term.Key(ui::kKeyEnter).Key(ui::kKeyEnter).Key(ui::kKeyEnter);  // menu, report, result
  EXPECT_NO_THROW(stats::anova_dialogue());
  std::string log = LogBody();
  EXPECT_NE(log.find("TOTAL        5           17.5\n"
                     "\nSignificance level unavailable: the table file could not be read.\n\n"),
            std::string::npos)
      << log;
}

TEST_F(AnovaProcedure, LeavingEarlyLogsNothing) {
  // Fewer than two sets: the message with the bell and a key wait.
  AddSet("Only", {1, 2});
  term.Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::anova_dialogue());
  EXPECT_EQ(term.beeps(), 1);
  // Esc in the group menu, and Esc at a set prompt.
  AddSet("Two", {3, 4});
  // A third set is needed to reach the set prompts, as two would be taken without asking.
  AddSet("Three", {5, 6});
  term.Key(ui::kKeyEsc);
  EXPECT_NO_THROW(stats::anova_dialogue());
  // Enter accepts 2 groups, A fills group 1, and Esc leaves at group 2, with a choice already
  // made.
  term.Key(ui::kKeyEnter).Type("A").Key(ui::kKeyEsc);
  EXPECT_NO_THROW(stats::anova_dialogue());
  EXPECT_EQ(ui::WindowDepth(), 0);
  // No key is left over, so each dialogue went as far as its keys were meant to take it.
  EXPECT_EQ(term.remaining(), 0u);
  EXPECT_EQ(LogBody(), "");
}

TEST_F(AnovaProcedure, FewerThanTwoSetsMessage) {
  AddSet("Only", {1, 2});
  // With no key queued the dialogue breaks off at its wait, and the message can be read from the
  // window.
  EXPECT_THROW(stats::anova_dialogue(), testsupport::ScriptExhausted);
  EXPECT_NE(Row(1).find("[ VARNEX Analysis of Variance (ANOVA) ]"), std::string::npos);
  EXPECT_EQ(Inner(1).substr(0, 39), "  You must have a minimum of 2 groups! ");
  EXPECT_EQ(term.beeps(), 1);
}

}  // namespace
