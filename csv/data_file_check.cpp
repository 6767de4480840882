/*
 * Runs parse_data_file over bytes held in memory and, from where the stream stopped, works out the
 * line, the word at fault and a hint. The stream position links the parser to these helpers, so it
 * is taken before the stream is closed. A failed parse returns a fault and no sets; a successful
 * one goes on to look for text left over.
 */
#include "csv/data_file_check.h"

#include <cstdio>
#include <vector>

#include "csv/cell_value.h"
#include "workspace/data_file_format.h"

namespace csv {
namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The line of the last byte read before pos (the line of pos when nothing was read).
int line_before(const std::string& bytes, std::size_t pos) {
  // The last byte read is not counted, so a newline just consumed still belongs to the line it
  // ends: for "3\nab\n" at pos 5 the answer is 2.
  std::size_t end = pos > 0 ? pos - 1 : 0;
  int line = 1;
  for (std::size_t i = 0; i < end && i < bytes.size(); ++i) line += bytes[i] == '\n';
  return line;
}

// The word that ends at pos, when the reader stopped inside or just after one.
std::string word_before(const std::string& bytes, std::size_t pos) {
  std::size_t start = pos, end = pos;
  while (end < bytes.size() && !is_space(bytes[end])) ++end;
  while (start > 0 && !is_space(bytes[start - 1])) --start;
  return bytes.substr(start, end - start);
}

std::string hint_for(const std::string& what, const std::string& word) {
  struct Hint {
    const char* fault;
    const char* hint;
  };
  // Each fault is matched as a part of the parser's message, so a reworded message can lose its
  // hint without any error.
  static const Hint kHints[] = {
      {"the set count is not a whole number",
       "a data file starts with its number of sets; varnex-data import reads CSV and TSV files"},
      {"the set count is outside 0 to 26", "a data file holds at most 26 sets"},
      {"N is outside 0 to 200",
       "a set holds at most 200 values; varnex-data import --split cuts a longer column into sets"},
      {"longer than 24 characters", "a set's name is one line of at most 24 characters"},
      {"the file ends before",
       "the file is cut short, or a set's N is larger than the number of values after it"},
  };
  if (what.find("is not a finite number") != std::string::npos) {
    for (const std::string& code : default_missing_codes()) {
      if (word == code) {
        return "data files have no missing-value code; varnex-data import drops missing "
               "values from a CSV file";
      }
    }
    if (word.find(',') != std::string::npos) return "values are written with a decimal point";
    return "";
  }
  for (const Hint& h : kHints) {
    if (what.find(h.fault) != std::string::npos) return h.hint;
  }
  return "";
}

}  // namespace

CheckedDataFile check_data_file(const std::string& bytes) {
  CheckedDataFile result;
  // fmemopen may refuse a size of zero, so empty input is read from /dev/null, which ends at once.
  // The cast is sound because mode "r" only reads.
  std::FILE* in = bytes.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
  if (!in) {
    result.fault = DataFileFault{0, "the file could not be read", ""};
    return result;
  }
  auto ws = std::make_unique<workspace::Workspace>();
  std::optional<std::string> wrong = workspace::parse_data_file(in, *ws);
  long at = std::ftell(in);
  std::fclose(in);
  std::size_t pos = at < 0 ? bytes.size() : static_cast<std::size_t>(at);
  if (wrong) {
    std::string what = *wrong;
    std::string word = word_before(bytes, pos);
    if (what.find("is not a") != std::string::npos && !word.empty()) {
      what += ": " + printable_for_message(word);
    }
    result.fault = DataFileFault{line_before(bytes, pos), what, hint_for(*wrong, word)};
    return result;
  }
  std::size_t rest = pos;
  while (rest < bytes.size() && is_space(bytes[rest])) ++rest;
  // line_before leaves out the byte before its position, so rest + 1 makes it count the newlines
  // ahead of rest and give the line rest is on.
  if (rest < bytes.size()) result.trailing_line = line_before(bytes, rest + 1);
  result.sets = std::move(ws);
  return result;
}

}  // namespace csv
