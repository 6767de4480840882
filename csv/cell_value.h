// What one cell of a numeric column holds: a number, a missing value, or neither.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace csv {

// The codes that stand for a missing value besides an empty cell.
const std::vector<std::string>& default_missing_codes();

struct CellRules {
  std::vector<std::string> missing_codes = default_missing_codes();
  bool decimal_comma = false;  // "1,5" is 1.5
};

enum class CellKind {
  kNumber,
  kMissing,
  kNotANumber,
  kDecimalComma,  // a number if the comma were a point, and decimal_comma is off
  kOutOfRange,    // a number beyond single precision's range
};

struct CellValue {
  CellKind kind = CellKind::kNotANumber;
  double number = 0.0;
};

// Reads a cell: blanks around it are ignored; an empty cell or one of the missing codes
// (compared exactly) is missing; a number is an optional sign, digits with at most one
// decimal point, and an optional exponent ("1", "-2.5", ".5", "3e-4").
CellValue read_cell(std::string_view text, const CellRules& rules);

// The text without the blanks and TABs around it.
std::string_view trimmed(std::string_view text);

// Outside text as a message shows it: every control character (C0, DEL and C1, raw or
// UTF-8-encoded) and every byte that is not UTF-8 as '?', so that no byte from a file can
// act on the terminal; cut after longest bytes (never inside a character) with "...".
std::string printable_for_message(std::string_view text, std::size_t longest = 40);

// The same in double quotes.
std::string quoted_for_message(std::string_view text);

}  // namespace csv
