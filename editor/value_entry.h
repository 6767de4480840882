// Number entry on the editor's entry line, and the conversion of the typed text.
#pragma once

#include <optional>
#include <string>

namespace editor {

// The most characters an entry holds; a key past the room beeps and is dropped.
constexpr std::size_t kEntryRoom = 49;

// Reads an entry that began with first (already read): echoes first, then reads keys
// until Enter. Backspace erases the last character (the bell on an empty text); any other
// key's character is appended, printable or not (a key without one appends a zero byte).
// Returns the text without the Enter; none when a key past the room was typed and no
// Backspace followed it, since the text kept is then not the number typed (too long).
std::optional<std::string> read_value_entry(char first);

// Converts an entry as the standard string-to-double conversion reads a decimal number:
// leading blanks, an optional sign, digits with an optional point, an optional exponent;
// it stops at the first character that does not fit, and text with no number gives 0.0.
// Words such as "inf" or "nan" and hexadecimal forms are not numbers here. Returns none
// when the number lies beyond the range of a double.
std::optional<double> convert_entry(const std::string& text);

}  // namespace editor
