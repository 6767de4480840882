/*
 * Checks a script against a table of commands and returns the accepted lines with the mistakes
 * found. read_script cuts the text into rows and gives each row of allowed length to its own
 * LineChecker, which splits it into words, matches the first to a command, sorts the rest into
 * mode, choices, sets or texts, and then tests the line as a whole. A row stops at its first
 * mistake, so it adds at most one error. What carries over between rows is the error list and the
 * previous command, which follow-up commands depend on.
 */
#include "script/script_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "script/script_text.h"
#include "script/script_words.h"

namespace script {
namespace {

// Gives "a", "a or b" or "a, b or c", with prefix and suffix around each word; no words give "".
std::string join(const std::vector<const char*>& words, const char* prefix = "",
                 const char* suffix = "") {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) text += i + 1 == words.size() ? " or " : ", ";
    text += std::string(prefix) + words[i] + suffix;
  }
  return text;
}

// The edit distance of two short words, for "did you mean".
std::size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // The old row[j - 1], which the loop overwrites before the next cell needs it; above saves the
    // old row[j] for the same reason.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Quotes a word from the script for a message: at most 40 bytes, with "?" for each byte outside
// printable ASCII, so control characters do not reach the message and a long word cannot swamp it.
std::string shown(std::string_view word) {
  std::string text;
  for (char c : word.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte >= 32 && byte < 127 ? c : '?';
  }
  if (word.size() > 40) text += "...";
  return "'" + text + "'";
}

// Checks one row and is then discarded. The methods that return bool share one contract: false
// means that exactly one error has been recorded, and the caller must stop at once without adding
// another.
class LineChecker {
 public:
  LineChecker(std::string_view text, int number, std::span<const CommandSpec> commands,
              std::vector<Error>& errors)
      : text_(text), number_(number), commands_(commands), errors_(errors) {}

