/*
 * Draws counts that were made beforehand as bars, without seeing the values behind them. The
 * limits are checked first, and a failed check returns only the reason; after that both axes, the
 * description and the note are prepared, and the frame is filled with axes, bars and count labels
 * in that order. Bin k lies between limits k and k + 1 throughout, so there must be one more limit
 * than counts.
 */
#include "report/histogram_chart.h"

#include <algorithm>
#include <cmath>

#include "report/numbers.h"

namespace report {
namespace {

std::string values_word(int n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// The order matters: the first test guarantees at least two limits and one count, which front(),
// back() and the search for the largest count rely on.
std::string why_not(const workspace::ReportBins& bins) {
  if (bins.counts.empty() || bins.limits.size() != bins.counts.size() + 1)
    return "there are no bins";
  for (double l : bins.limits)
    if (!std::isfinite(l)) return "a limit is not finite";
  // Equal limits are refused as well, since their bar would have no width.
  for (std::size_t k = 1; k < bins.limits.size(); ++k)
    if (!(bins.limits[k] > bins.limits[k - 1])) return "the limits do not increase";
  if (!scalable(bins.limits.front(), bins.limits.back()))
    return "the limits span more than the drawing can scale";
  return "";
}

}  // namespace

Chart histogram_chart(const std::string& id, const std::string& title,
                      const workspace::ReportSet& set, const workspace::ReportBins& bins) {
  Chart chart;
  chart.why = why_not(bins);
  if (!chart.why.empty()) return chart;
  const int largest = *std::max_element(bins.counts.begin(), bins.counts.end());
  const Axis xa = make_axis(bins.limits.front(), bins.limits.back(), kPlotLeft, kPlotRight);
  // With every count 0 the largest is raised to 1, so the axis still has a range to divide by. The
  // last argument asks for whole-number ticks, as counts have no fractions.
  const Axis ya = make_axis(0.0, std::max(largest, 1), kPlotBottom, kPlotTop, true);
  const std::string label = set_label(set);
  std::string desc = "Histogram of " + label + " in " + std::to_string(bins.counts.size()) +
                     " bins:";
  // Counts of 2, 5 and 3 read "3 bins: 2, 5, 3"; the comma goes before each count but the first.
  for (std::size_t k = 0; k < bins.counts.size(); ++k)
    desc += std::string(k ? "," : "") + " " + std::to_string(bins.counts[k]);
  desc += "; " + std::to_string(bins.below) + " below and " + std::to_string(bins.above) +
          " above the limits.";
  // Values outside the limits have no bar, so the note is where a reader of the picture learns of
  // them.
  ChartFrame frame(id, title, desc,
                   {"Below the first limit (" + general_number(bins.limits.front(), 7) + "): " +
                    values_word(bins.below) + "; above the last (" +
                    general_number(bins.limits.back(), 7) + "): " + values_word(bins.above) +
                    "."});
  frame.x_axis(xa, label);
  frame.y_axis(ya, "Count");
  frame.svg().open("g", {{"class", "bins"}, {"fill", "#0072B2"}, {"fill-opacity", "0.75"},
                         {"stroke", kBlack}});
  // Both edges go through the axis, so bins of unequal width keep their proportions. The height
  // shows the count itself, not a density, so a wide bin is not scaled down.
  for (std::size_t k = 0; k < bins.counts.size(); ++k) {
    const double left = xa.at(bins.limits[k]), right = xa.at(bins.limits[k + 1]);
    const double top = ya.at(bins.counts[k]);
    frame.svg().leaf("rect", {{"class", "bin"}, {"data-count", std::to_string(bins.counts[k])},
                              {"x", coordinate(left)}, {"y", coordinate(top)},
                              {"width", coordinate(right - left)},
                              {"height", coordinate(kPlotBottom - top)}});
  }
  frame.svg().close();
  // A second pass in its own group puts the numbers over all the bars and keeps them free of the
  // bars' outline and opacity. Each stands 4 units above its bar, midway between the edges.
  frame.svg().open("g", {{"class", "counts"}});
  for (std::size_t k = 0; k < bins.counts.size(); ++k) {
    const double middle = (xa.at(bins.limits[k]) + xa.at(bins.limits[k + 1])) / 2;
    frame.svg().element("text", {{"x", coordinate(middle)},
                                 {"y", coordinate(ya.at(bins.counts[k]) - 4)},
                                 {"text-anchor", "middle"}},
                        std::to_string(bins.counts[k]));
  }
  frame.svg().close();
  chart.svg = frame.finish();
  return chart;
}

}  // namespace report
