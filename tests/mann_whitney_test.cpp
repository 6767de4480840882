/*
 * Checks the Mann-Whitney U-test first as plain arithmetic, then as an interactive procedure. The
 * arithmetic tests call the sorting, ranking, median and z functions directly with small inputs
 * whose results can be worked out by hand. The procedure tests queue keystrokes on a scripted
 * terminal, run the dialogue, and compare what it leaves on the screen and in the log. A script
 * that ends too early makes the dialogue throw at its next key wait, which several tests use to
 * stop it while its window is still showing. Keys must therefore be queued before the dialogue is
 * called, and sets added before they are chosen by letter.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/critical_table_layout.h"
#include "stats/mann_whitney_dialogue.h"
#include "stats/mann_whitney_math.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"
#include "workspace/workspace.h"

namespace {

using stats::URanking;

// The vector parameters let the tests pass braced lists directly.
URanking Rank(const std::vector<double>& first, const std::vector<double>& second) {
  return stats::rank_two_samples(first, second);
}

// ---- Arithmetic ----

TEST(RankMath, ShellSortOrdersAnyInput) {
  // A fixed seed gives the same sequence on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  // Sizes 0 and 1 cover the nothing-to-sort cases. With only 50 possible values, from -25 to 24,
  // the runs of 199 and 400 must contain duplicates.
  for (int n : {0, 1, 2, 3, 10, 199, 400}) {
    std::vector<stats::RankedValue> entries;
    for (int i = 0; i < n; ++i) {
      entries.push_back({static_cast<float>(random() % 50) - 25.0f, 1 + i % 2, 0.0f});
    }
    // The expected order is copied out before the sort, because shell_sort rearranges the entries
    // in place. Only values are compared, so the order among equal entries is left open.
    std::vector<float> expected;
    for (const auto& e : entries) expected.push_back(e.value);
    std::sort(expected.begin(), expected.end());
    stats::shell_sort(entries);
    std::vector<float> got;
    for (const auto& e : entries) got.push_back(e.value);
    EXPECT_EQ(got, expected) << n;
  }
}

// The input must already be sorted, since ranks come from positions. The two 2s hold positions 2
// and 3 and share 2.5; the three 3s hold 4, 5 and 6 and share 5; the 9 then gets 7, not 4, because
// a tie uses up all its positions. Ties are shared across both sets.
TEST(RankMath, TiesShareTheMeanOfTheirRanks) {
  std::vector<stats::RankedValue> sorted = {
      {1, 1, 0}, {2, 2, 0}, {2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {3, 2, 0}, {9, 1, 0}};
  stats::assign_ranks(sorted);
  std::vector<float> ranks;
  for (const auto& e : sorted) ranks.push_back(e.rank);
  EXPECT_EQ(ranks, (std::vector<float>{1, 2.5f, 2.5f, 5, 5, 5, 7}));
}

// With an even count the median is the mean of the two middle values, here (4 + 6) / 2 = 5.
TEST(RankMath, MedianOfOddAndEvenCounts) {
  const float odd[] = {1, 4, 9};
  const float even[] = {1, 4, 6, 9};
  EXPECT_EQ(stats::median_of_sorted(odd), 4.0f);
  EXPECT_EQ(stats::median_of_sorted(even), 5.0f);
}

TEST(RankMath, NegativesAndZerosRankLikeAnyValue) {
  URanking r = Rank({0, -3.5, 2}, {-7, 0, 1, 4});
  // Sorted: -7 (2), -3.5 (1), 0 0 (ranks 3, 4 -> 3.5 each), 1 (2), 2 (1), 4 (2).
  EXPECT_EQ(r.ranks2.front(), 1.0f);  // the smallest value of both sets
  // The samples go in unsorted and come back sorted, with the ranks lined up to the sorted values:
  // -3.5 has rank 2, 0 has 3.5 and 2 has 6.
  EXPECT_EQ(r.values1, (std::vector<float>{-3.5f, 0, 2}));
  EXPECT_EQ(r.ranks1, (std::vector<float>{2, 3.5f, 6}));
  EXPECT_EQ(r.ranks2, (std::vector<float>{1, 3.5f, 5, 7}));
  EXPECT_EQ(r.r1 + r.r2, 7.0f * 8.0f / 2.0f);
  EXPECT_EQ(r.r1, 11.5f);
  // U counts the pairs whose first value is below the second, with a tie as half: -3.5 is below
  // three values, 0 below two and tied with one, 2 below one, so 3 + 2.5 + 1 = 6.5.
  EXPECT_EQ(r.u, 3 * 4 + 6 - 11.5f);  // 6.5
  EXPECT_EQ(r.u + r.u_prime, 12.0f);
  EXPECT_EQ(r.median1, 0.0f);
  EXPECT_EQ(r.median2, 0.5f);
}

TEST(RankMath, DifferencesBeyondSinglePrecisionAreTies) {
  // Ranking works on floats, and 1.0 + 1e-9 rounds to 1.0f. The two values therefore tie for
  // positions 1 and 2 and get 1.5 each.
  URanking r = Rank({1.0, 5}, {1.0 + 1e-9, 2});
  EXPECT_EQ(r.ranks1.front(), 1.5f);
  EXPECT_EQ(r.ranks2.front(), 1.5f);
}

TEST(RankMath, AllValuesEqualGiveTheMiddleRankAndHalfTheProduct) {
  // All 21 values tie, so each gets (1 + 21) / 2 = 11. Then r1 = 99 and U = 108 + 45 - 99 = 54,
  // exactly half of 9 * 12, which is also the mean of U and so gives z = 0.
  URanking r = Rank(std::vector<double>(9, 4.25), std::vector<double>(12, 4.25));
  for (float rank : r.ranks1) EXPECT_EQ(rank, 11.0f);
  for (float rank : r.ranks2) EXPECT_EQ(rank, 11.0f);
  EXPECT_EQ(r.u, 54.0f);
  EXPECT_EQ(r.u_prime, 54.0f);
  EXPECT_EQ(stats::normal_z(r.u, 9, 12), 0.0f);
}

TEST(RankMath, LargestSetsKeepUPlusUPrimeExact) {
  std::mt19937 random(11);
  std::vector<double> a, b;
  for (int i = 0; i < 200; ++i) a.push_back(static_cast<double>(random() % 97) / 4.0);
  for (int i = 0; i < 200; ++i) b.push_back(static_cast<double>(random() % 89) / 4.0 + 1.0);
  URanking r = Rank(a, b);
  // Exact equality is fair here: rank sums are multiples of one half and stay far below the point
  // where a float loses halves, even at 200 values a set.
  EXPECT_EQ(r.u + r.u_prime, 40000.0f);
  EXPECT_EQ(r.r1 + r.r2, 400.0f * 401.0f / 2.0f);
}

TEST(RankMath, NormalApproximationAndItsStrictCut) {
  // n1 = n2 = 21: mean 220.5, sigma = sqrt(21 * 21 * 43 / 12) = sqrt(1580.25).
  EXPECT_FLOAT_EQ(stats::normal_z(298.0f, 21, 21), 77.5f / std::sqrt(1580.25f));
  EXPECT_FLOAT_EQ(stats::normal_z(142.0f, 21, 21), -78.5f / std::sqrt(1580.25f));
  // n1 = 10, n2 = 30: mean 150, sigma = sqrt(300 * 41 / 12) = sqrt(1025).
  EXPECT_FLOAT_EQ(stats::normal_z(10.0f, 10, 30), -140.0f / std::sqrt(1025.0f));
  // The sign of z is ignored and the cut is strict, so exactly 1.96 on either side is not
  // significant.
  EXPECT_FALSE(stats::z_significant(1.95f));
  EXPECT_TRUE(stats::z_significant(-1.97f));
  EXPECT_FALSE(stats::z_significant(1.96f));
  EXPECT_FALSE(stats::z_significant(-1.96f));
  EXPECT_EQ(stats::u_min(3, 5), 3.0f);
  EXPECT_EQ(stats::u_min(7, 5), 5.0f);
}

// ---- The procedure on the scripted terminal ----

// Two samples whose U (the count of pairs with the first value below the second, when no
// value is shared) is exactly u: the second sample is 10, 20, ..., 10 n2; each first value
// 10 (n2 - d) + 5 lies below exactly d of them.
struct Samples {
  std::vector<double> first, second;
};
// Hands out u greedily: each first value takes as many pairs as it can, at most n2, until none are
// left. For n1 = n2 = 9 and u = 17, d is 9, 8, then 0, giving 5, 15 and seven 95s. u must lie in 0
// to n1 * n2; a larger one would leave pairs unassigned. First values end in 5 and second values
// in 0, so no ties arise.
Samples WithU(int n1, int n2, int u) {
  Samples s;
  for (int j = 1; j <= n2; ++j) s.second.push_back(10.0 * j);
  for (int i = 0; i < n1; ++i) {
    int d = std::min(u, n2);
    u -= d;
    s.first.push_back(10.0 * (n2 - d) + 5);
  }
  return s;
}

// Installs the table file and opens the log before each test body, so a test about a missing table
// has to delete the file itself.
class MannWhitneyProcedure : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
    OpenLog();
  }
  // A row of the window's interior (the window opens at row 2, column 4).
  std::string Inner(int row) const { return RowPart(row + 3, 5, 69); }
  // The U table's cell for block k (0: .002, 1: .02, 2: .05), as the program reads it.
  float UCell(int k, int n1, int n2) const {
    // The name is relative, so the file is looked up in the current working directory. A file that
    // cannot be opened, or a cell that does not parse, yields -1, which fails the caller's
    // comparison with the expected critical value.
    std::FILE* f = std::fopen("varnex2.dat", "r");
    float value = -1;
    if (f) {
      constexpr stats::TableShape kBlocks[] = {stats::kU002Section, stats::kU02Section,
                                               stats::kU05Section};
      // The stats:: prefix is required: unqualified, the name would find this member function
      // instead of the one that computes the cell's byte offset.
      std::fseek(f, stats::UCell(kBlocks[k], n1, n2), SEEK_SET);
      if (std::fscanf(f, "%f", &value) != 1) value = -1;
      std::fclose(f);
    }
    return value;
  }
  // Runs the test on sets A (first) and B (second), chosen at the prompts.
  void RunOnAB() {
    // The letters answer the two set prompts and Enter answers the final key wait. A depth of zero
    // afterwards shows that the dialogue closed its windows.
    term.Type("AB").Key(ui::kKeyEnter);
    EXPECT_NO_THROW(stats::mann_whitney_dialogue());
    EXPECT_EQ(ui::WindowDepth(), 0);
  }
};

TEST_F(MannWhitneyProcedure, TableCaseLoggedAndShownByteForByte) {
  // The samples below are built to hit this critical value exactly, so the test stops here if the
  // table holds something else.
  ASSERT_EQ(UCell(2, 9, 9), 17.0f);  // the published two-tailed .05 value for 9 and 9
  Samples s = WithU(9, 9, 17);       // {5, 15, 95 x 7} against {10 .. 90}
  AddSet("Smaller", s.first);
  AddSet("Larger", s.second);
  // No key is queued for the closing prompt, so the dialogue throws there and leaves its results
  // on the screen to be read. The log is already complete by then.
  term.Type("AB");
  EXPECT_THROW(stats::mann_whitney_dialogue(), testsupport::ScriptExhausted);

  EXPECT_EQ(Inner(1).substr(0, 20), " Results of U-test. ");
  EXPECT_EQ(Inner(2).substr(0, 30), "   A - Smaller                ");
  EXPECT_EQ(Inner(4).substr(0, 49), " " + std::string(48, '='));
  EXPECT_EQ(Inner(5).substr(0, 43), " Set        N       Mean rank        Median");
  EXPECT_EQ(Inner(7).substr(0, 45), " A          9        12.1              95.000");
  EXPECT_EQ(Inner(8).substr(0, 45), " B          9         6.9              50.000");
  EXPECT_EQ(Inner(10).substr(0, 46), "                U = 17.000      U' = 64.000   ");
  EXPECT_EQ(Inner(11).substr(0, 24), "   critical value = 17  ");
  EXPECT_EQ(Inner(12).substr(0, 53), "      significance: at p < 0.050   (two-tailed test) ");
  EXPECT_EQ(Inner(14).substr(0, 27), " Press any key to continue:");

  // The log is not a copy of the screen: its lines lack the window's leading blank column, and U'
  // is padded to a wider field.
  EXPECT_EQ(LogBody(),
            "\n\nResults of U-test.\n"
            "  A - Smaller                 \n  B - Larger                  \n"
            "================================================\n"
            "Set        N       Mean rank        Median\n"
            "------------------------------------------------\n"
            "A          9        12.1              95.000\n"
            "B          9         6.9              50.000\n"
            "------------------------------------------------\n"
            "               U = 17.000      U' =    64.000\n"
            "  critical value = 17 \n"
            "     significance: at p < 0.050   (two-tailed test)"
            "\n\n");
}

TEST_F(MannWhitneyProcedure, TableLevelsFromTheGeneratedTable) {
  // Published two-tailed values for 9 and 9: .002 -> 7, .02 -> 14, .05 -> 17.
  ASSERT_EQ(UCell(0, 9, 9), 7.0f);
  ASSERT_EQ(UCell(1, 9, 9), 14.0f);
  struct Case {
    int u;
    const char* expected;
  };
  // A U equal to the critical value counts as significant, and the strictest level that fits is
  // reported: 7 gives .002, 14 gives .02. One above the .05 value, 18, is reported with critical
  // value 0. For U = 65, U' is 16, which passes 17 but not 14, so the level is .05.
  const Case cases[] = {
      {7, "  critical value = 7  \n     significance: at p < 0.002   (two-tailed test)\n\n"},
      {14, "  critical value = 14 \n     significance: at p < 0.020   (two-tailed test)\n\n"},
      {18, "  critical value = 0  \n     significance: Not Significant using critical values of "
           "U\n\n"},
      {81 - 16, "  critical value = 17 \n     significance: at p < 0.050"},  // U' is the smaller
  };
  for (const Case& c : cases) {
    // Without the reset the new sets would take the letters after B, and RunOnAB would test the
    // first pair again. The log carries on through the loop.
    workspace::reset_workspace();
    Samples s = WithU(9, 9, c.u);
    AddSet("First", s.first);
    AddSet("Second", s.second);
    RunOnAB();
  }
  std::string log = LogBody();
  std::size_t at = 0;
  for (const Case& c : cases) {
    // Each search starts where the previous match began, so the results must appear in the order
    // they were run.
    at = log.find(c.expected, at);
    EXPECT_NE(at, std::string::npos) << c.u << "\n" << log;
  }
}

TEST_F(MannWhitneyProcedure, NormalCaseWithAllValuesEqualGivesZeroZ) {
  // All 42 values tie at rank 21.5, so U is 441 / 2 = 220.5, equal to its mean. That makes z zero,
  // with no area between mean and z and one half beyond it.
  AddSet("Same", std::vector<double>(21, 5.0));
  AddSet("Same too", std::vector<double>(21, 5.0));
  RunOnAB();
  EXPECT_EQ(LogBody(),
            "\n\nResults of U-test.\n"
            "  A - Same                    \n  B - Same too                \n"
            "================================================\n"
            "Set        N       Mean rank        Median\n"
            "------------------------------------------------\n"
            "A         21        21.5               5.000\n"
            "B         21        21.5               5.000\n"
            "------------------------------------------------\n"
            "               U = 220.500     U' =   220.500\n"
            "\n----    The critical-ratio or 'z'= 0.0000"
            "\nproportional area FROM mean to z = 0.0000"
            "\n      proportional area BEYOND z = 0.5000"
            "\n                     significance: NOT SIGNIFICANT"
            "\n\n");
}

// The normal-approximation block is the longest: the window holds all of it, from the
// title row to the key prompt, without scrolling.
TEST_F(MannWhitneyProcedure, NormalCaseScreenShowsTheWholeBlock) {
  AddSet("Same", std::vector<double>(21, 5.0));
  AddSet("Same too", std::vector<double>(21, 5.0));
  std::vector<std::string> rows;
  std::string bottom;
  // The callback runs once both letters are consumed and before Enter, while the window is still
  // open. After the call returns the window is gone, so the rows have to be captured here.
  term.Type("AB").Then([&] {
    for (int r = 0; r < 18; ++r) {
      std::string row = Inner(r);
      // On a blank row find_last_not_of returns npos, and adding 1 wraps to 0, so the whole row is
      // erased and compares equal to the empty string.
      rows.push_back(row.erase(row.find_last_not_of(' ') + 1));
    }
    // The interior takes screen rows 3 to 20, which puts the frame's bottom at row 21. Its 71
    // columns are the 69 interior ones plus two corners.
    bottom = RowPart(21, 4, 71);
  });
  term.Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  const std::vector<std::string> expected = {
      "",
      " Results of U-test.",
      "   A - Same",
      "   B - Same too",
      " " + std::string(48, '='),
      " Set        N       Mean rank        Median",
      " " + std::string(48, '-'),
      " A         21        21.5               5.000",
      " B         21        21.5               5.000",
      " " + std::string(48, '-'),
      "                U = 220.500     U' = 220.500",
      "",
      " ----    The critical-ratio or 'z'= 0.0000",
      " proportional area FROM mean to z = 0.0000",
      "       proportional area BEYOND z = 0.5000",
      "                     significance: NOT SIGNIFICANT",
      "",
      " Press any key to continue:",
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(bottom, "\xC8" + std::string(69, '\xCD') + "\xBC");  // the frame's bottom row
}

TEST_F(MannWhitneyProcedure, NormalCaseDecidesOnZStrictlyAboveOnePointNineSix) {
  struct Case {
    int u;
    const char* expected;
  };
  // n1 = n2 = 21: z = (U - 220.5) / sqrt(1580.25).
  const Case cases[] = {
      {298, "z'= 1.9496\nproportional area FROM mean to z = 0.4744"
            "\n      proportional area BEYOND z = 0.0256"
            "\n                     significance: NOT SIGNIFICANT\n\n"},
      {142, "z'= -1.9747\nproportional area FROM mean to z = 0.4756"
            "\n      proportional area BEYOND z = 0.0244"
            "\n                     significance: p < .05  (or less)\n\n"},
      {441, "z'= 5.5468\nproportional area FROM mean to z = 0.5000"
            "\n      proportional area BEYOND z = 0.0000"
            "\n                     significance: p < .05  (or less)\n\n"},
  };
  for (const Case& c : cases) {
    workspace::reset_workspace();
    Samples s = WithU(21, 21, c.u);
    AddSet("First", s.first);
    AddSet("Second", s.second);
    RunOnAB();
  }
  std::string log = LogBody();
  for (const Case& c : cases) EXPECT_NE(log.find(c.expected), std::string::npos) << log;
}

TEST_F(MannWhitneyProcedure, TwentyUsesTheTableAndTwentyOneTheNormalCurve) {
  AddSet("Five", {1, 2, 3, 4, 5});
  AddSet("Twenty", std::vector<double>(20, 3.0));
  AddSet("Twenty-one", std::vector<double>(21, 3.0));
  // Both runs use the same first set of five, so only the size of the second set can account for
  // the change of method.
  term.Type("AB").Key(ui::kKeyEnter).Type("AC").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  std::string log = LogBody();
  // The log opens with two newlines, so the first heading starts at offset 2. Searching from 3
  // skips it and finds the second run's heading, which splits the log in two.
  std::size_t second = log.find("Results of U-test.", 3);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_NE(log.substr(0, second).find("  critical value = "), std::string::npos) << log;
  EXPECT_EQ(log.substr(0, second).find("critical-ratio"), std::string::npos) << log;
  EXPECT_NE(log.substr(second).find("The critical-ratio or 'z'="), std::string::npos) << log;
  EXPECT_EQ(log.substr(second).find("critical value"), std::string::npos) << log;
}

TEST_F(MannWhitneyProcedure, PromptsShowTheChosenSets) {
  AddSet("Smaller", std::vector<double>(9, 1.0));
  AddSet("Larger", std::vector<double>(9, 2.0));
  // The script ends at the second prompt, which keeps the first choice and the unanswered prompt
  // on the screen.
  term.Type("A");
  EXPECT_THROW(stats::mann_whitney_dialogue(), testsupport::ScriptExhausted);
  EXPECT_NE(Row(2).find("[ VARNEX Mann-Whitney U-test ]"), std::string::npos);
  EXPECT_EQ(Inner(0).substr(0, 46), " Two data sets must be selected for 'U'-test. ");
  EXPECT_EQ(Inner(2).substr(0, 50), " Enter SMALLER set  ==> A - Smaller               ");
  EXPECT_EQ(Inner(4).substr(0, 25), " Enter LARGER set   ==>  ");
}

TEST_F(MannWhitneyProcedure, SecondSetBelowNineIsRefusedWhateverTheFirst) {
  AddSet("Five", {1, 2, 3, 4, 5});
  AddSet("Eight", {1, 2, 3, 4, 5, 6, 7, 8});
  term.Type("AB");
  EXPECT_THROW(stats::mann_whitney_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(7).substr(0, 58),
            " Sorry. You cannot use this test...Set size is too small! ");
  EXPECT_EQ(term.beeps(), 1);
  // Here the first set is also larger than the second, yet one Enter ends the dialogue. The size
  // check therefore wins over the order check, which would ask for the sets again and exhaust the
  // script.
  term.Type("BA").Key(ui::kKeyEnter);  // a larger first set of 8 does not help
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_EQ(LogBody(), "");
}

TEST_F(MannWhitneyProcedure, LargerSetFirstIsAskedAgain) {
  AddSet("Twelve", std::vector<double>(12, 1.0));
  AddSet("Nine", std::vector<double>(9, 2.0));
  // The first Enter dismisses the complaint about the order, after which the same call prompts
  // again and accepts the swapped letters.
  term.Type("AB").Key(ui::kKeyEnter).Type("BA").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  EXPECT_EQ(term.beeps(), 1);
  std::string log = LogBody();
  EXPECT_EQ(log.find("\n\nResults of U-test.\n  B - Nine                    \n"
                     "  A - Twelve                  \n"),
            0u)
      << log;
  // The rejected choice must leave no results block of its own.
  EXPECT_EQ(log.find("Results of U-test.", 3), std::string::npos) << log;
}

TEST_F(MannWhitneyProcedure, EmptyFirstSetIsExplainedInsteadOfDivided) {
  AddSet("Empty", {});
  // Nine values pass the minimum for the second set, so the refusal can only come from the empty
  // first one, whose mean rank would need a division by zero.
  AddSet("Nine", std::vector<double>(9, 2.0));
  term.Type("AB");
  EXPECT_THROW(stats::mann_whitney_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(7).substr(0, 66),
            " Sorry. You cannot use this test...the SMALLER set has no values! ");
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(LogBody(), "");
}

TEST_F(MannWhitneyProcedure, LeavingEarlyLogsNothing) {
  AddSet("Only", std::vector<double>(9, 1.0));
  term.Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());  // fewer than two sets
  EXPECT_EQ(term.beeps(), 1);
  AddSet("Other", std::vector<double>(9, 2.0));
  // These keys serve two calls: the first leaves at the first prompt, the second after one set has
  // been chosen. Nothing remaining in the script shows that neither call stopped short of its Esc.
  term.Key(ui::kKeyEsc).Type("A").Key(ui::kKeyEsc);
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  EXPECT_EQ(ui::WindowDepth(), 0);
  EXPECT_EQ(term.remaining(), 0u);
  EXPECT_EQ(LogBody(), "");
}

TEST_F(MannWhitneyProcedure, FewerThanTwoSetsMessage) {
  AddSet("Only", std::vector<double>(9, 1.0));
  EXPECT_THROW(stats::mann_whitney_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(2).substr(0, 31), " You must have two data sets!  ");
}

TEST_F(MannWhitneyProcedure, MissingTableSaysUnavailable) {
  // The file has to go before the dialogue runs, since SetUp has already installed it.
  std::filesystem::remove(dir / "varnex2.dat");
  Samples s = WithU(9, 9, 17);
  AddSet("First", s.first);
  AddSet("Second", s.second);
  Samples big = WithU(21, 21, 298);
  AddSet("Big", big.first);
  AddSet("Big too", big.second);
  // Each missing table is reported with a key wait of its own.
  term.Type("AB").Key(ui::kKeyEnter).Key(ui::kKeyEnter);
  term.Type("CD").Key(ui::kKeyEnter).Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  EXPECT_NO_THROW(stats::mann_whitney_dialogue());
  std::string log = LogBody();
  EXPECT_NE(log.find("  critical value = unavailable\n"
                     "     significance: unavailable (the table file could not be read)\n\n"),
            std::string::npos)
      << log;
  // z is computed from U and the set sizes alone, so it and the verdict survive the loss of the
  // table; only the two areas are unavailable. The small-sample case above has no verdict without
  // its critical value.
  EXPECT_NE(log.find("z'= 1.9496\nproportional area FROM mean to z = unavailable"
                     "\n      proportional area BEYOND z = unavailable"
                     "\n                     significance: NOT SIGNIFICANT\n\n"),
            std::string::npos)
      << log;
}

}  // namespace