  // The checked line, or nothing (the error is recorded) or an empty line.
  std::optional<Line> check(bool& blank) {
    blank = false;
    std::vector<Word> tokens;
    if (std::optional<WordMistake> mistake = split_words(text_, tokens)) {
      fail(mistake->column, mistake->message);
      return std::nullopt;
    }
    if (tokens.empty()) {
      blank = true;
      return std::nullopt;
    }
    Line line;
    line.number = number_;
    // The command comes first because word() and complete() read their rules through line.spec,
    // which command() sets.
    if (!command(tokens.front(), line)) return std::nullopt;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      if (!word(tokens[i], line)) return std::nullopt;
    }
    if (!complete(line)) return std::nullopt;
    return line;
  }

  // The command the line names, when it names one (its words may still be wrong).
  const CommandSpec* seen() const { return seen_; }

  // The row is copied into the error, so the error does not depend on the script text staying
  // alive. Columns count from 1.
  void fail(int column, std::string message) {
    errors_.push_back({number_, column, std::move(message), std::string(text_)});
  }

 private:
  std::string command_names() const {
    std::vector<const char*> names;
    for (const CommandSpec& spec : commands_) names.push_back(spec.name);
    return join(names);
  }

  bool command(const Word& token, Line& line) {
    // A quoted word or one of the form key=value is refused here even if its text matches a
    // command.
    if (token.has_key || token.quoted) {
      fail(token.column, "a line starts with a command: expected one of " + command_names());
      return false;
    }
    std::string name = token.value;
    // Commands are matched in lower case, so the names in the table must be lower case to be
    // found. Modes, choice keys and choice words are compared as typed. The unsigned char keeps
    // tolower defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const CommandSpec* nearest = nullptr;
    // Starting at 3 admits suggestions at most 2 edits away. On a tie the command earlier in the
    // table wins, because the comparison is strict.
    std::size_t nearest_distance = 3;
    for (const CommandSpec& spec : commands_) {
      if (name == spec.name) {
        // The line keeps a pointer into the caller's table, so the table must outlive the Script.
        // seen_ holds the same pointer for the case that a later word fails and the line is thrown
        // away.
        line.spec = &spec;
        seen_ = &spec;
        return true;
      }
      const std::size_t d = distance(name, spec.name);
      if (d < nearest_distance) nearest = &spec, nearest_distance = d;
    }
    std::string message = "unknown command " + shown(token.value);
    if (nearest) message += std::string(" (did you mean '") + nearest->name + "'?)";
    fail(token.column, message + ": expected one of " + command_names());
    return false;
  }

  const ChoiceSpec* find_choice(const CommandSpec& spec, std::string_view key) const {
    for (const ChoiceSpec& choice : spec.choices) {
      if (key == choice.key) return &choice;
    }
    return nullptr;
  }

  // Lists the keys as they are typed: a flag alone, any other choice with "=" after it.
  std::string choice_names(const CommandSpec& spec) const {
    std::string names;
    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
      if (i) names += i + 1 == spec.choices.size() ? " and " : ", ";
      names += spec.choices[i].key;
      if (spec.choices[i].kind != ValueKind::kFlag) names += "=";
    }
    return names;
  }

  // Sorts one word, and the order of the tests matters: key=value first, then bare choice names,
  // then the mode if it is still open, then sets or texts. Choices can therefore stand before the
  // mode or between the sets.
  bool word(const Word& token, Line& line) {
    const CommandSpec& spec = *line.spec;
    if (token.has_key) return choice(token, line);
    // Quoting a word takes it past this test, so a text that happens to equal a choice's name can
    // still be given.
    if (!token.quoted) {
      if (const ChoiceSpec* flag = find_choice(spec, token.value)) {
        if (flag->kind == ValueKind::kFlag) return choice(token, line);
        fail(token.column, token.value + " needs a value: " + token.value + "=" +
                               (flag->kind == ValueKind::kWord ? join(flag->words) : flag->what));
        return false;
      }
    }
    // The first word that is no choice has to be the mode when the command has modes. Once it is
    // set, later words fall through to the sets or texts.
    if (!spec.modes.empty() && line.mode.empty()) {
      for (const char* mode : spec.modes) {
        if (token.value == mode) {
          line.mode = mode;
          return true;
        }
      }
      fail(token.column, shown(token.value) + " is not a way to run " + spec.name +
                             ": expected " + join(spec.modes));
      return false;
    }
    // A command takes either texts or sets, never both, so one count serves for the limit.
    const int positional = static_cast<int>(spec.texts ? line.texts.size() : line.sets.size());
    if (positional >= spec.max_positional) {
      std::string message = shown(token.value) + " is one word too many for " + spec.name;
      if (spec.max_positional == 0) {
        message += spec.choices.empty() ? ", which takes nothing more"
                                        : ": it takes only the choices " + choice_names(spec);
      } else {
        message += std::string(", which takes at most ") + std::to_string(spec.max_positional) +
                   " (" + spec.positional_what + ")";
        if (!spec.choices.empty()) message += " and the choices " + choice_names(spec);
      }
      fail(token.column, message);
      return false;
    }
    if (spec.texts) {
      line.texts.push_back(token.value);
      return true;
    }
    const std::optional<int> set = set_letter(token.value);
    // A quoted letter is not accepted as a set, although set_letter can read it.
    if (!set || token.quoted) {
      fail(token.column, shown(token.value) + " is not a set: expected " + spec.positional_what +
                             ", a letter A to Z");
      return false;
    }
    line.sets.push_back(*set);
    // Kept parallel to sets: entry i is the column of set i.
    line.set_columns.push_back(token.column);
    return true;
  }

  // Takes one letter in either case and gives its place in the alphabet from 0: "c" and "C" give
  // 2. Longer words and the empty word give nothing.
  static std::optional<int> set_letter(std::string_view word) {
    if (word.size() != 1 || !std::isalpha(static_cast<unsigned char>(word[0]))) {
      return std::nullopt;
    }
    return std::toupper(static_cast<unsigned char>(word[0])) - 'A';
  }

  // Handles both forms: key=value, and a flag written alone, where the word itself is the key.
  // word() sends a bare word here only when it names a flag.
  bool choice(const Word& token, Line& line) {
    const CommandSpec& spec = *line.spec;
    const std::string key = token.has_key ? token.key : token.value;
    const ChoiceSpec* choice_spec = find_choice(spec, key);
    if (!choice_spec) {
      fail(token.column, shown(key) + " is not a choice of " + spec.name +
                             (spec.choices.empty() ? ", which takes none"
                                                   : ": allowed are " + choice_names(spec)));
      return false;
    }
    // Repeats are refused even with the same value; the message points at the second and names the
    // column of the first.
    for (const Choice& given : line.choices) {
      if (given.key == key) {
        fail(token.column, key + " is given twice (first at column " +
                               std::to_string(given.column) + "): give each choice once");
        return false;
      }
    }
    Choice c;
    c.key = key;
    c.text = token.value;
    c.column = token.column;
    c.value_column = token.value_column;
    // Tested here because value() accepts a flag without looking at its text.
    if (choice_spec->kind == ValueKind::kFlag && token.has_key) {
      fail(token.column, key + " takes no value: write it alone");
      return false;
    }
    if (!value(*choice_spec, token, c)) return false;
    line.choices.push_back(std::move(c));
    return true;
  }

  // Checks the text by the kind of the choice and stores the result in the matching field of c:
  // set, singles or doubles. For texts and words c.text, filled by the caller, is the result.
  // Errors point at value_column, the value itself and not the key.
  bool value(const ChoiceSpec& spec, const Word& token, Choice& c) {
    const std::string& text = token.value;
    const std::string head = spec.key + std::string("=");
    switch (spec.kind) {
      case ValueKind::kFlag: return true;
      // For a text, min_count and max_count limit its length in bytes; a max_count of 0 means no
      // upper limit.
      case ValueKind::kText:
        if (text.size() < spec.min_count) {
          fail(token.value_column, head + " needs " + spec.what);
          return false;
        }
        if (spec.max_count && text.size() > spec.max_count) {
          fail(token.value_column, head + " holds at most " + std::to_string(spec.max_count) +
                                       " characters; " + shown(text) + " has " +
                                       std::to_string(text.size()));
          return false;
        }
        return true;
      case ValueKind::kWord:
        for (const char* w : spec.words) {
          if (text == w) return true;
        }
        fail(token.value_column, shown(text) + " is not " + spec.what + ": allowed are " +
                                     join(spec.words));
        return false;
      case ValueKind::kSet: {
        const std::optional<int> set = set_letter(text);
        if (!set) {
          fail(token.value_column, shown(text) + " is not a set: " + head + " takes " +
                                       spec.what + ", a letter A to Z");
          return false;
        }
        c.set = *set;
        return true;
      }
      case ValueKind::kSingle: {
        std::string error;
        const std::optional<float> number = read_single(text, error);
        if (!number) {
          fail(token.value_column, shown(text) + " " + error + "; " + head + " takes " + spec.what);
          return false;
        }
        c.singles.push_back(*number);
        return true;
      }
      case ValueKind::kDoubles:
      case ValueKind::kSingles: return numbers(spec, token, c);
    }
    return false;
  }

  // Reads a list with commas between the numbers into c.singles or c.doubles. Numbers before a bad
  // one are already in c by then, which does no harm because choice() drops c on failure.
  bool numbers(const ChoiceSpec& spec, const Word& token, Choice& c) {
    const std::string& text = token.value;
    const bool single = spec.kind == ValueKind::kSingles;
    std::size_t count = 0;
    std::size_t start = 0;
    // An empty value skips the loop and leaves count at 0, so min_count decides whether it is
    // allowed. "1,2," gives a third item that is empty and goes to the number reader like the
    // others.
    while (!text.empty()) {
      const std::size_t comma = std::min(text.find(',', start), text.size());
      const std::string_view item = std::string_view(text).substr(start, comma - start);
      // In an unquoted value that starts at column 10, the second number of "1,25" starts at
      // offset 2, hence column 12. In a quoted value each item reports the column of the value.
      const int column = token.value_column + (token.quoted ? 0 : static_cast<int>(start));
      ++count;
      // Tested before the number is read, so a list that is too long is reported at its first
      // extra number, whatever that item holds.
      if (spec.max_count && count > spec.max_count) {
        fail(column, spec.key + std::string("= holds at most ") + std::to_string(spec.max_count) +
                         " numbers (" + spec.what + "); this is number " + std::to_string(count));
        return false;
      }
      std::string error;
      bool ok = false;
      if (single) {
        const std::optional<float> number = read_single(item, error);
        if (number) c.singles.push_back(*number), ok = true;
      } else {
        const std::optional<double> number = read_double(item, error);
        if (number) c.doubles.push_back(*number), ok = true;
      }
      if (!ok) {
        fail(column, "number " + std::to_string(count) + " of " + spec.key + "=, " + shown(item) +
                         ", " + error);
        return false;
      }
      if (comma >= text.size()) break;
      start = comma + 1;
    }
    if (count < spec.min_count) {
      fail(token.value_column, spec.key + std::string("= needs at least ") +
                                   std::to_string(spec.min_count) + " numbers (" + spec.what +
                                   "); it has " + std::to_string(count));
      return false;
    }
    return true;
  }

  // What must be there once the whole line is read.
  bool complete(Line& line) {
    const CommandSpec& spec = *line.spec;
    // The column just after the last character that is not a blank, where a missing word would go:
    // 8 for a row of 7 characters. The row has at least one word here, so the search finds
    // something.
    const int end = static_cast<int>(text_.find_last_not_of(" \t") + 2);
    if (!spec.modes.empty() && line.mode.empty()) {
      fail(end, std::string(spec.name) + " needs its way of running: " + join(spec.modes));
      return false;
    }
    const int positional = static_cast<int>(spec.texts ? line.texts.size() : line.sets.size());
    if (positional < spec.min_positional) {
      fail(end, std::string(spec.name) + " needs " + spec.positional_what +
                    (spec.texts ? "" : ", a letter A to Z"));
      return false;
    }
    for (const ChoiceSpec& choice : spec.choices) {
      if (choice.required && !line.find(choice.key)) {
        fail(end, std::string(spec.name) + " needs " + choice.key + "=, " + choice.what +
                      (choice.kind == ValueKind::kWord ? ": " + join(choice.words) : ""));
        return false;
      }
    }
    // A choice with with_key is tied both ways: it must be given when that other choice has the
    // text with_word, and must not be given otherwise, which includes the other choice being
    // absent.
    for (const ChoiceSpec& choice : spec.choices) {
      if (!choice.with_key) continue;
      const Choice* other = line.find(choice.with_key);
      const bool wanted = other && other->text == choice.with_word;
      const Choice* given = line.find(choice.key);
      const std::string pairing = std::string(choice.with_key) + "=" + choice.with_word;
      if (wanted && !given) {
        fail(end, std::string(spec.name) + " with " + pairing + " needs " + choice.key + "=, " +
                      choice.what);
        return false;
      }
      if (given && !wanted) {
        fail(given->column, std::string(choice.key) + "= goes only with " + pairing);
        return false;
      }
    }
    // Exactly one choice of each group must be given. The outer loop comes to a group once for
    // each of its members; that repeats the test but cannot repeat the error, since the first
    // failure returns.
    for (const ChoiceSpec& choice : spec.choices) {
      if (!choice.group) continue;
      std::vector<const char*> group;
      std::vector<const Choice*> given;
      std::string described;
      for (const ChoiceSpec& other : spec.choices) {
        if (other.group != choice.group) continue;
        group.push_back(other.key);
        if (const Choice* c = line.find(other.key)) given.push_back(c);
        if (!described.empty()) described += "; ";
        described += std::string(other.key) + (other.kind == ValueKind::kFlag ? "" : "=");
        // Reads the first character of what, so each choice in a group needs a text there, if only
        // an empty one.
        if (*other.what) described += std::string(" takes ") + other.what;
      }
      if (given.size() == 1) continue;
      if (given.empty()) {
        fail(end, std::string(spec.name) + " needs one of " + join(group) + " (" + described +
                      ")");
      } else {
        // given follows the order of the table and not that of the line, so the column is that of
        // the choice listed second in the table.
        fail(given[1]->column, given[1]->key + " and " + given[0]->key +
                                   " cannot both be given: give one of " + join(group));
      }
      return false;
    }
    return true;
  }

  std::string_view text_;
  int number_;
  std::span<const CommandSpec> commands_;
  std::vector<Error>& errors_;
  const CommandSpec* seen_ = nullptr;
};

