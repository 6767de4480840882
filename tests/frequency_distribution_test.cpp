/*
 * Checks the frequency distribution in two layers. The first calls the arithmetic directly for
 * counts, bar lengths, the data range and the form of the labels. The second runs the dialogue on
 * a scripted terminal and compares its window with what it logs. Some scripts stop short on
 * purpose: the dialogue then throws ScriptExhausted at its next wait, and the screen can be
 * checked as it stood. Scripts that run to the end check that the dialogue returns normally.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/frequency_distribution_dialogue.h"
#include "stats/frequency_distribution_math.h"
#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

using stats::FrequencyTable;

// ---- Arithmetic ----

FrequencyTable Count(const std::vector<double>& values, const std::vector<float>& limits) {
  // A bin lies between two neighbouring limits, so three limits give two bins. The list must not
  // be empty, or the number of bins would be -1.
  FrequencyTable t;
  t.bins = static_cast<int>(limits.size()) - 1;
  for (std::size_t i = 0; i < limits.size(); ++i) t.limits[i] = limits[i];
  stats::count_frequencies(values.data(), static_cast<int>(values.size()), t);
  return t;
}

std::vector<int> Counts(const FrequencyTable& t) {
  // Copies only the bins in use, so the result can be compared with a short list.
  return std::vector<int>(t.counts, t.counts + t.bins);
}

struct CountCase {
  const char* what;
  std::vector<double> values;
  std::vector<float> limits;
  std::vector<int> counts;
  int below, above;
};

// Each bin is tested separately against its own two limits. It includes its lower limit and
// excludes its upper one, except that the last bin includes both.
TEST(FrequencyCounting, CountsEachBinOnItsOwn) {
  // With limits 0, 10, 5, 20 the value 7 fits 0 to 10 and 5 to 20 but nothing fits 10 to 5, so the
  // counts are 1, 0, 1 and add up to more than the number of values. In the last case 0.1f is
  // slightly above the double 0.1, so the value falls below the range.
  const CountCase cases[] = {
      {"value on an inner limit goes to the bin above", {1, 2, 3, 4, 5}, {0, 3, 10}, {2, 3}, 0, 0},
      {"outside values only below or above", {-1, 0.5, 11}, {0, 1, 10}, {1, 0}, 1, 1},
      {"a value on the first limit is in bin 1", {0}, {0, 3, 10}, {1, 0}, 0, 0},
      {"a value on the last limit is in the last bin", {10, 10}, {0, 3, 10}, {0, 2}, 0, 0},
      {"non-ascending limits overlap and leave a bin empty", {7}, {0, 10, 5, 20}, {1, 0, 1}, 0, 0},
      {"all values outside", {-5, -4, 50}, {0, 3, 10}, {0, 0}, 2, 1},
      {"compared in double against the float limit", {0.1}, {0.1f, 1}, {0}, 1, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrequencyTable t = Count(c.values, c.limits);
    EXPECT_EQ(Counts(t), c.counts);
    EXPECT_EQ(t.below, c.below);
    EXPECT_EQ(t.above, c.above);
  }
}

TEST(FrequencyBars, ScaledSoTheLargestBinHasForty) {
  EXPECT_EQ(stats::bar_length(2, 3), 26);  // 2 / (3 / 40.0) = 26.67
  // 1 / (3 / 40) is 13.33, and the fraction is dropped.
  EXPECT_EQ(stats::bar_length(1, 3), 13);
  EXPECT_EQ(stats::bar_length(0, 3), 0);
  // When all bins are empty the largest count is 0, and the length must be 0 instead of the result
  // of a division by zero.
  EXPECT_EQ(stats::bar_length(0, 0), 0);
  // The largest bin reaches all 40 whatever its count (single-precision rounding).
  for (int m = 1; m <= 200; ++m) EXPECT_EQ(stats::bar_length(m, m), 40) << m;
}

TEST(FrequencyRange, SmallestAndLargestInSinglePrecision) {
  const double values[] = {3, -1, 7.5, 2};
  stats::DataRange r = stats::data_range(values, 4);
  EXPECT_TRUE(r.has_values);
  EXPECT_EQ(r.smallest, -1.0f);
  EXPECT_EQ(r.largest, 7.5f);
  // 1 + 1e-12 is 1 in single precision: not strictly greater than the first value.
  const double close[] = {1.0, 1.0 + 1e-12};
  EXPECT_EQ(stats::data_range(close, 2).largest, 1.0f);
  // With a count of 0 there is no smallest or largest value, so only the flag is checked.
  EXPECT_FALSE(stats::data_range(values, 0).has_values);
}

TEST(FrequencyLabels, ExponentFormAboveNinetyNineMillion) {
  EXPECT_FALSE(stats::label_needs_exponent(250.5f));
  // Floats of this size are 8 apart, so 99999999 cannot be held and rounds up to 100000000.
  EXPECT_FALSE(stats::label_needs_exponent(99999992.0f));  // the float just below 1e8
  EXPECT_TRUE(stats::label_needs_exponent(99999999.0f));   // held as 100000000
  EXPECT_TRUE(stats::label_needs_exponent(1e9f));
}

// ---- The procedure on the scripted terminal ----

class FrequencyProcedure : public testsupport::KitTest {
 protected:
  // A row of the window's interior (the window opens at row 1, column 2).
  std::string Inner(int row) const { return RowPart(row + 2, 3, 71); }
};

TEST_F(FrequencyProcedure, LogsTableWithStarBarsAndShowsLineBars) {
  AddSet("Five values", {1, 2, 3, 4, 5});
  OpenLog();
  // Two bins need three limits: 0, 3 and 10. The script then ends at the final key wait, so the
  // finished window stays on the screen.
  term.Type("2\r0\r3\r10\r");
  EXPECT_THROW(stats::frequency_distribution_dialogue(), testsupport::ScriptExhausted);

  EXPECT_EQ(Inner(2).substr(0, 40), " Data set A - Five values               ");
  EXPECT_EQ(Inner(4).substr(0, 21), "    Bin Limit   Count");
  // A row is labelled with the bin's upper limit. Label and count take 20 columns, the gap 4 and
  // the bar 26, which makes 50 of the 71 inside the frame.
  EXPECT_EQ(Inner(5), "        3.000      2" + std::string(4, ' ') + std::string(26, '\xCD') +
                          std::string(71 - 50, ' '));
  EXPECT_EQ(Inner(6), "       10.000      3" + std::string(4, ' ') + std::string(40, '\xCD') +
                          std::string(71 - 64, ' '));
  EXPECT_EQ(Inner(8).substr(0, 32), " Number of values below range= 0");
  EXPECT_EQ(Inner(9).substr(0, 32), " Number of values above range= 0");
  EXPECT_EQ(Inner(11).substr(0, 27), " Press any key to continue:");

  // The log has the same table with one blank less at the left, a tab before the bar and stars for
  // the line characters.
  EXPECT_EQ(LogBody(),
            "\nFrequency Distribution: Data set A - Five values             \n\n\r"
            "   Bin Limit   Count\n\r"
            "       3.000      2\t" + std::string(26, '*') + "\n\r"
            "      10.000      3\t" + std::string(40, '*') + "\n\r"
            "\nNumber of values below range= 0\n\r"
            "Number of values above range= 0\n\r");
}

TEST_F(FrequencyProcedure, ShowsTheDataRangeBeforeAskingForBins) {
  AddSet("Five values", {4, 1, 5, 2, 3});
  // With a single set there is no question about which one to use, so the empty script stops at
  // the number of bins. The values are unsorted, so the range cannot come from the first and last.
  EXPECT_THROW(stats::frequency_distribution_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(1).substr(0, 30), "  A - Five values             ");
  EXPECT_EQ(Inner(2).substr(0, 26), "  Data range from 1 to 5  ");
  EXPECT_EQ(Inner(4).substr(0, 26), " Number of bins (max 20)? ");
}

TEST_F(FrequencyProcedure, EmptySetSaysItHasNoValuesAndCountsNothing) {
  AddSet("Empty", {});
  OpenLog();
  // The closing Enter answers the key wait after the table, which lets the dialogue return.
  term.Type("1\r0\r10\r").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  std::string log = LogBody();
  // An empty bin still gets its row, which ends right after the tab.
  EXPECT_NE(log.find("      10.000      0\t\n\r"), std::string::npos) << log;
  EXPECT_EQ(ui::WindowDepth(), 0);
}

TEST_F(FrequencyProcedure, EmptySetRangeLine) {
  AddSet("Empty", {});
  EXPECT_THROW(stats::frequency_distribution_dialogue(), testsupport::ScriptExhausted);
  EXPECT_EQ(Inner(2).substr(0, 36), "  Data range: the set has no values ");
}

TEST_F(FrequencyProcedure, LimitLabelsSwitchToExponentFormAboveNinetyNineMillion) {
  AddSet("Big", {100, 300, 5e8});
  OpenLog();
  // Each bin gets one value: 100 below 250.5, 300 below 1e8 and 5e8 below 1e9. All three are
  // therefore the largest bin and have 40 stars.
  term.Type("3\r0\r250.5\r99999999\r1e9\r").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  std::string log = LogBody();
  // Log lines end with a line feed and a carriage return, so the leading \r ties the match to the
  // start of a row.
  EXPECT_NE(log.find("\r     250.500      1\t" + std::string(40, '*') + "\n\r"), std::string::npos)
      << log;
  EXPECT_NE(log.find("\r       1e+08      1\t" + std::string(40, '*') + "\n\r"), std::string::npos)
      << log;
  EXPECT_NE(log.find("\r       1e+09      1\t" + std::string(40, '*') + "\n\r"), std::string::npos)
      << log;
}

TEST_F(FrequencyProcedure, TooManyBinsOrNotANumberRingsAndAsksAgainThenZeroLeaves) {
  AddSet("Five values", {1, 2, 3, 4, 5});
  OpenLog();
  // 21 is over the maximum of 20, abc is not a number and the third entry is empty, which makes
  // three beeps. The 0 then leaves without logging anything.
  term.Type("21\rabc\r\r0\r");
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_EQ(ui::WindowDepth(), 0);
  EXPECT_EQ(LogBody(), "");
}

TEST_F(FrequencyProcedure, LimitThatIsNotANumberIsAskedAgain) {
  AddSet("Five values", {1, 2, 3, 4, 5});
  OpenLog();
  // Only the rejected limit is asked for again. The 0 before it stands, so all five values fall
  // between 0 and 10.
  term.Type("1\r0\rten\r10\r").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_NE(LogBody().find("      10.000      5\t"), std::string::npos);
}

TEST_F(FrequencyProcedure, AsksWhichSetWhenThereAreSeveralAndEscLeavesQuietly) {
  AddSet("First", {1});
  AddSet("Second", {7, 8});
  OpenLog();
  // With two sets the first key chooses the set. The second run gets only Esc, at that same
  // question.
  term.Type("B").Type("1\r0\r10\r").Key(ui::kKeyEnter);
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  term.Key(ui::kKeyEsc);
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  EXPECT_EQ(ui::WindowDepth(), 0);
  std::string log = LogBody();
  // Position 1 because the log body starts with a line feed. The search from position 2 below
  // skips this heading and would find one from a second run.
  EXPECT_EQ(log.find("Frequency Distribution: Data set B - Second"), 1u) << log;
  EXPECT_NE(log.find("      10.000      2\t"), std::string::npos) << log;
  EXPECT_EQ(log.find("Frequency", 2), std::string::npos) << "Esc must not log";
}

TEST_F(FrequencyProcedure, NoActiveSetDoesNothing) {
  // The script is empty, so a key wait would throw. The dialogue must return before it asks for
  // anything.
  EXPECT_NO_THROW(stats::frequency_distribution_dialogue());
  EXPECT_EQ(ui::WindowDepth(), 0);
}

TEST_F(FrequencyProcedure, WindowAndTitle) {
  AddSet("A", {1});
  EXPECT_THROW(stats::frequency_distribution_dialogue(), testsupport::ScriptExhausted);
  // The frame runs from row 1, column 2 to row 22, column 74, which leaves columns 3 to 73 for the
  // text.
  EXPECT_EQ(RowPart(1, 2, 1), "\xC9");
  EXPECT_EQ(RowPart(22, 74, 1), "\xBC");
  EXPECT_NE(Row(1).find("[ VARNEX Frequency Distribution ]"), std::string::npos);
  EXPECT_EQ(Attr(3, 3), 0x2Fu);
  EXPECT_EQ(Attr(1, 2), 0x0Fu);
}

}  // namespace
