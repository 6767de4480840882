#include "report/nice_scale.h"

#include <algorithm>
#include <cmath>

#include "report/numbers.h"

namespace report {
namespace {

// The ticks a step needs to cover lo..hi from multiples of it.
long tick_count(double lo, double hi, double step) {
  return static_cast<long>(std::ceil(hi / step - 1e-9) - std::floor(lo / step + 1e-9)) + 1;
}

}  // namespace

NiceScale nice_scale(double lo, double hi, bool whole_numbers) {
  if (hi < lo) std::swap(lo, hi);
  if (hi == lo) {
    const double half = std::fabs(lo) < 1e-280 ? 0.5 : std::fabs(lo) / 20.0;
    lo -= half;
    hi += half;
  }
  // Candidate steps from a little below the span's eighth upwards: 1, 2, 5 x 10^k.
  const double rough = (hi - lo) / kMostTicks;
  int power = static_cast<int>(std::floor(std::log10(rough))) - 1;
  if (whole_numbers && power < 0) power = 0;
  static const double kMantissas[] = {1.0, 2.0, 5.0};
  NiceScale scale;
  for (;; ++power) {
    bool found = false;
    for (double m : kMantissas) {
      const double step = m * std::pow(10.0, power);
      if (tick_count(lo, hi, step) <= kMostTicks) {
        scale.step = step;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  const double first = std::floor(lo / scale.step + 1e-9);
  const double last = std::ceil(hi / scale.step - 1e-9);
  scale.low = first * scale.step;
  scale.high = last * scale.step;
  scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(scale.step) + 1e-9)));
  // Counted by a whole number from the first multiple, never by adding 1 to a large one.
  const int count = static_cast<int>(last - first);
  for (int k = 0; k <= count; ++k) {
    double tick = (first + k) * scale.step;
    if (std::fabs(tick) < scale.step * 1e-9) tick = 0.0;
    scale.ticks.push_back(tick);
  }
  return scale;
}

std::string tick_label(const NiceScale& scale, double tick) {
  return fixed_number(tick, scale.decimals);
}

}  // namespace report
