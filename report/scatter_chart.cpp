/*
 * Turns a fit, its pairs and its predictions into one SVG, or into a reason when they cannot be
 * scaled. scatter_chart first collects ranges: the pairs give the base, near predictions stretch
 * X, and the line's ends with the band stretch Y. The axes are made from these ranges, so the
 * ranges must be complete before drawing starts. Band, line, points and rings then follow in that
 * order, because later SVG elements paint over earlier ones.
 */
#include "report/scatter_chart.h"

#include <algorithm>
#include <cmath>

#include "report/numbers.h"

namespace report {
namespace {

// Starts inverted, with lo above hi, so the first finite value sets both ends and empty() can tell
// that none came. Non-finite values are ignored.
struct Range {
  double lo = INFINITY, hi = -INFINITY;
  void add(double v) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool empty() const { return lo > hi; }
  // Within the range widened by twice its span on each side.
  bool near(double v) const {
    // For a range 0 to 10 this accepts -20 to 30. The millionth of hi stands in for the span when
    // the values are equal or nearly so, which would otherwise leave almost no margin.
    const double span = std::max(hi - lo, std::fabs(hi) * 1e-6);
    return std::isfinite(v) && v >= lo - 2 * span && v <= hi + 2 * span;
  }
};

// The comparisons with 0 are also false for NaN, so band_half_width gets usable divisors wherever
// this is true.
bool has_band(const workspace::ReportFit& fit) {
  return fit.band_why.empty() && std::isfinite(fit.t) && std::isfinite(fit.scale) &&
         fit.sum_w > 0 && fit.sxx > 0;
}

double line_at(const workspace::ReportFit& fit, double x) { return fit.a + fit.b * x; }

std::string point(double x, double y) { return coordinate(x) + "," + coordinate(y); }

// Draws the band as one polygon: along the upper edge from left to right, then back along the
// lower edge, so the outline does not cross itself.
void draw_band(ChartFrame& frame, const Axis& xa, const Axis& ya,
               const workspace::ReportFit& fit, double lo, double hi) {
  std::vector<double> xs;
  // Both ends are included, which makes kBandSamples + 1 points. The mean of X is added because
  // the band is narrowest there and the waist could fall between two samples.
  for (int i = 0; i <= kBandSamples; ++i) xs.push_back(lo + (hi - lo) * i / kBandSamples);
  if (fit.x_mean > lo && fit.x_mean < hi) xs.push_back(fit.x_mean);
  std::sort(xs.begin(), xs.end());
  std::string upper, lower;
  for (double x : xs) {
    const double h = band_half_width(fit, x), y = line_at(fit, x);
    if (!ya.holds(y + h) || !ya.holds(y - h)) return;  // never reached: the axis covers it
    upper += point(xa.at(x), ya.at(y + h)) + " ";
  }
  for (auto it = xs.rbegin(); it != xs.rend(); ++it) {
    const double h = band_half_width(fit, *it), y = line_at(fit, *it);
    lower += point(xa.at(*it), ya.at(y - h)) + " ";
  }
  std::string points = upper + lower;
  // Drops the space after the last point; there is one, since xs holds at least the two ends.
  points.pop_back();
  frame.svg().leaf("polygon", {{"class", "band"}, {"points", points}, {"fill", "#56B4E9"},
                               {"fill-opacity", "0.3"}, {"stroke", "none"}});
}

std::string description(const workspace::ReportSet& x, const workspace::ReportSet& y,
                        const workspace::ReportFit& fit, int pairs, int predicted) {
  return "Scatter plot of " + std::to_string(pairs) + " pairs, " + set_label(y) + " against " +
         set_label(x) + ", with the fitted line y = " + general_number(fit.a, 5) + " + " +
         general_number(fit.b, 5) + " x (weighting: " + fit.weighting + ")" +
         (has_band(fit) ? ", its 95% confidence band of the mean response" : "") +
         (predicted ? ", and " + std::to_string(predicted) + " predicted values marked" : "") + ".";
}

}  // namespace

// With t = 2, scale = 4, sum_w = 4 and sxx = 12 the half width is 2 at x_mean, and 4 at a distance
// of 3, where the bracket is 1/4 + 9/12 = 1.
double band_half_width(const workspace::ReportFit& fit, double x) {
  const double d = x - fit.x_mean;
  return fit.t * std::sqrt(fit.scale * (1.0 / fit.sum_w + d * d / fit.sxx));
}

Chart scatter_chart(const std::string& id, const std::string& title,
                    const workspace::ReportSet& x, const workspace::ReportSet& y,
                    const workspace::ReportFit& fit,
                    const std::vector<workspace::ReportPrediction>& predictions) {
  Chart chart;
  if (!fit.why.empty()) {
    chart.why = "there is no fitted line: " + fit.why;
    return chart;
  }
  const std::size_t n = std::min(x.values.size(), y.values.size());
  Range px, py;
  for (std::size_t i = 0; i < n; ++i) {
    // A pair counts for both ranges or for neither, so half a pair cannot widen an axis.
    if (!std::isfinite(x.values[i]) || !std::isfinite(y.values[i])) continue;
    px.add(x.values[i]);
    py.add(y.values[i]);
  }
  // The empty range is caught first, before its infinite ends reach scalable. Equal X values leave
  // no width to draw a line over.
  if (px.empty() || px.lo == px.hi || !scalable(px.lo, px.hi) || !scalable(py.lo, py.hi) ||
      !std::isfinite(fit.a) || !std::isfinite(fit.b)) {
    chart.why = px.empty() ? "there are no pairs to draw"
                           : "the pairs span no range the drawing can scale";
    return chart;
  }
  // The X range of the line: the pairs' and that of the predictions near them.
  Range lx = px;
  std::vector<workspace::ReportPrediction> shown;
  int far = 0, undefined = 0;
  for (const workspace::ReportPrediction& p : predictions) {
    if (!p.defined) {
      ++undefined;
    } else if (px.near(p.x) && py.near(p.y)) {
      shown.push_back(p);
      lx.add(p.x);
    } else {
      ++far;
    }
  }
  // The Y axis holds the line's ends even where the band beside them is not finite (a
  // band that cannot be drawn is left out; a line must never fall off its axis).
  Range ly = py;
  // The two ends suffice: the upper edge of the band curves upwards and the lower one downwards,
  // so both are at their extremes at an end of the X range.
  for (double end : {lx.lo, lx.hi}) {
    ly.add(line_at(fit, end));
    const double h = has_band(fit) ? band_half_width(fit, end) : 0.0;
    ly.add(line_at(fit, end) - h);
    ly.add(line_at(fit, end) + h);
  }
  for (const workspace::ReportPrediction& p : shown) ly.add(p.y);
  // Range::add skips non-finite values, so ly can look sound while an end of the line is not
  // finite; the ends are therefore tested themselves.
  if (!scalable(ly.lo, ly.hi) || !std::isfinite(line_at(fit, lx.lo)) ||
      !std::isfinite(line_at(fit, lx.hi))) {
    chart.why = "the line or its band spans no range the drawing can scale";
    return chart;
  }
  const Axis xa = make_axis(lx.lo, lx.hi, kPlotLeft, kPlotRight);
  // SVG's y grows downwards, so the low end of the data goes with kPlotBottom.
  const Axis ya = make_axis(ly.lo, ly.hi, kPlotBottom, kPlotTop);

  std::vector<std::string> notes = {
      "Weighting: " + fit.weighting + ". Line: the fit" +
      std::string(has_band(fit) ? "; shaded: its 95% confidence band of the mean response" : "") +
      (shown.empty() ? "" : "; red rings: predicted values") + "."};
  if (!has_band(fit))
    notes.push_back("No confidence band: " +
                    (fit.band_why.empty() ? std::string("its figures are undefined") : fit.band_why) +
                    ".");
  if (far > 0)
    notes.push_back(std::to_string(far) + " predicted value" + (far == 1 ? " lies" : "s lie") +
                    " far beyond the pairs and " + (far == 1 ? "is" : "are") + " not drawn.");
  if (undefined > 0)
    notes.push_back(std::to_string(undefined) + " prediction" + (undefined == 1 ? "" : "s") +
                    " could not be made (a flat line has no X for a Y).");
  ChartFrame frame(id, title, description(x, y, fit, static_cast<int>(n),
                                          static_cast<int>(shown.size())),
                   notes);
  frame.x_axis(xa, set_label(x));
  frame.y_axis(ya, set_label(y));
  if (has_band(fit)) draw_band(frame, xa, ya, fit, lx.lo, lx.hi);
  frame.svg().leaf("line", {{"class", "fit"}, {"x1", coordinate(xa.at(lx.lo))},
                            {"y1", coordinate(ya.at(line_at(fit, lx.lo)))},
                            {"x2", coordinate(xa.at(lx.hi))},
                            {"y2", coordinate(ya.at(line_at(fit, lx.hi)))},
                            {"stroke", "#0072B2"}, {"stroke-width", "2"}});
  std::vector<Dot> pairs;
  // Pairs with a non-finite half were left out of the ranges above, so each pair is tested again
  // here.
  for (std::size_t i = 0; i < n; ++i)
    if (xa.holds(x.values[i]) && ya.holds(y.values[i]))
      pairs.push_back({xa.at(x.values[i]), ya.at(y.values[i])});
  draw_dots(frame.svg(), "pairs", pairs, kBlack, 6, "0.7");
  frame.svg().open("g", {{"class", "predictions"}, {"fill", "none"}, {"stroke", kVermilion},
                         {"stroke-width", "2"}});
  for (const workspace::ReportPrediction& p : shown) {
    if (!xa.holds(p.x) || !ya.holds(p.y)) continue;
    frame.svg().leaf("circle", {{"cx", coordinate(xa.at(p.x))}, {"cy", coordinate(ya.at(p.y))},
                                {"r", "6"}});
  }
  frame.svg().close();
  chart.svg = frame.finish();
  return chart;
}

}  // namespace report
