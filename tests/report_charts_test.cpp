// The report's charts read back with an XML parser: every chart is well-formed SVG with a
// viewBox, a title and a description, and its marks lie where the data put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "report/box_chart.h"
#include "report/histogram_chart.h"
#include "report/scatter_chart.h"
#include "tests/support/svg_reading.h"

namespace {

using testsupport::by_tag;
using testsupport::first;
using testsupport::number_attribute;
using workspace::ReportSet;

// Rounding to one decimal moves a coordinate by at most 0.05; the extra 0.001 absorbs
// floating-point error. A check that adds or subtracts two written coordinates has to allow 2 *
// kDrawn.
constexpr double kDrawn = 0.051;  // coordinates are written with one decimal
// 0.5 for a centre rounded to a whole number, 0.05 for the axis it is compared with, and 0.001 of
// slack.
constexpr double kDot = 0.551;    // the centres of dots with none (and an axis read to 0.1)

// Leaves the mean and its interval as ReportSet has them by default; a test that wants them drawn
// assigns them afterwards.
ReportSet set(char letter, const char* name, std::vector<double> values) {
  ReportSet s;
  s.letter = letter;
  s.name = name;
  s.values = std::move(values);
  return s;
}

// Checks what every chart has; returns the svg element.
testsupport::Element* read_chart(tinyxml2::XMLDocument& doc, const report::Chart& chart) {
  // These checks don't stop the test, and a chart that fails to parse gives back null, so callers
  // assert on the result before using it. The element belongs to doc, which must outlive each
  // pointer taken from it.
  EXPECT_TRUE(chart.why.empty()) << chart.why;
  EXPECT_EQ(testsupport::parse_xml(doc, chart.svg), "");
  testsupport::Element* svg = doc.RootElement();
  if (!svg) return nullptr;
  EXPECT_STREQ(svg->Name(), "svg");
  EXPECT_STREQ(svg->Attribute("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_NE(svg->Attribute("viewBox"), nullptr);
  EXPECT_EQ(svg->Attribute("width"), nullptr);  // it scales with the page
  EXPECT_NE(first(svg, "title"), nullptr);
  EXPECT_NE(first(svg, "desc"), nullptr);
  EXPECT_GT(by_tag(svg, "text").size(), 3u);
  // Looks for an attribute value that begins with the word, so a title or label that happens to
  // contain "inf" doesn't fail the check.
  for (const char* word : {"nan", "inf", "NaN", "Inf"})
    EXPECT_EQ(chart.svg.find(std::string("=\"") + word), std::string::npos) << word;
  return svg;
}

// The newline after each element keeps a searched phrase from matching across two neighbouring
// labels.
std::string texts(testsupport::Element* svg) {
  std::string all;
  for (testsupport::Element* t : by_tag(svg, "text")) all += testsupport::all_text(t) + "\n";
  return all;
}

// A hinge is the median of one half of the sorted values. Ten values split into 1..5 and 6..20,
// with medians 3 and 8. With five, both halves include the middle value: 2, 4, 4 gives 4 and 4, 5,
// 9 gives 5.
TEST(BoxChartTest, FiveNumbersAreTukeysHinges) {
  // R: fivenum(c(1:9, 20)) is 1 3 5.5 8 20; fivenum(c(2, 4, 4, 5, 9)) is 2 4 4 5 9.
  const report::FiveNumbers f = report::five_numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 20});
  EXPECT_EQ(std::vector<double>({f.low, f.lower_hinge, f.median, f.upper_hinge, f.high}),
            std::vector<double>({1, 3, 5.5, 8, 20}));
  // A whisker ends at a data value, not at the fence itself. The fences are 3 - 7.5 = -4.5 and 8 +
  // 7.5 = 15.5, so the whiskers stop at 1 and 9.
  const report::Whiskers w = report::whiskers({1, 2, 3, 4, 5, 6, 7, 8, 9, 20}, f);
  EXPECT_EQ(w.low, 1);
  EXPECT_EQ(w.high, 9);  // 20 lies beyond 8 + 1.5 * 5
  const report::FiveNumbers g = report::five_numbers({2, 4, 4, 5, 9});
  EXPECT_EQ(std::vector<double>({g.low, g.lower_hinge, g.median, g.upper_hinge, g.high}),
            std::vector<double>({2, 4, 4, 5, 9}));
  // A single value is its own median and both of its hinges, so the box collapses without reading
  // outside the list.
  const report::FiveNumbers one = report::five_numbers({7});
  EXPECT_EQ(one.lower_hinge, 7);
  EXPECT_EQ(one.upper_hinge, 7);
}

// The offset depends on the index alone, so the same data give the same drawing each time. The
// value for 1 is 0.6180339887 - 0.5, the golden ratio's fractional part less a half. The range
// includes -0.5 but not 0.5; multiplied by point_room, it bounds how far a dot may stray from its
// box's centre.
TEST(BoxChartTest, JitterIsFixedAndWithinItsRoom) {
  EXPECT_EQ(report::jitter(0), -0.5);
  EXPECT_NEAR(report::jitter(1), 0.1180339887, 1e-9);
  for (int i = 0; i < 500; ++i) {
    EXPECT_GE(report::jitter(i), -0.5);
    EXPECT_LT(report::jitter(i), 0.5);
  }
}

// A point per value at its coordinates, the box at the hinges, the mean's mark and its
// interval, for one, two and four sets.
TEST(BoxChartTest, EveryValueIsAPointWhereItsValueIs) {
  struct Case {
    std::vector<ReportSet> sets;
    std::optional<double> grand_mean;
  };
  // The mean and interval are handed to the chart. The other sets have values that could be
  // averaged but are given no mean, and the test expects no mark for them.
  ReportSet a = set('A', "height", {1, 2, 3, 4, 5, 6, 7, 8, 9, 20});
  a.mean = 6.5;
  a.ci_low = 2.59;
  a.ci_high = 10.41;
  ReportSet b = set('B', "weight", {-4.5, -2, 0.25, 3});
  ReportSet c = set('C', "", {100});
  // The name holds characters that XML must escape. A raw & or < would make the parse in
  // read_chart fail.
  ReportSet d = set('D', "dose & <response>", {0, 0, 0, 1});
  const Case cases[] = {{{a}, {}}, {{a, b}, {}}, {{a, b, c, d}, 17.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sets.size());
    tinyxml2::XMLDocument doc;
    const report::Chart chart = report::box_chart("c1", "Title", k.sets, k.grand_mean);
    testsupport::Element* svg = read_chart(doc, chart);
    ASSERT_NE(svg, nullptr);
    // Expected positions come from the axis the chart itself drew, so the test checks that marks
    // and axis agree and doesn't depend on the page layout.
    const testsupport::AxisMap y = testsupport::read_axis(svg, "y-axis");
    const int count = static_cast<int>(k.sets.size());
    const std::vector<testsupport::Element*> groups = by_tag(svg, "g", "values");
    // Fatal, because the loop below indexes groups by set.
    ASSERT_EQ(groups.size(), k.sets.size());
    for (int s = 0; s < count; ++s) {
      const ReportSet& data = k.sets[s];
      EXPECT_EQ(groups[s]->Attribute("data-set"), std::string(1, data.letter));
      const std::vector<testsupport::Point> points =
          testsupport::path_dots(first(groups[s], "path", "dots"));
      ASSERT_EQ(points.size(), data.values.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        // Dots are expected in the order of the values, since the index of a value decides its
        // sideways shift.
        const double cx = report::box_centre(s, count) +
                          report::jitter(static_cast<int>(i)) * report::point_room(count);
        EXPECT_NEAR(points[i].x, cx, kDot);
        EXPECT_NEAR(points[i].y, y.at(data.values[i]), kDot);
      }
      // The axis limits are in data units and must take in each set, such as the lone 100 of C and
      // the -4.5 of B when those are drawn.
      EXPECT_LE(y.low(), *std::min_element(data.values.begin(), data.values.end()));
      EXPECT_GE(y.high(), *std::max_element(data.values.begin(), data.values.end()));
    }
    // The first set's box spans its hinges; 20 is beyond the whisker, ringed.
    testsupport::Element* box = by_tag(svg, "rect", "hinges").front();
    // SVG's y grows downwards, so the rectangle's y is the upper hinge, 8, and y plus height is
    // the lower one, 3. The second check adds two rounded numbers, hence the doubled tolerance.
    EXPECT_NEAR(number_attribute(box, "y"), y.at(8), kDrawn);
    EXPECT_NEAR(number_attribute(box, "y") + number_attribute(box, "height"), y.at(3), 2 * kDrawn);
    const std::vector<testsupport::Element*> rings = by_tag(groups[0], "circle", "beyond");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(number_attribute(rings[0], "cy"), y.at(20), kDrawn);
    testsupport::Element* mean = first(svg, "path", "mean-mark");
    ASSERT_NE(mean, nullptr);
    // A path has no y attribute of its own, so the mark's height on the page is read from data-y.
    EXPECT_NEAR(number_attribute(mean, "data-y"), y.at(6.5), kDrawn);
    testsupport::Element* interval = first(svg, "line", "interval");
    EXPECT_NEAR(number_attribute(interval, "y1"), y.at(2.59), kDrawn);
    EXPECT_NEAR(number_attribute(interval, "y2"), y.at(10.41), kDrawn);
    EXPECT_EQ(by_tag(svg, "path", "mean-mark").size(), 1u);  // only A has a mean given
    testsupport::Element* grand = first(svg, "line", "grand-mean");
    // Checks both directions: the line is there when a grand mean is given and absent when it
    // isn't.
    EXPECT_EQ(grand != nullptr, k.grand_mean.has_value());
    if (grand) {
      EXPECT_NEAR(number_attribute(grand, "y1"), y.at(17), kDrawn);
    }
    // The labels name each set by letter and name.
    const std::string words = texts(svg);
    EXPECT_NE(words.find("A: height"), std::string::npos);
    if (count > 3) {
      // The parser has already undone the escaping, so the name must read exactly as it was given;
      // escaping it twice would show up here.
      EXPECT_NE(words.find("D: dose & <response> (n = 4)"), std::string::npos);
    }
  }
}

// A NaN or an infinity let into the smallest or largest value would spoil the axis for the finite
// ones. Of six values, 1, 2 and 3 are drawn and the other three are counted in words.
TEST(BoxChartTest, ValuesNotFiniteNeverReachTheDrawing) {
  tinyxml2::XMLDocument doc;
  const report::Chart chart =
      report::box_chart("c", "T", {set('A', "x", {1, NAN, 2, INFINITY, 3, -INFINITY})});
  testsupport::Element* svg = read_chart(doc, chart);
  ASSERT_NE(svg, nullptr);
  EXPECT_EQ(testsupport::path_dots(first(svg, "path", "dots")).size(), 3u);
  EXPECT_NE(texts(svg).find("3 values are not finite"), std::string::npos);
}

TEST(BoxChartTest, SaysWhyWhenItCannotBeDrawn) {
  // NaN is dropped before values are counted, so {NAN, 4.5} has one value. Spread is judged over
  // all the sets together: four 2s in two sets have none. From -1e308 to 1e308 the width is 2e308,
  // beyond the largest double, about 1.8e308. 1e17 and 1e17 + 16 are neighbouring doubles with
  // nothing between them, and 1e-310 is below the smallest normal double.
  struct Case {
    std::vector<ReportSet> sets;
    std::string why;
  } cases[] = {
      {{set('A', "", {})}, "there are no values to draw"},
      {{set('A', "", {4.5})}, "there is only one value"},
      {{set('A', "", {NAN, 4.5})}, "there is only one value"},
      {{set('A', "", {2, 2, 2}), set('B', "", {2})}, "every value is 2, so there is no spread"},
      {{set('A', "", {-1e308, 1e308})}, "the values span no range the drawing can scale"},
      // Apart by too little for their size: round ticks there would be multiples of a step
      // too small to count up from (adding 1 to 5e16 leaves it as it was).
      {{set('A', "", {1e17, 1e17 + 16})}, "the values span no range the drawing can scale"},
      {{set('A', "", {1e-310, 2e-310})}, "the values span no range the drawing can scale"},
  };
  for (const Case& c : cases) {
    const report::Chart chart = report::box_chart("c", "T", c.sets);
    // A refused chart has an empty svg and a reason; a drawn one has the reverse, as read_chart
    // checks.
    EXPECT_EQ(chart.svg, "");
    EXPECT_EQ(chart.why, c.why);
  }
}

// Sets the coefficients and the weighting's label. The figures behind the band are left for the
// caller to fill in, as Pairs does.
workspace::ReportFit line(double a, double b) {
  workspace::ReportFit fit;
  fit.a = a;
  fit.b = b;
  fit.weighting = "none";
  return fit;
}

// The pairs (1, 3.1), ..., their least-squares line and band as the program would give
// them (df = 8: t(.975, 8) = 2.306004, R's qt(0.975, 8)).
struct Pairs {
  ReportSet x = set('A', "dose", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ReportSet y = set('B', "response", {3.1, 4.8, 7.2, 9.1, 10.7, 13.4, 15.0, 16.8, 19.3, 21.2});
  workspace::ReportFit fit;
  Pairs() {
    // 5.5 is the mean of 1 to 10, and both loops rely on there being ten pairs.
    double mx = 5.5, my = 0, sxx = 0, sxy = 0;
    for (double v : y.values) my += v / 10;
    for (int i = 0; i < 10; ++i) {
      sxx += (x.values[i] - mx) * (x.values[i] - mx);
      sxy += (x.values[i] - mx) * (y.values[i] - my);
    }
    // With sxy = 166.4, sxx = 82.5 and a mean Y of 12.06, the slope is about 2.017 and the
    // intercept about 0.967. The residuals below need this line, so it has to be set first.
    fit = line(my - sxy / sxx * mx, sxy / sxx);
    double rss = 0;
    for (int i = 0; i < 10; ++i) {
      const double e = y.values[i] - fit.a - fit.b * x.values[i];
      rss += e * e;
    }
    fit.t = 2.306004;
    // The residual variance: ten pairs less the two fitted coefficients leave 8 degrees of
    // freedom. Without weighting each pair weighs 1, which makes sum_w 10.
    fit.scale = rss / 8;
    fit.sum_w = 10;
    fit.x_mean = mx;
    fit.sxx = sxx;
  }
};

TEST(ScatterChartTest, PointsLineAndBandLieWhereTheFitPutsThem) {
  Pairs p;
  // The second prediction has X of about 4.48, inside the pairs, so the first alone lengthens the
  // line. Stretching the axis to 1e9 would squeeze the ten pairs into one spot, which is why the
  // third is left out of the drawing.
  std::vector<workspace::ReportPrediction> predictions = {
      {12.0, p.fit.a + p.fit.b * 12.0, false, true},   // Y given X, beyond the pairs
      {(10.0 - p.fit.a) / p.fit.b, 10.0, true, true},  // X given Y
      {1e9, p.fit.a + p.fit.b * 1e9, false, true},     // far away: not drawn
  };
  tinyxml2::XMLDocument doc;
  const report::Chart chart = report::scatter_chart("s", "T", p.x, p.y, p.fit, predictions);
  testsupport::Element* svg = read_chart(doc, chart);
  ASSERT_NE(svg, nullptr);
  const testsupport::AxisMap x = testsupport::read_axis(svg, "x-axis");
  const testsupport::AxisMap y = testsupport::read_axis(svg, "y-axis");
  const std::vector<testsupport::Point> points = testsupport::path_dots(first(svg, "path", "pairs"));
  ASSERT_EQ(points.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(points[i].x, x.at(p.x.values[i]), kDot);
    EXPECT_NEAR(points[i].y, y.at(p.y.values[i]), kDot);
  }
  // The line runs over the pairs and the predictions drawn: X from 1 to 12.
  testsupport::Element* fit = first(svg, "line", "fit");
  // The ends lie on the fitted line and not on a pair: at X = 1 the line gives about 2.98, while
  // the pair there has 3.1.
  EXPECT_NEAR(number_attribute(fit, "x1"), x.at(1), kDrawn);
  EXPECT_NEAR(number_attribute(fit, "y1"), y.at(p.fit.a + p.fit.b), kDrawn);
  EXPECT_NEAR(number_attribute(fit, "x2"), x.at(12), kDrawn);
  EXPECT_NEAR(number_attribute(fit, "y2"), y.at(p.fit.a + p.fit.b * 12), kDrawn);
  // The band at the mean of X is t s sqrt(1/n) wide on each side, its narrowest.
  const std::vector<testsupport::Point> band = testsupport::polygon_points(first(svg, "polygon", "band"));
  // The polygon runs along the upper edge and back along the lower one, so point i and point size
  // - 1 - i share an X. Each edge has kBandSamples + 2 points.
  ASSERT_EQ(band.size(), 2u * (report::kBandSamples + 2));
  std::vector<double> at_mean;
  double narrowest = INFINITY;
  for (std::size_t i = 0; i < band.size() / 2; ++i) {
    const testsupport::Point& upper = band[i];
    const testsupport::Point& lower = band[band.size() - 1 - i];
    EXPECT_NEAR(upper.x, lower.x, kDrawn);
    // Lower minus upper is positive because y grows downwards on the page.
    narrowest = std::min(narrowest, lower.y - upper.y);
    if (std::fabs(upper.x - x.at(5.5)) < kDrawn) at_mean.push_back(lower.y - upper.y);
  }
  // Exactly one sample must fall on the mean of X; evenly spaced samples could miss it and with it
  // the band's narrowest place.
  ASSERT_EQ(at_mean.size(), 1u);
  // About 2.306 * sqrt(0.0575 / 10) = 0.175 in units of Y. The term for the distance from the mean
  // of X is zero here.
  const double half = 2.306004 * std::sqrt(p.fit.scale / 10);
  const double yhat = p.fit.a + p.fit.b * 5.5;
  EXPECT_NEAR(at_mean[0], y.at(yhat - half) - y.at(yhat + half), 2 * kDrawn);
  EXPECT_NEAR(narrowest, at_mean[0], 2 * kDrawn);
  // Tests the formula itself in data units, free of the rounding of the drawing, hence the far
  // tighter tolerance.
  EXPECT_NEAR(report::band_half_width(p.fit, 5.5), half, 1e-12);
  // Two predictions drawn, the third said in words; the weighting named.
  const std::vector<testsupport::Element*> marks = by_tag(first(svg, "g", "predictions"), "circle");
  // The marks keep the order of the predictions, with the far one left out.
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(number_attribute(marks[0], "cx"), x.at(12), kDrawn);
  EXPECT_NEAR(number_attribute(marks[0], "cy"), y.at(predictions[0].y), kDrawn);
  EXPECT_NEAR(number_attribute(marks[1], "cx"), x.at(predictions[1].x), kDrawn);
  EXPECT_NEAR(number_attribute(marks[1], "cy"), y.at(10), kDrawn);
  const std::string words = texts(svg);
  EXPECT_NE(words.find("Weighting: none"), std::string::npos);
  EXPECT_NE(words.find("95% confidence band of the mean response"), std::string::npos);
  EXPECT_NE(words.find("1 predicted value lies far beyond"), std::string::npos);
  EXPECT_NE(words.find("A: dose"), std::string::npos);
  EXPECT_NE(words.find("B: response"), std::string::npos);
}

TEST(ScatterChartTest, WithoutBandOrLine) {
  Pairs p;
  // band_why drops the band and puts its reason in the chart's text, but the line and points are
  // still drawn. The why set further down refuses the whole chart. One Pairs object is altered
  // step by step through this test, so each case inherits what the earlier ones left.
  p.fit.band_why = "two pairs leave no degrees of freedom";
  tinyxml2::XMLDocument doc;
  testsupport::Element* svg = read_chart(doc, report::scatter_chart("s", "T", p.x, p.y, p.fit, {}));
  ASSERT_NE(svg, nullptr);
  EXPECT_EQ(first(svg, "polygon", "band"), nullptr);
  EXPECT_NE(texts(svg).find("No confidence band: two pairs leave no degrees of freedom."),
            std::string::npos);

  p.fit.why = "all X values equal";
  const report::Chart none = report::scatter_chart("s", "T", p.x, p.y, p.fit, {});
  EXPECT_EQ(none.svg, "");
  EXPECT_EQ(none.why, "there is no fitted line: all X values equal");
  p.fit.why = "";
  // 1e308 * 2 is already more than a double can hold, so the line overflows at the second pair.
  p.fit.b = 1e308;  // the line leaves the range of the arithmetic within the pairs
  EXPECT_EQ(report::scatter_chart("s", "T", p.x, p.y, p.fit, {}).why,
            "the line or its band spans no range the drawing can scale");
  // A line far off the pairs, with a band too wide to be finite beside it: the line's
  // ends still bound the axis, so the chart is refused rather than drawn off it.
  p.fit.b = 0.5;
  p.fit.a = -1e308;
  p.fit.band_why = "";
  p.fit.t = 2;
  // scale / sum_w would be 1e608, so the band's half-width isn't finite, while the line itself
  // stays near -1e308, which is.
  p.fit.scale = 1e308;
  p.fit.sum_w = 1e-300;
  EXPECT_EQ(report::scatter_chart("s", "T", p.x, p.y, p.fit, {}).why,
            "the line or its band spans no range the drawing can scale");
  p.fit.a = 0;
  p.fit.b = 2;
  // The line is back to ordinary figures, so the pairs alone decide. A pair needs both of its
  // values finite: the first lacks X and the second lacks Y, which leaves (3, 3), and one point
  // spans no range.
  p.x.values = {NAN, 2, 3};
  p.y.values = {1, INFINITY, 3};
  EXPECT_EQ(report::scatter_chart("s", "T", p.x, p.y, p.fit, {}).why,
            "the pairs span no range the drawing can scale");
}

TEST(HistogramChartTest, BarsAreTheSessionsBinsAndCounts) {
  workspace::ReportBins bins;
  // Six limits bound five bins: counts[k] belongs between limits[k] and limits[k + 1]. The set is
  // given no values, so the bars can come from nothing but these counts.
  bins.limits = {0, 2, 4, 6, 8, 10};
  bins.counts = {1, 3, 5, 2, 0};
  bins.below = 2;
  bins.above = 1;
  const ReportSet data = set('C', "score", {});
  tinyxml2::XMLDocument doc;
  testsupport::Element* svg = read_chart(doc, report::histogram_chart("h", "T", data, bins));
  ASSERT_NE(svg, nullptr);
  const testsupport::AxisMap x = testsupport::read_axis(svg, "x-axis");
  const testsupport::AxisMap y = testsupport::read_axis(svg, "y-axis");
  const std::vector<testsupport::Element*> bars = by_tag(svg, "rect", "bin");
  // The last bin has a count of 0 and still gets its rectangle, which keeps bars and bins matched
  // by index.
  ASSERT_EQ(bars.size(), 5u);
  for (std::size_t k = 0; k < bars.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(number_attribute(bars[k], "x"), x.at(bins.limits[k]), kDrawn);
    EXPECT_NEAR(number_attribute(bars[k], "x") + number_attribute(bars[k], "width"),
                x.at(bins.limits[k + 1]), 2 * kDrawn);
    EXPECT_NEAR(number_attribute(bars[k], "y"), y.at(bins.counts[k]), kDrawn);
    EXPECT_NEAR(number_attribute(bars[k], "y") + number_attribute(bars[k], "height"), y.at(0),
                2 * kDrawn);
  }
  // Exact, because a bar's height is in proportion to its count only if the axis starts at 0.
  EXPECT_EQ(y.low(), 0);
  const std::string words = texts(svg);
  // Values outside the limits have no bar and are reported in words, with the singular for one
  // value.
  EXPECT_NE(words.find("Below the first limit (0): 2 values; above the last (10): 1 value."),
            std::string::npos);
  EXPECT_NE(words.find("C: score"), std::string::npos);
}

// Bars must follow the limits and not share the width equally: the last bin runs from 0.5 to 12,
// 11.5 units against 0.5 for the one before it.
TEST(HistogramChartTest, UnequalBinsAndLimitsThatCannotBeDrawn) {
  workspace::ReportBins bins;
  bins.limits = {-1.5, 0, 0.5, 12};
  bins.counts = {4, 0, 7};
  tinyxml2::XMLDocument doc;
  testsupport::Element* svg = read_chart(doc, report::histogram_chart("h", "T", set('A', "", {}), bins));
  ASSERT_NE(svg, nullptr);
  const testsupport::AxisMap x = testsupport::read_axis(svg, "x-axis");
  const std::vector<testsupport::Element*> bars = by_tag(svg, "rect", "bin");
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_NEAR(number_attribute(bars[2], "width"), x.at(12) - x.at(0.5), 2 * kDrawn);
  // Exact, since an empty bin's top and bottom are the same coordinate and no rounding can part
  // them.
  EXPECT_EQ(number_attribute(bars[1], "height"), 0);

  // Four limits still suit the three counts, so the repeated 2, which would make a bin of no
  // width, is what gets refused.
  bins.limits = {0, 2, 2, 4};
  EXPECT_EQ(report::histogram_chart("h", "T", set('A', "", {}), bins).why,
            "the limits do not increase");
  // counts still holds three entries, while two limits can bound just one bin.
  bins.limits = {0, 2};
  EXPECT_EQ(report::histogram_chart("h", "T", set('A', "", {}), bins).why, "there are no bins");
}

}  // namespace
