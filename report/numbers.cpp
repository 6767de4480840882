/*
 * Formats through snprintf and swaps a leading hyphen for kMinus as the last step, since the zero
 * tests before it look for the plain '-'.
 */
#include "report/numbers.h"

#include <cmath>
#include <cstdio>

namespace report {
namespace {

std::string with_minus(std::string s) {
  if (!s.empty() && s[0] == '-') s = kMinus + s.substr(1);
  return s;
}

}  // namespace

std::string fixed_number(double v, int decimals) {
  // The largest double has 309 digits before the point.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string s = buffer;
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return with_minus(s);
}

std::string general_number(double v, int digits) {
  if (!std::isfinite(v)) return "";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  std::string s = buffer;
  if (s == "-0") s = "0";
  return with_minus(s);
}

}  // namespace report
