// The characters of a table file: UTF-8, with or without a byte-order mark, or UTF-16
// with one (a spreadsheet's "Unicode text"), which is read as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace csv {

// The next code point of text from i (advanced past it), or none for a byte that does
// not start a valid UTF-8 sequence (i then passes that byte only).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i);

enum class Encoding { kUtf8, kUtf8WithMark, kUtf16Little, kUtf16Big };

struct DecodedText {
  std::string text;  // UTF-8, without a byte-order mark
  Encoding encoding = Encoding::kUtf8;
  std::optional<std::string> fault;  // why the bytes are no text; text is then empty
  int fault_line = 1;
};

// The bytes of a file as UTF-8 text. A UTF-16 byte-order mark (FF FE or FE FF) makes the
// rest UTF-16 of that order; a UTF-8 mark is dropped. Refused: UTF-16 of an odd length
// or with a half of a surrogate pair alone, and a NUL byte in a file without a UTF-16
// mark (such a file is no text, or UTF-16 that cannot be told from it).
DecodedText decode_text(std::string_view bytes);

// How the report names an encoding that is not plain UTF-8: "UTF-16, little-endian (by
// its byte-order mark)"; "" for plain UTF-8.
std::string encoding_note(Encoding encoding);

}  // namespace csv
