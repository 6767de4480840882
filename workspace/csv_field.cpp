/*
 * Leaves a field bare unless a character in it needs quoting; then a"b becomes "a""b", and empty
 * text stays empty.
 */
#include "workspace/csv_field.h"

namespace workspace {

std::string csv_field(const std::string& text, const char* quote_if) {
  if (text.find_first_of(quote_if) == std::string::npos &&
      text.find_first_of("\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace workspace
