/*
 * Cuts one line into words in a single pass from left to right. The main loop handles blanks,
 * comments, keys and bare characters, and hands each quoted part to a helper that moves the same
 * index past the closing quote. The first mistake ends the pass with its 1-based column; words
 * finished before it stay in the caller's vector, which is added to and not cleared.
 */
#include "script/script_words.h"

#include <cstdio>

namespace script {
namespace {

constexpr const char* kPlainText =
    "a script is plain text: letters, digits, punctuation and blanks (write other bytes "
    "inside quotes as \\xHH)";

std::string byte_name(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Returns -1 for any other character, so callers test for >= 0, since 0 is itself a digit.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Splitter {
 public:
  explicit Splitter(std::string_view text) : text_(text) {}

  std::optional<WordMistake> split(std::vector<Word>& words) {
    std::size_t i = 0;
    const std::size_t n = text_.size();
    for (;;) {
      while (i < n && (text_[i] == ' ' || text_[i] == '\t')) ++i;
      if (i >= n || text_[i] == '#') return std::nullopt;
      Word word;
      word.column = static_cast<int>(i) + 1;
      word.value_column = word.column;
      // A '#' ends a word even without a blank before it: abc#x gives abc, and the outer loop then
      // stops at the '#'.
      while (i < n && text_[i] != ' ' && text_[i] != '\t' && text_[i] != '#') {
        const auto byte = static_cast<unsigned char>(text_[i]);
        if (byte < 32 || byte > 126) return bad_byte(i);
        if (text_[i] == '"') {
          word.quoted = true;
          // The quoted text is appended, so ab"c d"e is one word, abc de.
          if (std::optional<WordMistake> mistake = quoted(i, word.value)) return mistake;
          continue;
        }
        // Only the first '=' splits, and only before any quote: a=b=c has key a and value b=c,
        // while "a"=b is a value without a key.
        if (text_[i] == '=' && !word.has_key && !word.quoted) {
          word.has_key = true;
          word.key = word.value;
          word.value.clear();
          // One step past the '=' and one more for 1-based columns: in x=A, i is 1 and the value
          // is at column 3.
          word.value_column = static_cast<int>(i) + 2;
          if (word.key.empty()) {
            return WordMistake{word.column,
                               "'=' needs the name of a choice before it, as in weighting=none"};
          }
          ++i;
          continue;
        }
        word.value += text_[i++];
      }
      words.push_back(std::move(word));
    }
  }

 private:
  WordMistake bad_byte(std::size_t i) const {
    return {static_cast<int>(i) + 1,
            "byte " + byte_name(static_cast<unsigned char>(text_[i])) + " is not allowed here: " +
                kPlainText};
  }

  // Reads the quoted part that starts at i (on the '"') into value; i goes past it.
  std::optional<WordMistake> quoted(std::size_t& i, std::string& value) const {
    // Keeps the opening position, so that a missing closing quote is reported there and not at the
    // end of the line.
    const std::size_t open = i++;
    while (i < text_.size()) {
      const char c = text_[i];
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"') {
        ++i;
        return std::nullopt;
      }
      if ((byte < 32 && c != '\t') || byte > 126) return bad_byte(i);
      if (c == '\\') {
        if (i + 1 < text_.size() && (text_[i + 1] == '"' || text_[i + 1] == '\\')) {
          value += text_[i + 1];
          i += 2;
          continue;
        }
        // The length test comes first so that both digits lie within the line; \x41 gives 4 * 16 +
        // 1 = 65, the letter A.
        if (i + 3 < text_.size() && text_[i + 1] == 'x' && hex_digit(text_[i + 2]) >= 0 &&
            hex_digit(text_[i + 3]) >= 0) {
          value += static_cast<char>(hex_digit(text_[i + 2]) * 16 + hex_digit(text_[i + 3]));
          i += 4;
          continue;
        }
        return WordMistake{static_cast<int>(i) + 1,
                           "'\\' inside quotes starts \\\" (a quote), \\\\ (a backslash) or "
                           "\\xHH (a byte in hexadecimal)"};
      }
      value += c;
      ++i;
    }
    return WordMistake{static_cast<int>(open) + 1,
                       "the quoted text has no closing '\"' on this line"};
  }

  std::string_view text_;
};

}  // namespace

std::optional<WordMistake> split_words(std::string_view line, std::vector<Word>& words) {
  return Splitter(line).split(words);
}

}  // namespace script
