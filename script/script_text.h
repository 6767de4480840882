// The words of the command language that are not commands: numbers as a script writes
// them, and quoted text. One place for both directions, so that what the recorder writes
// is what the reader reads back, to the same bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace script {

// A number word read as a double (values) or as a single-precision number (constants,
// limits): an optional sign, digits with an optional point, an optional exponent. Words
// such as "nan" or "inf", hexadecimal forms and anything after the number are refused.
// On failure, error says why in words ("is not a number", "is beyond single precision").
std::optional<double> read_double(std::string_view word, std::string& error);
std::optional<float> read_single(std::string_view word, std::string& error);

// The shortest decimal text that reads back to exactly value (finite values only).
std::string write_double(double value);
std::string write_single(float value);

// Text for a script: bare when it is a plain word (letters, digits and ".-_/+,*:"),
// otherwise in double quotes, with \" \\ and \xHH for every byte outside printable ASCII.
std::string quote_text(std::string_view text);
// True when quote_text would leave text bare.
bool is_plain_word(std::string_view text);

}  // namespace script
