#include "editor/value_entry.h"

#include <cmath>
#include <cstdlib>

#include "ui/kit.h"
#include "workspace/plus_zero.h"

namespace editor {
namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_blank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The length of the decimal number at text[from], or 0 when there is none.
std::size_t number_length(const std::string& text, std::size_t from) {
  std::size_t i = from;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when at least one digit follows its letter and sign.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      while (j < text.size() && is_digit(text[j])) ++j;
      i = j;
    }
  }
  return i - from;
}

}  // namespace

std::optional<double> convert_entry(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  const std::size_t length = number_length(text, start);
  if (length == 0) return 0.0;
  // Only the checked decimal text reaches strtod, so it cannot read words or hex.
  const std::string number = text.substr(start, length);
  const double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return workspace::plus_zero(value);
}

std::optional<std::string> read_value_entry(char first) {
  std::string text(1, first);
  bool dropped = false;  // a key past the room, not mended by a Backspace since
  ui::PutChar(first);
  for (;;) {
    // Read without the kit's echo so that a key past the room leaves no trace on screen.
    const ui::Key key = ui::GetKey();
    const char ch = static_cast<char>(ui::KeyChar(key));
    if (ch == '\r') return dropped ? std::nullopt : std::optional<std::string>(text);
    if (ch == '\b') {
      dropped = false;
      if (text.empty()) {
        ui::PutChar(ui::kBell);
      } else {
        ui::PrintFormatted("%c %c", 8, 8);
        text.pop_back();
      }
      continue;
    }
    if (text.size() >= kEntryRoom) {
      ui::PutChar(ui::kBell);
      dropped = true;
      continue;
    }
    text.push_back(ch);
    if (ch >= 32 && ch <= 126) ui::PutChar(ch);
  }
}

}  // namespace editor
