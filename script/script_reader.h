// The reader of the command language: a whole script checked against a table of commands
// before anything runs. One command a line: its name, then its words, each a set letter,
// a key=value choice, a lone key (log), or a text; "#" starts a comment; blank lines and
// comment lines are skipped. The table (app/script_commands.*) says what each command
// takes; the reader knows no command.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// What the value of a choice is.
enum class ValueKind {
  kFlag,     // a lone key with no value: log
  kText,     // any text, quoted when it holds blanks: name="DOSE mg"
  kWord,     // one of the choice's own words: weighting=statistical
  kSet,      // a set letter: x=A
  kDoubles,  // numbers in double precision, separated by commas (none allowed): values=1,2.5
  kSingle,   // one number read in single precision: add=1.5
  kSingles,  // single-precision numbers separated by commas: limits=0,3,10
};

struct ChoiceSpec {
  const char* key;
  ValueKind kind;
  const char* what;  // for messages: "the constant C"
  bool required = false;
  int group = 0;  // nonzero: exactly one choice of the command with this group is given
  std::vector<const char*> words = {};  // kWord: the words allowed
  std::size_t max_count = 0;            // kDoubles, kSingles: the most numbers (0: any)
  std::size_t min_count = 0;
  // When set, the choice goes with that choice's word and only with it: it is required
  // when the other choice has the word, and refused otherwise (sd= with weighting=instrumental).
  const char* with_key = nullptr;
  const char* with_word = nullptr;
};

struct CommandSpec {
  const char* name;
  // The words after the name that are not choices: set letters, or (with texts) free
  // texts such as prediction replies. min..max of them.
  bool texts = false;
  int min_positional = 0;
  int max_positional = 0;
  const char* positional_what = "";  // "a set", "the X set", "a reply"
  // When not empty, the first word after the name is one of these (a mode).
  std::vector<const char*> modes = {};
  std::vector<ChoiceSpec> choices = {};
  // When not empty, the command must come right after one of these commands.
  std::vector<const char*> after = {};
};

struct Choice {
  std::string key;
  std::string text;  // the value as written, quotes and escapes resolved
  int column = 0;    // 1-based column of the key
  int value_column = 0;
  int set = -1;                 // kSet: 0-based index
  std::vector<double> doubles;  // kDoubles
  std::vector<float> singles;   // kSingle (one), kSingles
};

struct Line {
  int number = 0;  // 1-based line number in the script
  const CommandSpec* spec = nullptr;
  std::string mode;
  std::vector<int> sets;           // positional set letters, 0-based
  std::vector<int> set_columns;
  std::vector<std::string> texts;  // positional texts
  std::vector<Choice> choices;     // the choices given, in the order written

  const Choice* find(std::string_view key) const;
};

struct Error {
  int line = 0;
  int column = 0;
  std::string message;
  std::string text;  // the script line it is in (cut to a window around the column)
};

struct Script {
  std::string file_name;  // as messages name it
  std::vector<Line> lines;
  std::vector<Error> errors;
};

// The longest line and the largest script the reader takes.
constexpr std::size_t kMaxLineLength = 65536;
constexpr std::size_t kMaxScriptSize = 64u << 20;
// After this many errors the reader stops looking.
constexpr std::size_t kMaxErrors = 20;

// Checks the whole text of a script against commands. Every mistake found goes to errors
// (at most kMaxErrors); lines are complete only when errors is empty.
Script read_script(std::string_view text, const std::string& file_name,
                   std::span<const CommandSpec> commands);

// An error as the program prints it:
//   FILE:LINE:COLUMN: message
//       quoted line
//       ^
std::string format_error(const std::string& file_name, const Error& error);

}  // namespace script
