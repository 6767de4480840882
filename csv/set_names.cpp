#include "csv/set_names.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "ui/cp437.h"
#include "workspace/workspace.h"

namespace csv {
namespace {

// The next code point of text from i (advanced past it), or none for a byte that does
// not start a valid UTF-8 sequence (i then passes that byte only).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0 || lead >= 0xF5) return std::nullopt;
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += extra;
  return c;
}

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
