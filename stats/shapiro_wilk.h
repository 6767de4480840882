// The Shapiro-Wilk test of normality by Royston's algorithm (Applied Statistics algorithm
// R94, 1995), as R's shapiro.test computes it, for 3 to 5000 values.
#pragma once

#include <span>
#include <string>

namespace stats {

constexpr int kShapiroWilkMin = 3;
constexpr int kShapiroWilkMax = 5000;

struct ShapiroWilk {
  std::string why;  // "" when W and p are defined, else the reason in words
  double w = 0.0;   // W: near 1 for normal data
  double p = 0.0;   // the p of W under normality (small: not normal)
};

// The values in any order; NaN and infinite values are not expected.
ShapiroWilk shapiro_wilk(std::span<const double> values);

}  // namespace stats
