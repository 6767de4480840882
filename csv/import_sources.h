// The sources of an import's sets, built one data row at a time: the chosen columns
// (wide layout) or the levels of the group columns (long layout).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "csv/import.h"

namespace csv {

// One source of sets: a numeric column (wide layout) or a group level (long layout).
struct Source {
  std::string label;      // header or level as the file has it
  std::string described;  // for messages: column "x" or group "x"
  int column = 0;         // the field its values stand in, from 1
  int line = 1;           // where it begins, for a refusal of too many sets
  int set_column = 0;     // the field to blame for too many sets
  std::vector<double> values;
  std::vector<int> value_lines;
  // Values left out, counted by the set of 200 they fall in (the values taken before
  // each, divided by 200), for the report of each set cut from the source.
  std::vector<int> missing_by_block;
  void note_missing();
};

// The items one after another, with between them.
std::string joined(const std::vector<std::string>& items, const char* between = ", ");

// The column index of name in the header (blanks around either ignored), or why not.
std::optional<Refusal> find_column(const Row& header, const std::string& name, int& index);

// Wide layout: one source per chosen column. A row whose chosen cells are all missing
// adds nothing. Under Missing::kAligned a column that misses a value where another has
// one may not have values again below it (it may only end early, as a shorter column).
class WideSources {
 public:
  WideSources(const Row& header, const std::vector<int>& chosen, const ImportOptions& options);
  std::optional<Refusal> add_row(const Row& row);
  const std::vector<Source>& sources() const { return sources_; }
  // The sources, with the notes on rows left out or sets that no longer pair.
  std::vector<Source> finish(std::vector<std::string>& notes);

 private:
  const ImportOptions& options_;
  std::vector<int> chosen_;
  std::vector<Source> sources_;
  // Per chosen column: the line where it first missed a value another column had (0: not
  // yet), and that other column.
  std::vector<int> ended_on_;
  std::vector<std::size_t> ended_beside_;
  int rows_left_out_ = 0;
  bool unpaired_ = false;
};

// Long layout: one source per level of the group column, or per combination of the
// levels of several, in order of first appearance, named by its levels. A row that
// misses a level has no group and is left out.
class LongSources {
 public:
  LongSources(const Row& header, const std::vector<int>& groups, int value,
              const ImportOptions& options);
  std::optional<Refusal> add_row(const Row& row);
  const std::vector<Source>& sources() const { return sources_; }
  std::vector<Source> finish(std::vector<std::string>& notes);

 private:
  const ImportOptions& options_;
  std::vector<int> groups_;
  int value_;
  std::string described_;
  std::vector<Source> sources_;
  std::unordered_map<std::string, std::size_t> level_index_;
  int without_group_ = 0;
};

}  // namespace csv
