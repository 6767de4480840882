/*
 * Turns statistical terms into marked-up text for a report. apa_sentence joins the terms, and
 * apa_term picks the form of each: a p value, an interval or a statistic with its df. Intervals
 * and statistics first pass through decimals_needed, which raises the precision while rounding
 * would hide something, and then through number_with. A term with a stated reason or a non-finite
 * number becomes an "undefined" phrase before any number is formatted.
 */
#include "report/apa.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "report/markup.h"
#include "report/numbers.h"

namespace report {
namespace {

constexpr int kMoreDecimals = 6;
constexpr int kPDecimals = 3;

bool shows_zero(const std::string& text) {
  return text.find_first_of("123456789") == std::string::npos;
}

std::string drop_leading_zero(std::string text) {
  const std::string minus = kMinus;
  // The minus string may be longer than one byte, so its size tells where the digits start; 0.45
  // becomes .45 and 1.00 stays.
  const std::size_t at = text.rfind(minus, 0) == 0 ? minus.size() : 0;
  if (text.compare(at, 2, "0.") == 0) text.erase(at, 1);
  return text;
}

// Whether v, less than 1 in magnitude, shows as 1 in magnitude with d decimals.
bool shows_one(double v, int d) {
  // With two decimals 0.996 reads 1.00 and counts; with three it does not. The magnitude is
  // formatted, so no minus string reaches stod.
  return std::fabs(v) < 1.0 && std::fabs(std::stod(fixed_number(std::fabs(v), d))) >= 1.0;
}

// The decimals that tell v apart from 0 (and, for an interval, low from high; for what
// cannot exceed 1, a value below 1 from 1).
int decimals_needed(double v, double other, bool interval, bool bounded, int decimals) {
  // Adds decimals one at a time: 0.0004 starting from two reads 0.00, then 0.000, and settles at
  // four.
  for (int d = decimals; d <= decimals + kMoreDecimals; ++d) {
    const bool hides_value =
        (v != 0.0 && shows_zero(fixed_number(v, d))) || (bounded && shows_one(v, d));
    const bool hides_gap = interval && v != other && fixed_number(v, d) == fixed_number(other, d);
    if (!hides_value && !hides_gap) return d;
  }
  // Six extra decimals are the limit, so 1e-12 starting from two still shows as zero, with eight.
  return decimals + kMoreDecimals;
}

std::string number_with(double v, int decimals, bool bounded) {
  std::string text = fixed_number(v, decimals);
  return bounded ? drop_leading_zero(text) : text;
}

std::string df_number(double df) {
  if (df == std::floor(df) && std::fabs(df) < 1e9) return fixed_number(df, 0);
  return fixed_number(df, 2);
}

std::string with_df(const workspace::ApaTerm& term) {
  std::string text = apa_symbol(term.symbol);
  if (term.df.empty()) return text;
  text += "(";
  for (std::size_t i = 0; i < term.df.size(); ++i) {
    if (i) text += ", ";
    text += df_number(term.df[i]);
  }
  return text + ")";
}

bool finite(const workspace::ApaTerm& term) {
  return std::isfinite(term.value) &&
         (term.kind != workspace::ApaTerm::Kind::kInterval || std::isfinite(term.upper));
}

}  // namespace

std::string apa_number(double v, int decimals, bool bounded) {
  return number_with(v, decimals_needed(v, v, false, bounded, decimals), bounded);
}

std::string apa_symbol(const std::string& symbol) {
  std::size_t latin = 0;
  // The cast is needed because isalpha is undefined for negative char values; the 0x80 test ends
  // the italic part at the first byte beyond ASCII.
  while (latin < symbol.size() && std::isalpha(static_cast<unsigned char>(symbol[latin])) &&
         static_cast<unsigned char>(symbol[latin]) < 0x80)
    ++latin;
  std::string text;
  if (latin > 0) text = "<i>" + escape(symbol.substr(0, latin)) + "</i>";
  return text + escape(symbol.substr(latin));
}

std::string apa_p(double p) {
  if (p < 0.001) return "<i>p</i> &lt; .001";
  // From 0.9995 on, three decimals would round to 1.000, so a bound is printed instead; 0.9994
  // still prints as .999.
  if (p >= 0.9995) return "<i>p</i> &gt; .999";
  return "<i>p</i> = " + drop_leading_zero(fixed_number(p, kPDecimals));
}

std::string apa_term(const workspace::ApaTerm& term) {
  using Kind = workspace::ApaTerm::Kind;
  std::string why = term.why;
  if (why.empty() && !finite(term)) why = "beyond the range of the arithmetic";
  if (!why.empty()) {
    std::string name = term.kind == Kind::kP          ? apa_symbol("p")
                       : term.kind == Kind::kInterval ? std::to_string(term.level) + "% CI"
                                                      : apa_symbol(term.symbol);
    return name + " undefined (" + escape(why) + ")";
  }
  switch (term.kind) {
    case Kind::kP:
      return apa_p(term.value);
    case Kind::kInterval: {
      // Each call checks only its first argument for a hidden zero or one, so both limits are
      // tried and share the larger count: 0.002 and 0.45 from two decimals show as 0.002 and
      // 0.450.
      const int d =
          std::max(decimals_needed(term.value, term.upper, true, term.bounded, term.decimals),
                   decimals_needed(term.upper, term.value, true, term.bounded, term.decimals));
      return std::to_string(term.level) + "% CI [" + number_with(term.value, d, term.bounded) +
             ", " + number_with(term.upper, d, term.bounded) + "]";
    }
    case Kind::kStatistic:
      break;
  }
  return with_df(term) + " = " + apa_number(term.value, term.decimals, term.bounded);
}

std::string apa_sentence(const std::vector<workspace::ApaTerm>& terms) {
  std::string text;
  for (const workspace::ApaTerm& term : terms) {
    if (!text.empty()) text += ", ";
    text += apa_term(term);
  }
  return text.empty() ? text : text + ".";
}

}  // namespace report
