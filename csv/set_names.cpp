#include "csv/set_names.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "csv/text_encoding.h"
#include "ui/cp437.h"
#include "workspace/workspace.h"

namespace csv {
namespace {

// The code-page-437 byte shown as c. Names hold no control bytes (the data-file reader
// makes them blanks), so the PC's symbols for 0x01-0x1F and 0x7F count as missing.
char cp437_byte(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return ' ';  // control characters
  if (c < 0x7F) return static_cast<char>(c);
  for (int b = 0x80; b < 256; ++b) {
    if (ui::Cp437ToUnicode(static_cast<std::uint8_t>(b)) == c) return static_cast<char>(b);
  }
  return '?';
}

// The bytes of a name: at most 24, none from a NUL on.
std::string_view name_bytes(std::string_view cp437) {
  cp437 = cp437.substr(0, std::min<std::size_t>(cp437.size(), workspace::kNameLength));
  return cp437.substr(0, cp437.find('\0'));
}

}  // namespace

std::string set_name_from_header(std::string_view utf8) {
  std::string name;
  for (std::size_t i = 0; i < utf8.size() && name.size() < workspace::kNameLength;) {
    std::optional<char32_t> c = next_code_point(utf8, i);
    name += c ? cp437_byte(*c) : '?';
  }
  name.resize(workspace::kNameLength, ' ');
  return name;
}

std::string header_from_set_name(std::string_view cp437) {
  cp437 = name_bytes(cp437);
  while (!cp437.empty() && cp437.back() == ' ') cp437.remove_suffix(1);
  return ui::Cp437ToUtf8(cp437);
}

std::string padded_header_from_set_name(std::string_view cp437) {
  std::string name = header_from_set_name(cp437);
  std::size_t shown = name_bytes(cp437).find_last_not_of(' ') + 1;  // characters, one byte each
  return name + std::string(workspace::kNameLength - shown, ' ');
}

}  // namespace csv
