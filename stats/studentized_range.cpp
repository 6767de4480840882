#include "stats/studentized_range.h"

#include <array>
#include <cmath>
#include <numbers>

#include "stats/distributions.h"

namespace stats {
namespace {

// The nodes (in 0..1) and weights of Gauss-Legendre quadrature with 2 * N points, the
// positive half (the other is its mirror), by Newton's method on the Legendre polynomial.
template <int N>
struct GaussLegendre {
  std::array<double, N> node{}, weight{};
  GaussLegendre() {
    const int n = 2 * N;
    for (int i = 0; i < N; ++i) {
      double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
      double derivative = 0.0;
      for (int step = 0; step < 100; ++step) {
        double p0 = 1.0, p1 = x;  // P0 and P1, then up the recurrence to P(n)
        for (int j = 2; j <= n; ++j) {
          const double p2 = ((2.0 * j - 1.0) * x * p1 - (j - 1.0) * p0) / j;
          p0 = p1;
          p1 = p2;
        }
        derivative = n * (x * p1 - p0) / (x * x - 1.0);
        const double dx = p1 / derivative;
        x -= dx;
        if (std::fabs(dx) < 1e-16) break;
      }
      node[i] = x;
      weight[i] = 2.0 / ((1.0 - x * x) * derivative * derivative);
    }
  }
};

const GaussLegendre<6>& range_rule() {  // 12 points, for the range's integral
  static const GaussLegendre<6> rule;
  return rule;
}
const GaussLegendre<8>& scale_rule() {  // 16 points, for the integral over the scale
  static const GaussLegendre<8> rule;
  return rule;
}

// The standard normal distribution function, by the C library's erfc (full relative
// precision in the lower tail, and fast: the range integral calls it most).
double phi(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

// Terms below these (as exponents of e) add nothing that double precision keeps.
constexpr double kNegligibleLog = -30.0;
constexpr double kNegligiblePower = -50.0;
constexpr double kNegligibleSquare = 60.0;  // z^2 beyond which the normal density is nil
constexpr double kUpperLimit = 8.0;         // the range integral's upper end
constexpr double kInfiniteDf = 25000.0;     // beyond this the scale is taken as known

// P(range of k standard normals <= w), by Hartley's form:
//   (2 Phi(w/2) - 1)^k + 2k * integral from w/2 to 8 of phi(z) (Phi(z) - Phi(z - w))^(k-1).
double range_cdf(double w, int k) {
  const double half = w / 2.0;
  if (half >= kUpperLimit) return 1.0;
  double inner = std::erf(half / std::numbers::sqrt2);  // 2 Phi(w/2) - 1
  inner = inner >= std::exp(kNegligiblePower / k) ? std::pow(inner, k) : 0.0;

  // Two or three equal pieces from w/2 to 8; fewer where w is large and the integrand
  // small.
  const int pieces = w > 3.0 ? 2 : 3;
  const double width = (kUpperLimit - half) / pieces;
  const GaussLegendre<6>& rule = range_rule();
  double integral = 0.0;
  for (int piece = 0; piece < pieces; ++piece) {
    const double centre = half + (piece + 0.5) * width, radius = width / 2.0;
    double sum = 0.0;
    for (int i = 0; i < 6; ++i) {
      for (const double z : {centre - radius * rule.node[i], centre + radius * rule.node[i]}) {
        if (z * z > kNegligibleSquare) continue;
        const double spread = phi(z) - phi(z - w);
        if (spread < std::exp(kNegligibleLog / (k - 1))) continue;
        sum += rule.weight[i] * std::exp(-0.5 * z * z) * std::pow(spread, k - 1);
      }
    }
    integral += sum * radius * 2.0 * k / std::sqrt(2.0 * std::numbers::pi);
  }
  const double p = inner + integral;
  return p >= 1.0 ? 1.0 : p;
}

// The integral over the scale: with u = 2 s^2, where s^2 is chi-squared over df, u has the
// density df^(df/2) 2^-df / Gamma(df/2) u^(df/2 - 1) exp(-df u / 4); integrate
// range_cdf(q sqrt(u / 2)) against it over pieces of u whose width shrinks as df grows
// (the density narrows), until a piece adds nothing.
double finite_df_cdf(double q, int k, double df) {
  const double piece_half = df <= 100 ? 1.0 : df <= 800 ? 0.5 : df <= 5000 ? 0.25 : 0.125;
  const double log_constant = df / 2.0 * std::log(df) - df * std::numbers::ln2 -
                              log_gamma(df / 2.0) + std::log(piece_half);
  const GaussLegendre<8>& rule = scale_rule();
  double total = 0.0;
  for (int piece = 1; piece <= 50; ++piece) {
    const double centre = (2 * piece - 1) * piece_half;
    double sum = 0.0;
    for (int i = 0; i < 8; ++i) {
      for (const double u : {centre - rule.node[i] * piece_half, centre + rule.node[i] * piece_half}) {
        const double log_density = log_constant + (df / 2.0 - 1.0) * std::log(u) - u * df / 4.0;
        if (log_density < kNegligibleLog) continue;
        sum += rule.weight[i] * std::exp(log_density) * range_cdf(q * std::sqrt(u / 2.0), k);
      }
    }
    total += sum;
    // At least the first unit of u is always taken, so a small left tail is not lost.
    if (piece * piece_half >= 1.0 && sum <= 1e-14) break;
  }
  return total > 1.0 ? 1.0 : total;
}

// The root of the rising function gap near guess, by bisection-guarded secant steps
// (the Illinois rule) inside a bracket widened until gap changes sign: the fallback where
// plain secant steps stray.
template <class Gap>
double bracketed_root(const Gap& gap, double guess) {
  double low = guess / 2.0, high = guess * 1.5;
  double g_low = gap(low), g_high = gap(high);
  for (int i = 0; i < 60 && g_low > 0.0; ++i) g_low = gap(low /= 2.0);
  for (int i = 0; i < 60 && g_high < 0.0; ++i) g_high = gap(high *= 2.0);
  if (!(g_low <= 0.0 && g_high >= 0.0)) return NAN;
  bool moved_low = false, moved_high = false;  // which end the last step moved
  for (int i = 0; i < 100 && high - low > 1e-14 * high; ++i) {
    double q = (low * g_high - high * g_low) / (g_high - g_low);
    if (!(q > low && q < high)) q = (low + high) / 2.0;
    const double g = gap(q);
    if (g == 0.0) return q;
    if (g < 0.0) {
      low = q;
      g_low = g;
      if (moved_low) g_high /= 2.0;
      moved_low = true;
      moved_high = false;
    } else {
      high = q;
      g_high = g;
      if (moved_high) g_low /= 2.0;
      moved_high = true;
      moved_low = false;
    }
  }
  return (low + high) / 2.0;
}

bool in_domain(int k, double df) { return k >= 2 && df >= 2.0; }

}  // namespace

double studentized_range_cdf(double q, int k, double df) {
  if (std::isnan(q) || std::isnan(df) || !in_domain(k, df)) return NAN;
  if (q <= 0.0) return 0.0;
  if (std::isinf(q)) return 1.0;
  if (df > kInfiniteDf) return range_cdf(q, k);
  return finite_df_cdf(q, k, df);
}

double studentized_range_upper_p(double q, int k, double df) {
  const double p = studentized_range_cdf(q, k, df);
  return std::isnan(p) ? p : 1.0 - p;
}

double studentized_range_quantile(double p, int k, double df) {
  if (!(p > 0.0 && p < 1.0) || std::isnan(df) || !in_domain(k, df)) return NAN;
  // 1. A first guess from a normal-quantile approximation of the range's quantile
  //    (Copenhaver and Holland's starting value).
  const double tail = 0.5 - 0.5 * p;
  const double y = std::sqrt(std::log(1.0 / (tail * tail)));
  double t = y + ((((y * -0.453642210148e-04 - 0.204231210125) * y - 0.342242088547) * y - 1.0) *
                      y + 0.322232421088) /
                     ((((y * 0.38560700634e-02 + 0.103537752850) * y + 0.531103462366) * y +
                       0.588581570495) * y + 0.993484626060e-01);
  if (df < 120.0) t += (t * t * t + t) / df / 4.0;
  double scale = 0.8832 - 0.2368 * t;
  if (df < 120.0) scale += -1.214 / df + 1.208 * t / df;
  const double guess = t * (scale * std::log(k - 1.0) + 1.4142);

  // 2. Secant steps from the guess, which converge in a few steps from so close a start.
  const auto gap = [&](double q) { return studentized_range_cdf(q, k, df) - p; };
  double x0 = guess, x1 = guess * 1.02;
  double g0 = gap(x0), g1 = gap(x1);
  for (int i = 0; i < 30 && g1 != g0; ++i) {
    const double x2 = x1 - g1 * (x1 - x0) / (g1 - g0);
    if (!(x2 > 0.0) || !std::isfinite(x2)) break;
    x0 = x1;
    g0 = g1;
    x1 = x2;
    g1 = gap(x1);
        // Steps shrink faster than linearly: after one of 1e-9 the error is below the cdf's own.
    if (g1 == 0.0 || std::fabs(x1 - x0) <= 1e-9 * x1) return x1;
  }
  return bracketed_root(gap, guess);
}

}  // namespace stats
