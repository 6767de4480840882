/*
 * Sorts one cell's text into a kind with a number, and makes text from a file fit for messages.
 * read_cell trims, then tests for a missing value, then for a decimal number, then for a number
 * once its single comma is turned into a point; the first test that succeeds decides. The syntax
 * check has to come before the conversion, which relies on it.
 */
#include "csv/cell_value.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>

#include "csv/text_encoding.h"

namespace csv {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether text is a decimal number as read_cell describes it.
bool is_decimal_number(std::string_view text) {
  std::size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && is_digit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == n;
}

// The number text stands for; text is a decimal number. A value too large for a double
// comes back as infinity.
double to_double(std::string_view text) {
  // from_chars takes a leading minus but no plus. front() needs text that is not empty, which the
  // syntax check ensures.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves value alone here: tell overflow from underflow by the exponent.
    std::size_t e = text.find_first_of("eE");
    bool tiny = e != std::string_view::npos && text[e + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
    if (text.front() == '-') value = -value;
  }
  return value;
}

CellValue number_cell(std::string_view text) {
  double value = to_double(text);
  // 1e39 fits a double but exceeds FLT_MAX, about 3.4e38, so it is out of range, as infinity is.
  if (!(std::fabs(value) <= FLT_MAX)) return {CellKind::kOutOfRange, value};
  return {CellKind::kNumber, value};
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

const std::vector<std::string>& default_missing_codes() {
  static const std::vector<std::string> codes = {"NA", "NaN", ".", "N/A"};
  return codes;
}

CellValue read_cell(std::string_view text, const CellRules& rules) {
  text = trimmed(text);
  if (text.empty()) return {CellKind::kMissing, 0.0};
  // The codes come before the number test, so a numeric code such as "-999" in missing_codes makes
  // that cell missing.
  for (const std::string& code : rules.missing_codes) {
    if (text == code) return {CellKind::kMissing, 0.0};
  }
  if (is_decimal_number(text)) return number_cell(text);
  std::size_t comma = text.find(',');
  // Only a single comma can be a decimal mark: "1,234,567" stops here, and "1,5.2" fails below as
  // "1.5.2".
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    return {CellKind::kNotANumber, 0.0};
  }
  std::string with_point(text);
  with_point[comma] = '.';
  if (!is_decimal_number(with_point)) return {CellKind::kNotANumber, 0.0};
  if (!rules.decimal_comma) return {CellKind::kDecimalComma, 0.0};
  return number_cell(with_point);
}

std::string printable_for_message(std::string_view text, std::size_t longest) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    std::optional<char32_t> c = next_code_point(text, i);
    // i already stands past the character just read, so one that would end beyond longest is left
    // out whole: with 40, a two-byte character after 39 ASCII bytes gives "...".
    if (i > longest) {
      out += "...";
      break;
    }
    const bool control = c && (*c < 0x20 || (*c >= 0x7F && *c < 0xA0));
    if (!c || control) {
      out += '?';
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

std::string quoted_for_message(std::string_view text) {
  return "\"" + printable_for_message(text) + "\"";
}

}  // namespace csv
