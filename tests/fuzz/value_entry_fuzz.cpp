// libFuzzer target for the editor's value entry: any keys typed into the entry line, and
// any text converted. No crash; the entry never holds more than its room; and the
// conversion agrees with the standard string-to-double conversion on every decimal
// number, reads no words or hexadecimal, and never gives a number that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/value_entry.h"
#include "tests/fuzz/fuzz_support.h"
#include "ui/kit.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// What strtod reads where the conversion is meant to agree with it; none when the text,
// after blanks and a sign, starts with a word or a hexadecimal prefix.
std::optional<double> DecimalStrtod(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && (text[i] == 'i' || text[i] == 'I' || text[i] == 'n' || text[i] == 'N')) {
    return std::nullopt;
  }
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    return std::nullopt;
  }
  return std::strtod(text.c_str(), nullptr);
}

void CheckConversion(const std::string& text) {
  const std::optional<double> value = editor::convert_entry(text);
  if (value && !std::isfinite(*value)) std::abort();
  const std::optional<double> reference = DecimalStrtod(text);
  if (!reference) {
    // "0x1" reads as 0; a word as nothing, so 0 too.
    if (!value) std::abort();
    return;
  }
  if (std::isfinite(*reference) ? value != *reference : value.has_value()) std::abort();
}

}  // namespace

// Input: the first character (one of those that begin an entry), a key count and the
// keys typed into the entry (Enter appended), then further text for the conversion alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes in(data, size);
  testsupport::ScriptedTerminal& term = fuzzsupport::FreshKit();
  const char* const kFirst = "1234567890-+.";
  const char first = kFirst[in.Byte() % 13];
  for (int n = in.Byte(); n > 0; --n) fuzzsupport::AddKeyForByte(term, in.Byte());
  term.Key(ui::kKeyEnter);
  ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x30, 0x30});
  ui::PlaceCursor(24, 30);
  std::optional<std::string> typed;
  try {
    typed = editor::read_value_entry(first);
  } catch (const testsupport::ScriptExhausted&) {
    std::abort();  // the Enter at the end always ends it
  }
  if (typed) {
    if (typed->size() > editor::kEntryRoom || typed->find('\r') != std::string::npos) std::abort();
    CheckConversion(*typed);
  }
  CheckConversion(std::string(in.Rest()));
  return 0;
}
