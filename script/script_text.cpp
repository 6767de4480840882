/*
 * Converts numbers and text to and from the form they take in a script. Reading checks the form of
 * a number word by hand, then lets from_chars convert it, and strtod settles only the out-of-range
 * cases. Writing uses to_chars for numbers and, for text, a byte test that chooses between a bare
 * word and a quoted one. A failed read returns an empty optional with the reason in error.
 */
#include "script/script_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace script {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at the start of word ([sign] digits [. digits]
// [exponent], at least one digit before the exponent), or 0 when there is none.
std::size_t number_length(std::string_view word) {
  // i counts every accepted character, digits only those of the mantissa, so "5." and ".5" pass
  // while "." gives 0.
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < word.size() && is_digit(word[i])) ++i, ++digits;
  if (i < word.size() && word[i] == '.') {
    ++i;
    while (i < word.size() && is_digit(word[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
    std::size_t exponent_digits = 0;
    while (j < word.size() && is_digit(word[j])) ++j, ++exponent_digits;
    // An exponent once begun must have digits: "1e" gives 0 rather than 1.
    if (exponent_digits == 0) return 0;
    i = j;
  }
  return i;
}

// Checks the form of word; on success the part from_chars reads (no leading '+').
std::optional<std::string_view> number_text(std::string_view word, std::string& error) {
  if (word.empty()) {
    error = "is empty: expected a number such as 1.5, -2 or 3e-4";
    return std::nullopt;
  }
  // A shorter length means something follows the number: "1.5x" gives 3 against 4. The test also
  // stops "nan" and "inf", which from_chars would accept.
  if (number_length(word) != word.size()) {
    error = "is not a number: expected a decimal number such as 1.5, -2 or 3e-4";
    return std::nullopt;
  }
  if (word.front() == '+') word.remove_prefix(1);
  return word;
}

template <class T>
std::optional<T> read_number(std::string_view word, std::string& error, const char* precision,
                             const char* largest) {
  std::optional<std::string_view> text = number_text(word, error);
  if (!text) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec == std::errc() && end == text->data() + text->size()) return value;
  // from_chars reports too large and too small with the same code and leaves value unchanged, so
  // strtod tells them apart: as doubles, 1e400 comes back infinite and 1e-400 comes back as 0.
  if (ec == std::errc::result_out_of_range) {
    // Overflow is refused; a number too close to 0 becomes the nearest one held.
    const std::string copy(*text);
    const double wide = std::strtod(copy.c_str(), nullptr);
    const T near = static_cast<T>(wide);
    if (std::isfinite(wide) && std::isfinite(near)) return near;
    error = std::string("is beyond ") + precision + " (the largest is " + largest + ")";
    return std::nullopt;
  }
  error = "is not a number: expected a decimal number such as 1.5, -2 or 3e-4";
  return std::nullopt;
}

template <class T>
std::string write_number(T value) {
  char text[64];
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

bool plain_byte(unsigned char c) {
  return c > 32 && c < 127 && c != '"' && c != '#' && c != '=' && c != '\\';
}

}  // namespace

std::optional<double> read_double(std::string_view word, std::string& error) {
  return read_number<double>(word, error, "double precision", "1.7976931348623157e308");
}

std::optional<float> read_single(std::string_view word, std::string& error) {
  return read_number<float>(word, error, "single precision, in which it is read",
                            "3.4028235e38");
}

std::string write_double(double value) { return write_number(value); }
std::string write_single(float value) { return write_number(value); }

bool is_plain_word(std::string_view text) {
  // Empty text must be written as "" because a bare empty word would vanish among the blanks.
  if (text.empty()) return false;
  for (char c : text) {
    if (!plain_byte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string quote_text(std::string_view text) {
  if (is_plain_word(text)) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 32 || byte > 126) {
      // Five chars hold the backslash, x, two digits and the terminator; a tab becomes \x09.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace script
