// Set names between a CSV header (UTF-8) and a data file (24 bytes of the PC character
// set, code page 437, as the program shows and keys them).
#pragma once

#include <string>
#include <string_view>

namespace csv {

// The 24-byte set name for a header: each character as its code-page-437 byte ('?' when
// the PC has no such character or the text is not UTF-8, a blank for a control
// character), cut or padded with blanks to 24.
std::string set_name_from_header(std::string_view utf8);

// A set name as UTF-8 text, without its trailing blanks (at most 24 bytes are read, and
// none after a NUL). The inverse of set_name_from_header for every byte a name read from
// a data file can hold (all but the control bytes below 32 and 127).
std::string header_from_set_name(std::string_view cp437);

// The name as header_from_set_name gives it, padded with blanks to 24 characters (not
// bytes), for reports in columns.
std::string padded_header_from_set_name(std::string_view cp437);

}  // namespace csv
