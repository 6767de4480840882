// Which character separates the fields of a delimited file.
#pragma once

#include <string>
#include <string_view>

namespace csv {

// The separator of a file named file_name with the contents text: TAB for a name ending
// in ".tsv" (any case); otherwise the one of ',', ';' and TAB that stands most often in
// the header line outside quotes, ',' when there is none (ties in that order).
char detect_separator(const std::string& file_name, std::string_view text);

// The separator's name for messages: "comma", "semicolon" or "TAB".
const char* separator_name(char sep);

}  // namespace csv
