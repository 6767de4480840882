// What every chart of the page shares: the SVG element with its viewBox, <title> and
// <desc>, the plot area, the axes with their round ticks and labels, and the notes under
// the plot. Data reach the SVG only through an Axis, which refuses what lies outside it.
#pragma once

#include <string>
#include <vector>

#include "report/markup.h"
#include "report/nice_scale.h"
#include "workspace/report_record.h"

namespace report {

// The colours (the Okabe-Ito set, told apart by readers with the common colour-vision
// deficiencies); series take them in this order.
constexpr const char* kSeriesColours[] = {"#0072B2", "#E69F00", "#009E73", "#CC79A7",
                                          "#56B4E9", "#D55E00", "#000000"};
constexpr int kSeriesColourCount = 7;
constexpr const char* kVermilion = "#D55E00";
constexpr const char* kBlack = "#000000";

// The drawing's size in viewBox units and where the plot area lies.
constexpr double kChartWidth = 640.0;
constexpr double kPlotLeft = 80.0, kPlotRight = 620.0, kPlotTop = 56.0, kPlotBottom = 330.0;
constexpr double kChartBaseHeight = 388.0;
constexpr double kNoteLine = 16.0;
constexpr std::size_t kNoteWidth = 88;  // characters of a note's line

// A value axis: the data range on a nice scale, mapped to a stretch of the drawing.
struct Axis {
  NiceScale scale;
  double from = 0.0, to = 1.0;  // drawing coordinates of scale.low and scale.high

  // Whether v is finite and within the axis (so that it may be drawn).
  bool holds(double v) const;
  // The drawing coordinate of v; only for values the axis holds.
  double at(double v) const;
};
Axis make_axis(double lo, double hi, double from, double to, bool whole_numbers = false);

// What a chart builder returns: the SVG, or the reason there is none.
struct Chart {
  std::string svg;  // "" when the chart cannot be drawn
  std::string why;  // why not, in words
};

// A chart under construction: the SVG element opened with its title and description.
class ChartFrame {
 public:
  // id: unique on the page (for the title and desc ids). notes: sentences under the plot,
  // each wrapped to the drawing's width.
  ChartFrame(const std::string& id, const std::string& title, const std::string& desc,
             const std::vector<std::string>& notes);
  Markup& svg() { return svg_; }

  // The horizontal axis along the plot's bottom with its ticks and label, and the
  // vertical axis at its left with its ticks and label.
  void x_axis(const Axis& axis, const std::string& label);
  void y_axis(const Axis& axis, const std::string& label);
  // Category labels under the plot at the given x positions (instead of an x axis).
  void categories(const std::vector<double>& xs, const std::vector<std::string>& labels,
                  const std::string& label);
  // The notes, and the SVG closed.
  std::string finish();

 private:
  Markup svg_;
  std::vector<std::string> note_lines_;
  double height_;
};

// A set as the charts and headings name it: "A: height", or "A" for a set without a name.
std::string set_label(const workspace::ReportSet& set);

// The points (x, y), in order, as one path of dots: "M x y h0" each, drawn with a round
// line cap of the given diameter, its centre rounded to a whole unit of the drawing (a dot
// is 6 units wide, the plot about 540 by 270). A dot is a fifth of the bytes of a circle
// element, and a page of hundreds of charts of hundreds of values each stays small.
struct Dot {
  double x, y;
};
void draw_dots(Markup& svg, const std::string& cls, const std::vector<Dot>& dots,
               const char* colour, double diameter, const char* opacity);

// Whether lo and hi (finite) span a range the drawing can scale: no value of 1e300 or
// more, and a span (when there is one) of at least 1e-290 and a billionth of the values'
// size, so that its round ticks are whole multiples the arithmetic can count.
constexpr double kLargestScaled = 1e300;
constexpr double kSmallestSpan = 1e-290;
constexpr double kSmallestRelativeSpan = 1e-9;
bool scalable(double lo, double hi);

}  // namespace report
