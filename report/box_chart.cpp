/*
 * Turns sets of values into one SVG of box plots, with points, means and an optional grand mean on
 * a shared vertical axis. Each set is reduced to its finite values in ascending order for the
 * hinges, whiskers and description, while the points follow the values in their given order. The
 * range is settled before the axis is made, and the notes before the frame, which takes its height
 * from them. The drawing helpers then write into the frame's markup in turn, later shapes on top
 * of earlier ones.
 */
#include "report/box_chart.h"

#include <algorithm>
#include <cmath>

#include "report/numbers.h"

namespace report {
namespace {

constexpr double kGoldenRatio = 0.6180339887498949;
constexpr double kPointRadius = 3.0;

// The mean of the values at and around depth: 2.5 reads indices 1 and 2, while a whole depth such
// as 3 reads index 2 twice and gives that value itself. Depth must lie from 1 to the number of
// values, or the indices leave the vector.
double half_sum(const std::vector<double>& sorted, double depth) {
  // depth is 1-based and may lie half-way between two order statistics.
  const std::size_t lower = static_cast<std::size_t>(std::floor(depth)) - 1;
  const std::size_t upper = static_cast<std::size_t>(std::ceil(depth)) - 1;
  return 0.5 * (sorted[lower] + sorted[upper]);
}

// NaN has to go before the sort, because it breaks the ordering std::sort requires; an infinity
// would leave the axis without a usable range.
std::vector<double> finite_sorted(const std::vector<double>& values) {
  std::vector<double> out;
  for (double v : values)
    if (std::isfinite(v)) out.push_back(v);
  std::sort(out.begin(), out.end());
  return out;
}

// Why the sets cannot be drawn, or "".
std::string why_not(const std::vector<std::vector<double>>& sorted) {
  // With no values at all these stay at the opposite infinities, so the count is tested before
  // either is used.
  double lo = INFINITY, hi = -INFINITY;
  std::size_t count = 0;
  for (const auto& s : sorted) {
    count += s.size();
    if (!s.empty()) {
      lo = std::min(lo, s.front());
      hi = std::max(hi, s.back());
    }
  }
  if (count == 0) return "there are no values to draw";
  if (count == 1) return "there is only one value";
  // scalable() accepts equal ends, so a lack of spread has to be caught before it is asked.
  if (lo == hi) return "every value is " + general_number(lo, 7) + ", so there is no spread";
  if (!scalable(lo, hi)) return "the values span no range the drawing can scale";
  return "";
}

// sorted must not be empty, since five_numbers() reads its first and last value.
void draw_box(ChartFrame& frame, const Axis& y, double centre, double width,
              const std::vector<double>& sorted, const char* colour) {
  const FiveNumbers five = five_numbers(sorted);
  const Whiskers w = whiskers(sorted, five);
  Markup& svg = frame.svg();
  const std::string left = coordinate(centre - width / 2), right = coordinate(centre + width / 2);
  const std::string c = coordinate(centre);
  svg.open("g", {{"class", "box"}, {"stroke", colour}, {"fill", "none"}});
  svg.leaf("line", {{"class", "whisker"}, {"x1", c}, {"y1", coordinate(y.at(w.low))},
                    {"x2", c}, {"y2", coordinate(y.at(five.lower_hinge))}});
  svg.leaf("line", {{"class", "whisker"}, {"x1", c}, {"y1", coordinate(y.at(five.upper_hinge))},
                    {"x2", c}, {"y2", coordinate(y.at(w.high))}});
  // Drawing coordinates grow downwards, so the upper hinge has the smaller y: it gives the
  // rectangle's top, and lower minus upper gives a height that is not negative.
  svg.leaf("rect", {{"class", "hinges"}, {"x", left}, {"y", coordinate(y.at(five.upper_hinge))},
                    {"width", coordinate(width)},
                    {"height", coordinate(y.at(five.lower_hinge) - y.at(five.upper_hinge))}});
  svg.leaf("line", {{"class", "median"}, {"stroke-width", "3"}, {"x1", left},
                    {"y1", coordinate(y.at(five.median))}, {"x2", right},
                    {"y2", coordinate(y.at(five.median))}});
  svg.close();
}

// Every value a dot, in order, spread sideways by its jitter; the values beyond the
// whiskers also ringed.
void draw_points(ChartFrame& frame, const Axis& y, double centre, double room,
                 const workspace::ReportSet& set, const char* colour) {
  // The whiskers need sorted values, but the loop below walks set.values itself, so that a point's
  // jitter depends on its place in the original order. A value that is skipped still uses up its
  // index.
  const std::vector<double> sorted = finite_sorted(set.values);
  const Whiskers w = whiskers(sorted, five_numbers(sorted));
  std::vector<Dot> dots, beyond;
  for (std::size_t i = 0; i < set.values.size(); ++i) {
    const double v = set.values[i];
    // This also turns away NaN and the infinities, on which coordinate() would throw.
    if (!y.holds(v)) continue;
    dots.push_back({centre + jitter(static_cast<int>(i)) * room, y.at(v)});
    if (v < w.low || v > w.high) beyond.push_back(dots.back());
  }
  Markup& svg = frame.svg();
  svg.open("g", {{"class", "values"}, {"data-set", std::string(1, set.letter)}});
  // A dot is a stroke with a round cap, so its width is the diameter, 6. The rings have radius 5
  // and stand clear of the dot's radius of 3.
  draw_dots(svg, "dots", dots, colour, 2 * kPointRadius, "0.6");
  for (const Dot& d : beyond)
    svg.leaf("circle", {{"class", "beyond"}, {"cx", coordinate(d.x)}, {"cy", coordinate(d.y)},
                        {"r", coordinate(kPointRadius + 2)}, {"fill", "none"},
                        {"stroke", colour}, {"stroke-width", "1.5"}});
  svg.close();
}

// x is the mark's own position beside the box, not the box's centre. A mean that is absent or off
// the axis draws nothing, not even its interval.
void draw_mean(ChartFrame& frame, const Axis& y, double x, const workspace::ReportSet& set) {
  if (!set.mean || !y.holds(*set.mean)) return;
  Markup& svg = frame.svg();
  svg.open("g", {{"class", "mean"}, {"stroke", kBlack}, {"fill", kBlack}});
  // An interval with one end absent or off the axis is left out whole, while the mean is still
  // marked.
  if (set.ci_low && set.ci_high && y.holds(*set.ci_low) && y.holds(*set.ci_high)) {
    const std::string cx = coordinate(x);
    const double lo = y.at(*set.ci_low), hi = y.at(*set.ci_high);
    svg.leaf("line", {{"class", "interval"}, {"x1", cx}, {"y1", coordinate(lo)}, {"x2", cx},
                      {"y2", coordinate(hi)}, {"stroke-width", "2"}});
    for (double end : {lo, hi})
      svg.leaf("line", {{"x1", coordinate(x - 5)}, {"y1", coordinate(end)},
                        {"x2", coordinate(x + 5)}, {"y2", coordinate(end)}, {"stroke-width", "2"}});
  }
  // The diamond follows the interval so that it covers the line; it reaches 6 units from its
  // centre each way.
  const double cy = y.at(*set.mean);
  svg.leaf("path", {{"class", "mean-mark"}, {"data-x", coordinate(x)}, {"data-y", coordinate(cy)},
                    {"d", "M" + coordinate(x) + " " + coordinate(cy - 6) + "L" +
                              coordinate(x + 6) + " " + coordinate(cy) + "L" + coordinate(x) +
                              " " + coordinate(cy + 6) + "L" + coordinate(x - 6) + " " +
                              coordinate(cy) + "Z"}});
  svg.close();
}

// Puts the plot into words for the SVG's desc element. sets and sorted run in parallel, and the
// counts are of finite values.
std::string description(const std::vector<workspace::ReportSet>& sets,
                        const std::vector<std::vector<double>>& sorted) {
  std::string desc = "Box plots in Tukey's form (hinges as R's fivenum; whiskers to the "
                     "furthest values within 1.5 hinge spreads), every value a point.";
  for (std::size_t i = 0; i < sets.size(); ++i) {
    desc += " " + set_label(sets[i]) + ": " + std::to_string(sorted[i].size()) + " values";
    // five_numbers() needs at least one value, so an empty set gets its count alone.
    if (sorted[i].empty()) continue;
    const FiveNumbers f = five_numbers(sorted[i]);
    desc += " from " + general_number(f.low, 4) + " to " + general_number(f.high, 4) +
            ", median " + general_number(f.median, 4);
    if (sets[i].mean) desc += ", mean " + general_number(*sets[i].mean, 4);
    desc += ".";
  }
  return desc;
}

}  // namespace

// Each hinge is the median of its half, with the middle value in both halves when n is odd. For n
// = 8, n4 = floor(5.5) / 2 = 2.5, so the hinges lie at depths 2.5 and 6.5 and the median at 4.5;
// for n = 5 the depths are 2, 3 and 4.
FiveNumbers five_numbers(const std::vector<double>& sorted) {
  const double n = static_cast<double>(sorted.size());
  const double n4 = std::floor((n + 3) / 2) / 2;
  return {sorted.front(), half_sum(sorted, n4), half_sum(sorted, (n + 1) / 2),
          half_sum(sorted, n + 1 - n4), sorted.back()};
}

// Starts at the hinges and only moves outwards, so a whisker cannot end inside the box. For 1, 2,
// 3, 4, 100 the hinges are 2 and 4 and reach is 3, so values from -1 to 7 count: the whiskers end
// at 1 and 4, and 100 lies beyond.
Whiskers whiskers(const std::vector<double>& sorted, const FiveNumbers& five) {
  const double reach = 1.5 * (five.upper_hinge - five.lower_hinge);
  Whiskers w{five.lower_hinge, five.upper_hinge};
  for (double v : sorted) {
    if (v >= five.lower_hinge - reach) w.low = std::min(w.low, v);
    if (v <= five.upper_hinge + reach) w.high = std::max(w.high, v);
  }
  return w;
}

// For i = 0, 1 and 2 this gives -0.5, about 0.118 and about -0.264, so successive points land well
// apart.
double jitter(int i) {
  const double t = i * kGoldenRatio;
  return t - std::floor(t) - 0.5;
}

// Cuts the plot's 540 units into equal bands and takes the middle of one: 215 and 485 for two
// sets. count must not be 0.
double box_centre(int i, int count) {
  const double band = (kPlotRight - kPlotLeft) / count;
  return kPlotLeft + band * (i + 0.5);
}

// The cap of 160 applies to one or two sets. Three sets get 0.7 * 540 / 3 = 126 each out of a band
// of 180, which keeps neighbouring sets' points apart.
double point_room(int count) { return std::min(160.0, 0.7 * (kPlotRight - kPlotLeft) / count); }

Chart box_chart(const std::string& id, const std::string& title,
                const std::vector<workspace::ReportSet>& sets, std::optional<double> grand_mean) {
  std::vector<std::vector<double>> sorted;
  for (const workspace::ReportSet& s : sets) sorted.push_back(finite_sorted(s.values));
  Chart chart;
  chart.why = why_not(sorted);
  if (!chart.why.empty()) return chart;

  // why_not() has ensured at least two finite values that differ, so both ends become finite here.
  double lo = INFINITY, hi = -INFINITY;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (sorted[i].empty()) continue;
    lo = std::min(lo, sorted[i].front());
    hi = std::max(hi, sorted[i].back());
  }
  std::vector<double> marks;
  for (const workspace::ReportSet& s : sets)
    for (const auto& v : {s.mean, s.ci_low, s.ci_high})
      if (v) marks.push_back(*v);
  if (grand_mean) marks.push_back(*grand_mean);
  // Means and interval ends may widen the axis, each tested against the range as widened so far.
  // One that is infinite or would make the range unscalable is passed over, so that it cannot
  // spoil the axis for the values; holds() decides later whether it is drawn.
  for (double v : marks)
    if (std::isfinite(v) && scalable(std::min(lo, v), std::max(hi, v))) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  const Axis y = make_axis(lo, hi, kPlotBottom, kPlotTop);

