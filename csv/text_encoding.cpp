// UTF-8 and UTF-16 into the UTF-8 the table reader takes.
#include "csv/text_encoding.h"

#include "ui/cp437.h"

namespace csv {
namespace {

int line_at(std::string_view text, std::size_t pos) {
  int line = 1;
  for (std::size_t i = 0; i < pos && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

DecodedText from_utf16(std::string_view bytes, bool little) {
  DecodedText out;
  out.encoding = little ? Encoding::kUtf16Little : Encoding::kUtf16Big;
  auto unit = [&](std::size_t at) -> char32_t {
    unsigned char a = static_cast<unsigned char>(bytes[at]);
    unsigned char b = static_cast<unsigned char>(bytes[at + 1]);
    return little ? (b << 8 | a) : (a << 8 | b);
  };
  std::string text;
  auto refuse = [&](const char* why) {
    out.fault = std::string("the file is UTF-16 by its byte-order mark, but ") + why;
    // The text decoded so far gives the line; out.text is not yet filled, so a refusal leaves it
    // empty.
    out.fault_line = line_at(text, text.size());
    return out;
  };
  // With an even length, unit can read the second byte of each pair without passing the end.
  if (bytes.size() % 2 != 0) return refuse("its length is odd (it is cut short)");
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00) {
      // A high half with no unit after it gets 0, which fails the range test below like any other
      // wrong partner.
      char32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
      if (low < 0xDC00 || low >= 0xE000) return refuse("it holds half of a character");
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return refuse("it holds half of a character");
    }
    ui::AppendUtf8(text, c);
  }
  out.text = std::move(text);
  return out;
}

}  // namespace

// i must be below text.size(). On failure i stands just past the lead byte, so the caller tries
// again at the very next one.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0 || lead >= 0xF5) return std::nullopt;
  // The mask keeps the lead's payload: E2 82 AC has two further bytes, so 2, 2 and 0x2C join to
  // 0x20AC.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses a character written longer than needed: E0 80 AF decodes to 0x2F, below the 0x800 that
  // three bytes start at.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += extra;
  return c;
}

DecodedText decode_text(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return from_utf16(bytes, true);
  if (bytes.substr(0, 2) == "\xFE\xFF") return from_utf16(bytes, false);
  DecodedText out;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    out.encoding = Encoding::kUtf8WithMark;
    bytes.remove_prefix(3);
  }
  // Tested only after the UTF-16 marks, since in UTF-16 plain letters hold zero bytes.
  if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    out.fault = "the file holds NUL bytes, so it is no text file (UTF-16 needs its "
                "byte-order mark)";
    out.fault_line = line_at(bytes, nul);
    return out;
  }
  out.text.assign(bytes);
  return out;
}

std::string encoding_note(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf16Little: return "UTF-16, little-endian (by its byte-order mark)";
    case Encoding::kUtf16Big: return "UTF-16, big-endian (by its byte-order mark)";
    case Encoding::kUtf8WithMark: return "UTF-8 (with a byte-order mark)";
    default: return "";
  }
}

}  // namespace csv
