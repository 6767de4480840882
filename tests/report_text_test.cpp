// The report page's text rules: escaping and elements, round tick values, and results as
// sentences in APA style.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/apa.h"
#include "report/markup.h"
#include "report/nice_scale.h"
#include "report/numbers.h"

namespace {

using report::Markup;
using workspace::ApaTerm;
using Kind = workspace::ApaTerm::Kind;

// The UTF-8 minus sign, kept as its own string so that digits can be joined on without running
// into the hex escape.
const std::string kMinus = "\xE2\x88\x92";

// escape replaces all five special characters, quotes included, so its result fits both text and
// attribute values. The builder's calls chain, and leaf writes a closed element that needs no
// close of its own.
TEST(ReportMarkupTest, EscapesTextAndAttributes) {
  EXPECT_EQ(report::escape("a < b & \"c\" > 'd'"), "a &lt; b &amp; &quot;c&quot; &gt; &#39;d&#39;");
  Markup m;
  m.open("p", {{"title", "x<\"y\">"}}).text("1 < 2 & 3").leaf("br").close();
  EXPECT_EQ(m.str(), "<p title=\"x&lt;&quot;y&quot;&gt;\">1 &lt; 2 &amp; 3<br/></p>");
}

// close takes no name, since the builder knows which element was opened last. After g is closed
// only svg is open, so str throws, yet the builder stays usable and gives the full text once svg
// is closed too.
TEST(ReportMarkupTest, ElementsCloseInOrderAndAnOpenOneIsAFault) {
  Markup m;
  m.open("svg").open("g", {{"class", "a"}}).element("text", {}, "t").close();
  EXPECT_EQ(m.open_count(), 1u);
  EXPECT_THROW(m.str(), std::logic_error);
  m.close();
  EXPECT_EQ(m.str(), "<svg><g class=\"a\"><text>t</text></g></svg>");
  EXPECT_THROW(m.close(), std::logic_error);
}

// One decimal at most, with a bare ".0" dropped: 12.96 rounds to 13.0 and is written 13. A small
// negative that rounds to zero loses its sign. The minus here is the plain hyphen that SVG reads,
// not the typographic one used in labels.
TEST(ReportMarkupTest, CoordinatesAreShortAndOnlyFinite) {
  EXPECT_EQ(report::coordinate(12.0), "12");
  EXPECT_EQ(report::coordinate(12.345), "12.3");
  EXPECT_EQ(report::coordinate(12.96), "13");
  EXPECT_EQ(report::coordinate(-0.01), "0");
  EXPECT_EQ(report::coordinate(-3.5), "-3.5");
  EXPECT_THROW(report::coordinate(NAN), std::logic_error);
  EXPECT_THROW(report::coordinate(INFINITY), std::logic_error);
}

TEST(NiceScaleTest, ChosenCases) {
  // lo and hi go in, the rest is expected back. The ends move outward to multiples of the step:
  // -3.36 to 0.20 with step 1 becomes -4 to 1. With no spread at 1, a tenth of the value gives
  // 0.95 to 1.05, which step 0.02 widens to 0.94 to 1.06.
  struct Case {
    double lo, hi;
    double low, high, step;
    int decimals;
  } cases[] = {
      {0, 100, 0, 100, 20, 0},
      {3, 97, 0, 100, 20, 0},
      {-3.36, 0.20, -4, 1, 1, 0},
      {0.5, 0.9, 0.5, 0.9, 0.1, 1},
      {-1e6, 3e6, -1e6, 3e6, 1e6, 0},
      {0, 0, -0.6, 0.6, 0.2, 1},        // no spread about 0: a span of 1
      {1, 1, 0.94, 1.06, 0.02, 2},      // no spread: a tenth of the value
      {1.2e-5, 3.4e-5, 1e-5, 3.5e-5, 5e-6, 6},
      {1e9, 1e9 + 5, 1e9, 1e9 + 5, 1, 0},  // far from 0, ticks still counted exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
    const report::NiceScale s = report::nice_scale(c.lo, c.hi);
    // The tolerance follows the step because the cases run from 1e-5 to 1e9. A fixed one fit for
    // the large values would let the small ones pass with any answer.
    EXPECT_NEAR(s.low, c.low, c.step * 1e-9);
    EXPECT_NEAR(s.high, c.high, c.step * 1e-9);
    EXPECT_NEAR(s.step, c.step, c.step * 1e-12);
    EXPECT_EQ(s.decimals, c.decimals);
  }
}

TEST(NiceScaleTest, EveryScaleIsRoundAndCoversItsData) {
  const double ranges[][2] = {{0, 1},       {-7, 13},     {0.001, 0.0013}, {12, 12.5},
                              {-250, -240}, {1, 1e6},     {-0.3, 0.3},     {99, 101},
                              {5, 5.0001},  {-1e12, 1e12}, {0, 7},         {2.5, 2.5}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(std::to_string(r[0]) + " .. " + std::to_string(r[1]));
    const report::NiceScale s = report::nice_scale(r[0], r[1]);
    // Compared without tolerance: a scale that stops even a hair inside the data would leave a
    // value off the chart.
    EXPECT_LE(s.low, r[0]);
    EXPECT_GE(s.high, r[1]);
    // Divides the step by its power of ten, so 0.02 gives 2. The 1e-9 guards against a logarithm
    // that lands just under a whole number, where floor would go one too low and turn a 1 into a
    // 10.
    const double mantissa = s.step / std::pow(10.0, std::floor(std::log10(s.step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9)
        << s.step;
    EXPECT_GE(s.ticks.size(), 4u);
    EXPECT_LE(s.ticks.size(), static_cast<std::size_t>(report::kMostTicks));
    EXPECT_DOUBLE_EQ(s.ticks.front(), s.low);
    EXPECT_NEAR(s.ticks.back(), s.high, s.step * 1e-9);
    // remainder measures to the nearest multiple, so a low end a hair under a multiple gives
    // nearly 0, where fmod could give nearly a whole step.
    EXPECT_NEAR(std::remainder(s.low, s.step), 0.0, s.step * 1e-9);
    for (std::size_t i = 1; i < s.ticks.size(); ++i)
      EXPECT_NEAR(s.ticks[i] - s.ticks[i - 1], s.step, s.step * 1e-9);
  }
}

TEST(NiceScaleTest, CountsTakeWholeStepsAndLabelsTheMinusSign) {
  // The last argument asks for whole steps, as an axis of counts needs: a tick at 0.5 would stand
  // for no possible count.
  const report::NiceScale counts = report::nice_scale(0, 3, true);
  EXPECT_EQ(counts.step, 1.0);
  EXPECT_EQ(counts.ticks, (std::vector<double>{0, 1, 2, 3}));
  const report::NiceScale s = report::nice_scale(-1, 1);
  EXPECT_EQ(report::tick_label(s, -0.5), kMinus + "0.5");
  EXPECT_EQ(report::tick_label(s, 0.0), "0.0");
  // Tick arithmetic can leave a tiny negative where 0 is meant, and rounding that to one decimal
  // would otherwise print a minus zero.
  EXPECT_EQ(report::tick_label(s, -1e-17), "0.0");  // a tick that rounds to 0 has no sign
}

// bounded marks a statistic that cannot exceed 1 in size, which is written without the zero before
// the point. An empty df leaves out the parentheses.
ApaTerm stat(const char* symbol, double value, std::vector<double> df = {}, bool bounded = false,
             int decimals = 2) {
  ApaTerm t;
  t.symbol = symbol;
  t.value = value;
  t.df = std::move(df);
  t.bounded = bounded;
  t.decimals = decimals;
  return t;
}

// No symbol is set: the kind alone makes the writer put the p.
ApaTerm p_term(double p) {
  ApaTerm t;
  t.kind = Kind::kP;
  t.value = p;
  return t;
}

// The lower end travels in value and the higher one in upper, so an interval has no separate
// estimate.
ApaTerm ci(double lo, double hi, bool bounded = false) {
  ApaTerm t;
  t.kind = Kind::kInterval;
  t.value = lo;
  t.upper = hi;
  t.bounded = bounded;
  return t;
}

TEST(ApaTest, Terms) {
  // The 0 is only a filler. Once a reason is given, the term must show neither the value nor the
  // 18 degrees of freedom.
  ApaTerm undefined_t = stat("t", 0, {18});
  undefined_t.why = "the values within each set are all equal";
  ApaTerm undefined_p = p_term(0);
  undefined_p.why = "no degrees of freedom";
  // Decimals are added until the text no longer misleads. At two places 0.99693 would read 1.00,
  // so it becomes .997, and -0.9999 needs four. Both ends of an interval get the same number of
  // places: 1.001 and 1.004 would both read 1.00, so three are used.
  struct Case {
    ApaTerm term;
    std::string text;
  } cases[] = {
      {stat("t", -1.8608, {18}), "<i>t</i>(18) = " + kMinus + "1.86"},
      {stat("t", 2.5, {17.7765}), "<i>t</i>(17.78) = 2.50"},             // Welch's df
      {stat("F", 7.2149, {2, 51}), "<i>F</i>(2, 51) = 7.21"},
      {stat("H", 37.344, {5}), "<i>H</i>(5) = 37.34"},
      {stat("U", 20, {}, false, 0), "<i>U</i> = 20"},
      {stat("d", -0.83218), "<i>d</i> = " + kMinus + "0.83"},           // may exceed 1: 0.
      {stat("r", 0.96612, {29}, true), "<i>r</i>(29) = .97"},            // cannot: no 0
      {stat("r", -0.6123, {}, true), "<i>r</i> = " + kMinus + ".61"},
      {stat("r", 1.0, {}, true), "<i>r</i> = 1.00"},
      {stat("r", 0.99693, {8}, true), "<i>r</i>(8) = .997"},  // not 1.00: it is not 1
      {stat("r", -0.9999, {}, true), "<i>r</i> = " + kMinus + ".9999"},
      {stat("R²", 0.3649, {}, true), "<i>R</i>² = .36"},
      {stat("η²", 0.5412, {}, true), "η² = .54"},                       // Greek: upright
      {stat("ω²", 0.047, {}, true), "ω² = .05"},
      {stat("M", 0.0004), "<i>M</i> = 0.0004"},        // two decimals would hide it
      {stat("M", -0.004), "<i>M</i> = " + kMinus + "0.004"},
      {stat("M", -0.0), "<i>M</i> = 0.00"},            // no minus zero
      {stat("M", -0.001), "<i>M</i> = " + kMinus + "0.001"},
      {stat("SD", 12.3456), "<i>SD</i> = 12.35"},
      {p_term(0.07918), "<i>p</i> = .079"},
      {p_term(0.0024), "<i>p</i> = .002"},
      {p_term(0.0004), "<i>p</i> &lt; .001"},
      {p_term(0.00099), "<i>p</i> &lt; .001"},         // never p = .001 for less than .001
      {p_term(0.0), "<i>p</i> &lt; .001"},             // never p = .000
      {p_term(0.5), "<i>p</i> = .500"},
      {p_term(0.99999), "<i>p</i> &gt; .999"},
      {ci(-3.3614, 0.2001), "95% CI [" + kMinus + "3.36, 0.20]"},
      {ci(0.9312, 0.9834, true), "95% CI [.93, .98]"},
      {ci(0.98658, 0.99930, true), "95% CI [.987, .999]"},
      {ci(1.001, 1.004), "95% CI [1.001, 1.004]"},  // two decimals would make them one
      {ci(-0.0001, 0.0003), "95% CI [" + kMinus + "0.0001, 0.0003]"},
      {undefined_t, "<i>t</i> undefined (the values within each set are all equal)"},
      {undefined_p, "<i>p</i> undefined (no degrees of freedom)"},
      {stat("t", INFINITY, {3}), "<i>t</i> undefined (beyond the range of the arithmetic)"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::apa_term(c.term), c.text) << c.term.symbol;
}

TEST(ApaTest, Sentences) {
  // Terms keep their order, are joined by commas and end in one full stop.
  EXPECT_EQ(report::apa_sentence({stat("t", -1.86081, {18}), p_term(0.079187),
                                  stat("d", -0.83218), ci(-3.3614, 0.2001)}),
            "<i>t</i>(18) = " + kMinus + "1.86, <i>p</i> = .079, <i>d</i> = " + kMinus +
                "0.83, 95% CI [" + kMinus + "3.36, 0.20].");
  EXPECT_EQ(report::apa_sentence({stat("F", 15.372, {5, 65}), p_term(1e-9),
                                  stat("η²", 0.5418, {}, true)}),
            "<i>F</i>(5, 65) = 15.37, <i>p</i> &lt; .001, η² = .54.");
  // With no terms there is no sentence at all, not a lone full stop.
  EXPECT_EQ(report::apa_sentence({}), "");
}

TEST(ApaTest, NumbersAndSymbols) {
  // The last argument drops the zero before the point, and only there: 12.5 has no such zero and
  // keeps all its digits.
  EXPECT_EQ(report::apa_number(0.5, 2, true), ".50");
  EXPECT_EQ(report::apa_number(-0.5, 2, true), kMinus + ".50");
  EXPECT_EQ(report::apa_number(12.5, 2, true), "12.50");  // no zero to drop
  EXPECT_EQ(report::apa_symbol("χ²"), "χ²");
  // Only the leading Latin letters are set in italics; what follows is escaped and upright. A
  // symbol that starts with a Greek letter gets no italics.
  EXPECT_EQ(report::apa_symbol("a<b"), "<i>a</i>&lt;b");
  EXPECT_EQ(report::general_number(-2.5, 7), kMinus + "2.5");
  // A value that is not a number gives empty text, so "nan" never reaches the page through this
  // call.
  EXPECT_EQ(report::general_number(NAN, 7), "");
}

}  // namespace
