// Round tick values for a chart's axis ("nice numbers", after Heckbert, Graphics Gems
// 1990): a step of 1, 2 or 5 times a power of ten, and an axis from a multiple of the
// step at or below the data to one at or above it.
#pragma once

#include <string>
#include <vector>

namespace report {

struct NiceScale {
  double low = 0.0, high = 1.0;  // the axis ends, multiples of step
  double step = 1.0;
  int decimals = 0;               // what the tick labels need to show the step
  std::vector<double> ticks;      // low, low + step, ..., high
};

constexpr int kMostTicks = 8;

// The scale for data from lo to hi (finite, lo <= hi, a span of at least a billionth of
// their size: see scalable in chart_frame.h): the smallest nice step that needs
// no more than kMostTicks ticks, which gives five to eight on most ranges (four at the
// least). Data without spread (lo == hi) get an axis around the value: the step of a span of
// a tenth of the value, or of 1 about 0.
// whole_numbers: no step below 1 (counts).
NiceScale nice_scale(double lo, double hi, bool whole_numbers = false);

// A tick's label: the value with the scale's decimals, a true minus sign (U+2212) when
// negative.
std::string tick_label(const NiceScale& scale, double tick);

}  // namespace report