// The line cut to a window of about 80 characters around column, for quoting; column is
// moved to stay under the same character.
std::string window_of(const std::string& text, int& column) {
  constexpr int kRoom = 76;
  std::size_t from = 0;
  std::string shown_text;
  if (static_cast<int>(text.size()) > kRoom) {
    const int half = kRoom / 2;
    from = column > half ? static_cast<std::size_t>(column - half) : 0;
    // Near the end of the row the window moves back, so that it still shows 76 characters.
    from = std::min(from, text.size() - std::min<std::size_t>(text.size(), kRoom));
  }
  shown_text = text.substr(from, kRoom);
  for (char& c : shown_text) {
    const auto byte = static_cast<unsigned char>(c);
    // One byte is replaced by one character, tabs included, so the caret stays under the right
    // place.
    if (byte < 32 || byte > 126) c = c == '\t' ? ' ' : '?';
  }
  column -= static_cast<int>(from);
  if (from > 0) {
    shown_text = "..." + shown_text;
    column += 3;
  }
  if (from + kRoom < text.size()) shown_text += "...";
  return shown_text;
}

}  // namespace

const Choice* Line::find(std::string_view key) const {
  for (const Choice& choice : choices) {
    if (choice.key == key) return &choice;
  }
  return nullptr;
}

