// Box plots in Tukey's form with every value drawn as a point: one set (summary
// statistics), two side by side on one axis (t-test, Mann-Whitney), or several with the
// grand mean marked (analysis of variance).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/chart_frame.h"
#include "workspace/report_record.h"

namespace report {

// Tukey's five numbers of ascending values (R's fivenum): the smallest, the lower hinge,
// the median, the upper hinge, the largest. sorted must not be empty.
struct FiveNumbers {
  double low, lower_hinge, median, upper_hinge, high;
};
FiveNumbers five_numbers(const std::vector<double>& sorted);

// The whiskers' ends: the most extreme values within 1.5 hinge spreads of the hinges.
struct Whiskers {
  double low, high;
};
Whiskers whiskers(const std::vector<double>& sorted, const FiveNumbers& five);

// The sideways offset of the i-th value's point, as a share of the room beside its box,
// from -0.5 to 0.5: the fractional part of i times the golden ratio, less 0.5. A fixed
// rule, so that the page is the same each time it is made.
double jitter(int i);

// The chart of the sets (each with its values, and its mean's interval where it has one),
// a box and the points of each on one vertical axis; grand_mean, when given, is drawn
// across all of them. The chart says why it cannot be drawn: no value that is finite,
// only one, or no spread.
Chart box_chart(const std::string& id, const std::string& title,
                const std::vector<workspace::ReportSet>& sets,
                std::optional<double> grand_mean = std::nullopt);

// The horizontal centre of set i of count, and the room beside its box for its points.
double box_centre(int i, int count);
double point_room(int count);

}  // namespace report
