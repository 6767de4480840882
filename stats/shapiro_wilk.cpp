#include "stats/shapiro_wilk.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "stats/distributions.h"

namespace stats {
namespace {

// c[0] + c[1] x + c[2] x^2 + ...
template <std::size_t N>
double polynomial(const double (&c)[N], double x) {
  double sum = 0.0;
  for (std::size_t i = N; i-- > 0;) sum = sum * x + c[i];
  return sum;
}

// The coefficients a[0..n/2) of the largest values less the smallest: Royston's
// approximation, normal scores corrected at the two (n > 5) or one extreme pairs.
std::vector<double> coefficients(int n) {
  std::vector<double> a(n / 2);
  if (n == 3) {
    a[0] = std::sqrt(0.5);
    return a;
  }
  static constexpr double c1[] = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
  static constexpr double c2[] = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
  double sum2 = 0.0;
  for (int i = 0; i < n / 2; ++i) {
    const double m = -normal_quantile((i + 1 - 0.375) / (n + 0.25));  // the upper score
    a[i] = m;
    sum2 += 2.0 * m * m;
  }
  const double root = std::sqrt(sum2), x = 1.0 / std::sqrt(static_cast<double>(n));
  const double a1 = polynomial(c1, x) + a[0] / root;
  double scale;
  int first = 1;
  if (n > 5) {
    const double a2 = polynomial(c2, x) + a[1] / root;
    scale = std::sqrt((sum2 - 2.0 * a[0] * a[0] - 2.0 * a[1] * a[1]) /
                      (1.0 - 2.0 * a1 * a1 - 2.0 * a2 * a2));
    a[1] = a2;
    first = 2;
  } else {
    scale = std::sqrt((sum2 - 2.0 * a[0] * a[0]) / (1.0 - 2.0 * a1 * a1));
  }
  a[0] = a1;
  for (int i = first; i < n / 2; ++i) a[i] /= scale;
  return a;
}

// 1 - W, as one less the squared correlation of the sorted values with the signed
// coefficients, in a form that keeps its digits when W is near 1.
double one_less_w(const std::vector<double>& x, const std::vector<double>& a) {
  const int n = static_cast<int>(x.size());
  const double range = x[n - 1] - x[0];
  const auto coefficient = [&](int i) {
    const int j = n - 1 - i;
    return i == j ? 0.0 : i < j ? -a[i] : a[j];
  };
  double mean_a = 0.0, mean_x = 0.0;
  for (int i = 0; i < n; ++i) {
    mean_a += coefficient(i);
    mean_x += x[i] / range;
  }
  mean_a /= n;
  mean_x /= n;
  double saa = 0.0, sxx = 0.0, sax = 0.0;
  for (int i = 0; i < n; ++i) {
    const double da = coefficient(i) - mean_a, dx = x[i] / range - mean_x;
    saa += da * da;
    sxx += dx * dx;
    sax += da * dx;
  }
  const double root = std::sqrt(saa * sxx);
  return (root - sax) * (root + sax) / (saa * sxx);
}

// The p of W: exact for n = 3, else Royston's normalizing transformation of 1 - W.
double p_of(int n, double w, double w1) {
  if (n == 3) {
    return std::max(0.0, 6.0 / std::numbers::pi * (std::asin(std::sqrt(w)) - std::numbers::pi / 3.0));
  }
  double y = std::log(w1), m, s;
  if (n <= 11) {
    static constexpr double g[] = {-2.273, 0.459};
    static constexpr double c3[] = {0.544, -0.39978, 0.025054, -6.714e-4};
    static constexpr double c4[] = {1.3822, -0.77857, 0.062767, -0.0020322};
    const double gamma = polynomial(g, n);
    if (y >= gamma) return 1e-99;  // beyond the transformation's range: far from normal
    y = -std::log(gamma - y);
    m = polynomial(c3, n);
    s = std::exp(polynomial(c4, n));
  } else {
    static constexpr double c5[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
    static constexpr double c6[] = {-0.4803, -0.082676, 0.0030302};
    const double ln = std::log(static_cast<double>(n));
    m = polynomial(c5, ln);
    s = std::exp(polynomial(c6, ln));
  }
  return normal_upper_p((y - m) / s);
}

}  // namespace

ShapiroWilk shapiro_wilk(std::span<const double> values) {
  ShapiroWilk r;
  const int n = static_cast<int>(values.size());
  if (n < kShapiroWilkMin) {
    r.why = "needs at least 3 values";
    return r;
  }
  if (n > kShapiroWilkMax) {
    r.why = "defined for at most 5000 values";
    return r;
  }
  std::vector<double> x(values.begin(), values.end());
  std::sort(x.begin(), x.end());
  // A spread below the rounding of the values themselves is none.
  if (!(x[n - 1] - x[0] > 1e-10 * std::max(std::fabs(x[0]), std::fabs(x[n - 1])))) {
    r.why = "the values are all equal";
    return r;
  }
  const double w1 = one_less_w(x, coefficients(n));
  r.w = 1.0 - w1;
  r.p = p_of(n, r.w, w1);
  return r;
}

}  // namespace stats
