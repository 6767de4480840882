/*
 * Builds the common parts of a chart as SVG text and maps values to drawing coordinates. The
 * constructor wraps the notes, fixes the height from their number and opens the svg element; axes,
 * categories and the caller's own shapes are then appended to the same markup, and finish() adds
 * the notes and closes it. Positions come from an Axis, whose holds() is to be asked before at().
 * scalable() tells builders beforehand whether a range is fit for an axis.
 */
#include "report/chart_frame.h"

#include <cmath>

namespace report {
namespace {

constexpr double kTickLength = 5.0;

}  // namespace

bool Axis::holds(double v) const {
  return std::isfinite(v) && v >= scale.low && v <= scale.high;
}

// Linear, and from may exceed to, which is how a vertical axis points upwards. With a scale of 0
// to 10 from 330 to 56, the value 5 gives 330 + 0.5 * -274 = 193. The scale's ends must differ, or
// this divides by zero.
double Axis::at(double v) const {
  return from + (v - scale.low) / (scale.high - scale.low) * (to - from);
}

Axis make_axis(double lo, double hi, double from, double to, bool whole_numbers) {
  Axis axis;
  axis.scale = nice_scale(lo, hi, whole_numbers);
  axis.from = from;
  axis.to = to;
  return axis;
}

std::string set_label(const workspace::ReportSet& s) {
  return s.name.empty() ? std::string(1, s.letter) : std::string(1, s.letter) + ": " + s.name;
}

// Draws all the dots as one stroked path, so they share colour, width and opacity.
void draw_dots(Markup& svg, const std::string& cls, const std::vector<Dot>& dots,
               const char* colour, double diameter, const char* opacity) {
  std::string d;
  // A dot within the drawing takes about 10 characters, such as "M260 193h0", so 14 each avoids
  // repeated growth.
  d.reserve(dots.size() * 14);
  // The "h0" matters: a zero-length line with a round cap paints a disc, whereas a move alone
  // paints nothing. That is also why "M0 0" can stand in for an empty list without leaving a mark.
  for (const Dot& dot : dots)
    d += "M" + coordinate(std::round(dot.x)) + " " + coordinate(std::round(dot.y)) + "h0";
  svg.leaf("path", {{"class", cls}, {"d", d.empty() ? "M0 0" : d}, {"fill", "none"},
                    {"stroke", colour}, {"stroke-width", coordinate(diameter)},
                    {"stroke-linecap", "round"}, {"stroke-opacity", opacity}});
}

// Equal ends pass, so a caller that needs a spread must test for it separately. The relative limit
// turns down values too close for their size: 1e9 and 1e9 + 0.5 span 0.5, less than the 1
// required.
bool scalable(double lo, double hi) {
  const double size = std::max(std::fabs(lo), std::fabs(hi));
  if (!std::isfinite(lo) || !std::isfinite(hi) || size >= kLargestScaled) return false;
  if (lo == hi) return true;
  // Cannot overflow, since both ends are below 1e300 in magnitude by now.
  const double span = std::fabs(hi - lo);
  return span >= kSmallestSpan && span >= size * kSmallestRelativeSpan;
}

namespace {

// The words of text in lines of at most kNoteWidth characters (a longer word alone).
std::vector<std::string> wrapped(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the joining space: after 80 characters a word of 7 still fits in 88, and one of 8
    // starts a new line. An empty line takes any word, so an overlong one cannot loop or be lost.
    if (!line.empty() && line.size() + 1 + word.size() > kNoteWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> note_lines(const std::vector<std::string>& notes) {
  std::vector<std::string> lines;
  for (const std::string& note : notes)
    for (const std::string& line : wrapped(note)) lines.push_back(line);
  return lines;
}

}  // namespace

// height_ is computed from note_lines_, which works because the class declares note_lines_ first.
// Three lines give 388 + 3 * 16 = 436. The svg element stays open until finish(), and the title
// and desc ids must match those in aria-labelledby.
ChartFrame::ChartFrame(const std::string& id, const std::string& title, const std::string& desc,
                       const std::vector<std::string>& notes)
    : note_lines_(note_lines(notes)),
      height_(kChartBaseHeight + static_cast<double>(note_lines_.size()) * kNoteLine) {
  svg_.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                    {"viewBox", "0 0 " + coordinate(kChartWidth) + " " + coordinate(height_)},
                    {"role", "img"},
                    {"aria-labelledby", id + "-title " + id + "-desc"},
                    {"class", "chart"}});
  svg_.element("title", {{"id", id + "-title"}}, title);
  svg_.element("desc", {{"id", id + "-desc"}}, desc);
  svg_.element("text", {{"class", "chart-title"}, {"x", coordinate(kChartWidth / 2)},
                        {"y", "24"}, {"text-anchor", "middle"}},
               title);
}

// An axis: its line and tick marks as one path (the line first, then "M x y" and a short
// stroke for each tick, in the ticks' order), and a label for each tick.
void ChartFrame::x_axis(const Axis& axis, const std::string& label) {
  svg_.open("g", {{"class", "x-axis"}, {"text-anchor", "middle"}});
  std::string d = "M" + coordinate(kPlotLeft) + " " + coordinate(kPlotBottom) + "H" +
                  coordinate(kPlotRight);
  // Ticks hang below the line, while those of the vertical axis end at it from the left.
  for (double tick : axis.scale.ticks)
    d += "M" + coordinate(axis.at(tick)) + " " + coordinate(kPlotBottom) + "v" +
         coordinate(kTickLength);
  svg_.leaf("path", {{"class", "axis"}, {"d", d}, {"stroke", kBlack}, {"fill", "none"}});
  const std::string y = coordinate(kPlotBottom + 20);
  for (double tick : axis.scale.ticks)
    svg_.element("text", {{"class", "tick"}, {"x", coordinate(axis.at(tick))}, {"y", y}},
                 tick_label(axis.scale, tick));
  svg_.element("text", {{"class", "axis-label"}, {"x", coordinate((kPlotLeft + kPlotRight) / 2)},
                        {"y", coordinate(kPlotBottom + 42)}},
               label);
  svg_.close();
}

// Expects an axis made from kPlotBottom to kPlotTop, so that larger values stand higher.
void ChartFrame::y_axis(const Axis& axis, const std::string& label) {
  svg_.open("g", {{"class", "y-axis"}, {"text-anchor", "end"}});
  std::string d = "M" + coordinate(kPlotLeft) + " " + coordinate(kPlotTop) + "V" +
                  coordinate(kPlotBottom);
  for (double tick : axis.scale.ticks)
    d += "M" + coordinate(kPlotLeft - kTickLength) + " " + coordinate(axis.at(tick)) + "h" +
         coordinate(kTickLength);
  svg_.leaf("path", {{"class", "axis"}, {"d", d}, {"stroke", kBlack}, {"fill", "none"}});
  const std::string x = coordinate(kPlotLeft - 8);
  // Text is placed by its baseline, so 4 units down roughly centres a label on its tick.
  for (double tick : axis.scale.ticks)
    svg_.element("text", {{"class", "tick"}, {"x", x}, {"y", coordinate(axis.at(tick) + 4)}},
                 tick_label(axis.scale, tick));
  const std::string middle = coordinate((kPlotTop + kPlotBottom) / 2);
  // Turned about its own anchor point, (18, 193), so the rotation leaves it centred beside the
  // plot.
  svg_.element("text", {{"class", "axis-label"}, {"x", "18"}, {"y", middle},
                        {"text-anchor", "middle"}, {"transform", "rotate(-90 18 " + middle + ")"}},
               label);
  svg_.close();
}

// Uses the same group class and label heights as x_axis(), so a chart calls one or the other.
// Labels are paired with positions up to the shorter list; any surplus is ignored.
void ChartFrame::categories(const std::vector<double>& xs, const std::vector<std::string>& labels,
                            const std::string& label) {
  svg_.open("g", {{"class", "x-axis"}, {"text-anchor", "middle"}});
  svg_.leaf("path", {{"class", "axis"},
                     {"d", "M" + coordinate(kPlotLeft) + " " + coordinate(kPlotBottom) + "H" +
                               coordinate(kPlotRight)},
                     {"stroke", kBlack}, {"fill", "none"}});
  for (std::size_t i = 0; i < xs.size() && i < labels.size(); ++i)
    svg_.element("text", {{"class", "category"}, {"x", coordinate(xs[i])},
                          {"y", coordinate(kPlotBottom + 20)}},
                 labels[i]);
  svg_.element("text", {{"class", "axis-label"}, {"x", coordinate((kPlotLeft + kPlotRight) / 2)},
                        {"y", coordinate(kPlotBottom + 42)}},
               label);
  svg_.close();
}

// Call once, after all drawing: a second call would find nothing open to close and throw. A group
// left open by the builder also makes str() throw, since only one element is closed here.
std::string ChartFrame::finish() {
  // The first baseline is at 388, where the base height ends, and the last is one line's height
  // above the bottom edge.
  for (std::size_t i = 0; i < note_lines_.size(); ++i)
    svg_.element("text", {{"class", "note"}, {"x", coordinate(kPlotLeft - 50)},
                          {"y", coordinate(kChartBaseHeight + static_cast<double>(i) * kNoteLine)}},
                 note_lines_[i]);
  svg_.close();
  return svg_.str();
}

}  // namespace report