Script read_script(std::string_view text, const std::string& file_name,
                   std::span<const CommandSpec> commands) {
  Script script;
  script.file_name = file_name;
  if (text.size() > kMaxScriptSize) {
    script.errors.push_back({1, 1, "the script is larger than " +
                                       std::to_string(kMaxScriptSize >> 20) +
                                       " MB; a script of commands is far smaller", ""});
    return script;
  }
  // The command of the last row that was not blank, or null at the start, after a row that was too
  // long and after an unknown command. Blank rows leave it alone, so they may stand between a
  // command and its follow-up.
  const CommandSpec* previous = nullptr;
  int number = 0;
  std::size_t start = 0;
  // A row adds at most one error, so the list cannot run past kMaxErrors here. A last row without
  // a line break is read like the others, and a final line break starts no extra row.
  while (start < text.size() && script.errors.size() < kMaxErrors) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view row = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Removed before the length test, so a row with a Windows line ending has the same limit.
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.size() > kMaxLineLength) {
      // The column is the first character over the limit, and the 40 characters kept beyond it let
      // format_error show what stands there.
      script.errors.push_back(
          {number, static_cast<int>(kMaxLineLength) + 1,
           "the line is " + std::to_string(row.size()) + " characters long: a line holds at most " +
               std::to_string(kMaxLineLength),
           std::string(row.substr(0, kMaxLineLength + 40))});
      previous = nullptr;
      continue;
    }
    LineChecker checker(row, number, commands, script.errors);
    bool blank = false;
    std::optional<Line> line = checker.check(blank);
    if (blank) continue;
    if (line) {
      const CommandSpec& spec = *line->spec;
      // A command with an after list is accepted only when previous is one of the commands named
      // in it.
      if (!spec.after.empty()) {
        const bool follows = previous && std::any_of(spec.after.begin(), spec.after.end(),
                                                     [&](const char* name) {
                                                       return std::string_view(name) ==
                                                              previous->name;
                                                     });
        if (!follows) {
          checker.fail(1, std::string(spec.name) + " goes right after " + join(spec.after) +
                              ", whose result it uses");
          // The row is not kept, but it still counts as the previous command, so a follow-up of
          // its own is not reported as well.
          previous = line->spec;
          continue;
        }
      }
      previous = line->spec;
      script.lines.push_back(std::move(*line));
    } else {
      // A mistake in a regression's words should not make the predict after it a second one.
      previous = checker.seen();
    }
  }
  // Added only when rows remain unread; reaching the limit on the last row needs no such note.
  // This one entry may bring the list to kMaxErrors + 1.
  if (script.errors.size() >= kMaxErrors && start < text.size()) {
    script.errors.push_back({number, 1, "too many mistakes; the rest of the script is not checked",
                             ""});
  }
  return script;
}

// Gives "file:line:column: message", then the quoted row and a caret line. Errors about the script
// as a whole have an empty text and get the first line alone.
std::string format_error(const std::string& file_name, const Error& error) {
  std::string out = file_name + ":" + std::to_string(error.line) + ":" +
                    std::to_string(error.column) + ": " + error.message + "\n";
  if (error.text.empty()) return out;
  // A copy, because window_of shifts it to fit the shortened row, while the first line keeps the
  // column of the script.
  int column = error.column;
  const std::string quoted = window_of(error.text, column);
  out += "    " + quoted + "\n";
  out += "    " + std::string(static_cast<std::size_t>(std::max(column - 1, 0)), ' ') + "^\n";
  return out;
}

}  // namespace script