  int not_drawn = 0;
  // Counted against the finished axis, by the same test draw_points() uses, so the note agrees
  // with the picture.
  for (const workspace::ReportSet& s : sets)
    for (double v : s.values) not_drawn += !y.holds(v);
  const int count = static_cast<int>(sets.size());
  std::vector<std::string> notes = {
      "Box: Tukey's hinges (as R's fivenum) and the median; whiskers to the furthest values "
      "within 1.5 hinge spreads; ringed: values beyond them. Diamond: the mean with its "
      "95% confidence interval."};
  if (not_drawn > 0)
    notes.push_back(std::to_string(not_drawn) +
                    (not_drawn == 1 ? " value is" : " values are") +
                    " not finite or beyond the plotted range and not drawn.");
  ChartFrame frame(id, title, description(sets, sorted), notes);
  frame.y_axis(y, count == 1 ? set_label(sets[0]) : "Value");
  std::vector<double> xs;
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) {
    xs.push_back(box_centre(i, count));
    labels.push_back(set_label(sets[i]) + " (n = " + std::to_string(sorted[i].size()) + ")");
  }
  frame.categories(xs, labels, count == 1 ? "" : "Set");
  // At most 70 wide; three sets get 0.3 * 540 / 3 = 54.
  const double box_width = std::min(70.0, 0.3 * (kPlotRight - kPlotLeft) / count);
  for (int i = 0; i < count; ++i) {
    // The colours start again from the first at the eighth set.
    const char* colour = kSeriesColours[i % kSeriesColourCount];
    if (!sorted[i].empty()) draw_box(frame, y, xs[i], box_width, sorted[i], colour);
    if (!sorted[i].empty()) draw_points(frame, y, xs[i], point_room(count), sets[i], colour);
    // Placed 10 units to the right of the box's edge, so that the diamond does not cover the
    // median line. This runs for an empty set too, as the mean comes from the set's own fields.
    draw_mean(frame, y, xs[i] + box_width / 2 + 10, sets[i]);
  }
  // Drawn last, so the dashed line lies over every box and point.
  if (grand_mean && y.holds(*grand_mean)) {
    const std::string gy = coordinate(y.at(*grand_mean));
    frame.svg().leaf("line", {{"class", "grand-mean"}, {"x1", coordinate(kPlotLeft)}, {"y1", gy},
                              {"x2", coordinate(kPlotRight)}, {"y2", gy}, {"stroke", kVermilion},
                              {"stroke-dasharray", "6 4"}, {"stroke-width", "1.5"}});
    frame.svg().element("text", {{"class", "grand-mean-label"}, {"x", coordinate(kPlotRight)},
                                 {"y", coordinate(y.at(*grand_mean) - 5)},
                                 {"text-anchor", "end"}, {"fill", kVermilion}},
                        "grand mean " + general_number(*grand_mean, 4));
  }
  chart.svg = frame.finish();
  return chart;
}

}  // namespace report
