// The words of one line of a script: blanks separate them, "#" outside quotes ends the
// line, and a word is bare, quoted ("DOSE mg", with \" \\ and \xHH inside) or key=value,
// where the value may be quoted. Only printable ASCII and blanks are allowed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

struct Word {
  std::string key;  // empty unless the word holds "=" outside quotes
  bool has_key = false;
  std::string value;  // the value (or the whole word), quotes and escapes resolved
  bool quoted = false;
  int column = 0;  // 1-based column of the word
  int value_column = 0;
};

struct WordMistake {
  int column = 0;
  std::string message;
};

// The words of line in order; on the first mistake, where it is and what is wrong.
std::optional<WordMistake> split_words(std::string_view line, std::vector<Word>& words);

}  // namespace script
