// The wide and the long layout, a data row at a time.
#include "csv/import_sources.h"

namespace csv {

// Turns parsed rows into Source objects, one per chosen column (wide) or one per distinct
// combination of group levels (long). find_column resolves names to the indexes that both builders
// take; add_row then gets the data rows in file order, and finish comes last because it moves the
// sources out. Both builders hold the options by reference, so the options must outlive them. In
// each source values and value_lines grow together, so the same index gives a number and its line.
std::string joined(const std::vector<std::string>& items, const char* between) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : between) + item;
  return out;
}

namespace {

std::string missing_codes_text(const CellRules& rules) {
  return "missing values are empty cells and " + joined(rules.missing_codes) +
         "; --missing adds codes";
}

// Takes column counted from 1, so callers add 1 to their index. Meant for kinds other than a
// number or a missing value.
Refusal bad_cell(const Cell& cell, int column, const std::string& described, CellKind kind,
                 const CellRules& rules) {
  std::string what = described + ": " + quoted_for_message(cell.text);
  switch (kind) {
    case CellKind::kDecimalComma:
      what += " is not a number: the decimal mark is a point (--decimal-comma reads \"1,5\" as 1.5)";
      break;
    case CellKind::kOutOfRange:
      what += " is beyond the range of single precision (about 3.4e38)";
      break;
    default:
      what += " is neither a number nor a missing-value code (" + missing_codes_text(rules) + ")";
      break;
  }
  return Refusal{cell.line, column, what};
}

// The pointer leads into row and is good only while row lives. Both layouts treat null as a
// missing value.
const Cell* cell_at(const Row& row, int c) {
  return c < static_cast<int>(row.size()) ? &row[c] : nullptr;  // a short row misses it
}

std::string column_described(const Row& header, int c) {
  return "column " + quoted_for_message(header[c].text);
}

}  // namespace

// The block comes from the values taken so far, so this has to run before the row's later values
// are added. With sets of 200, a gap after 199 values counts in block 0 and one after 200 values
// in block 1. The list may stop short of the last set; blocks past its end missed nothing.
void Source::note_missing() {
  const std::size_t block = values.size() / workspace::kMaxValues;
  if (missing_by_block.size() <= block) missing_by_block.resize(block + 1, 0);
  ++missing_by_block[block];
}

// With duplicate headers the first match wins. On a refusal index is left as it was.
std::optional<Refusal> find_column(const Row& header, const std::string& name, int& index) {
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (trimmed(header[c].text) == trimmed(name)) {
      index = static_cast<int>(c);
      return std::nullopt;
    }
  }
  std::vector<std::string> names;
  for (const Cell& cell : header) names.push_back(quoted_for_message(cell.text));
  return Refusal{header.empty() ? 1 : header[0].line, 0,
                 "no column is named " + quoted_for_message(name) + " (the columns are " +
                     joined(names) + ")"};
}

// ---- Wide layout ----

WideSources::WideSources(const Row& header, const std::vector<int>& chosen,
                         const ImportOptions& options)
    : options_(options), chosen_(chosen), ended_on_(chosen.size(), 0),
      ended_beside_(chosen.size(), 0) {
  // Each chosen index must lie within the header.
  for (int c : chosen) {
    Source s;
    s.label = header[c].text;
    s.described = column_described(header, c);
    s.column = s.set_column = c + 1;
    s.line = header[c].line;
    sources_.push_back(std::move(s));
  }
}

// All cells are read and checked before any source changes, so a refused row leaves no values
// behind.
std::optional<Refusal> WideSources::add_row(const Row& row) {
  // 1. The row's chosen cells: a number, or missing.
  std::vector<std::optional<double>> cells(chosen_.size());
  std::size_t present = 0;
  for (std::size_t k = 0; k < chosen_.size(); ++k) {
    const Cell* cell = cell_at(row, chosen_[k]);
    if (!cell) continue;
    CellValue v = read_cell(cell->text, options_.cells);
    if (v.kind == CellKind::kNumber) {
      cells[k] = v.number;
      ++present;
    } else if (v.kind != CellKind::kMissing) {
      return bad_cell(*cell, chosen_[k] + 1, sources_[k].described, v.kind, options_.cells);
    }
  }
  const int line = row.empty() ? 0 : row[0].line;
  // 2. Under --pairs the row goes whole or not at all.
  if (options_.missing == Missing::kPairs && present < chosen_.size()) {
    ++rows_left_out_;
    // Every source counts the row, even one whose own cell had a number, so that all keep equal
    // lengths and equal dropped counts.
    for (Source& s : sources_) s.note_missing();
    return std::nullopt;
  }
  // 3. Rows stay together: a column that missed a value beside another's may not go on.
  for (std::size_t k = 0; k < chosen_.size() && present > 0; ++k) {
    if (cells[k] && ended_on_[k] > 0) {
      unpaired_ = true;
      if (options_.missing == Missing::kEach) continue;
      return Refusal{ended_on_[k], sources_[k].column,
                     sources_[k].described + " misses a value on line " +
                         std::to_string(ended_on_[k]) + ", where " +
                         sources_[ended_beside_[k]].described +
                         " has one, and has values again from line " + std::to_string(line) +
                         ": the sets would no longer pair row by row (--pairs leaves out "
                         "every row with a missing value in a chosen column; --each drops "
                         "missing values column by column)"};
    }
  }
  std::size_t first_present = 0;
  while (first_present < chosen_.size() && !cells[first_present]) ++first_present;
  for (std::size_t k = 0; k < chosen_.size(); ++k) {
    Source& s = sources_[k];
    if (cells[k]) {
      s.values.push_back(*cells[k]);
      s.value_lines.push_back(row[chosen_[k]].line);
      continue;
    }
    // A row with no chosen value still counts as dropped in every column, but ends none of them.
    s.note_missing();
    // Only the first such gap is kept, since messages name the line where the column stopped.
    if (present > 0 && ended_on_[k] == 0) {
      ended_on_[k] = line;
      ended_beside_[k] = first_present;
    }
  }
  return std::nullopt;
}

std::vector<Source> WideSources::finish(std::vector<std::string>& notes) {
  if (options_.missing == Missing::kPairs) {
    notes.push_back("--pairs: left out " + std::to_string(rows_left_out_) +
                    " rows that miss a value in a chosen column.");
  }
  // Set only when values follow a gap, so under --each a column that merely ends early brings no
  // note.
  if (unpaired_) {
    notes.push_back("--each: the columns miss values in different rows, so the sets no "
                    "longer pair row by row (--pairs keeps the pairs).");
  }
  return std::move(sources_);
}

// ---- Long layout ----

LongSources::LongSources(const Row& header, const std::vector<int>& groups, int value,
                         const ImportOptions& options)
    : options_(options), groups_(groups), value_(value),
      described_(column_described(header, value)) {}

// Groups are read before the value: a row without a group is left out even if its value cell is
// unreadable.
std::optional<Refusal> LongSources::add_row(const Row& row) {
  std::string level, key;  // the name "A L"; the key keeps ("a b", "c") from ("a", "b c")
  const Cell* first_group = nullptr;
  for (int g : groups_) {
    const Cell* group = cell_at(row, g);
    std::string part(group ? trimmed(group->text) : "");
    // The missing codes apply to levels too, while numbers and plain text both serve as levels.
    if (read_cell(part, options_.cells).kind == CellKind::kMissing) {
      ++without_group_;
      return std::nullopt;
    }
    if (!first_group) first_group = group;
    level += (level.empty() ? "" : " ") + part;
    // ("a b", "c") and ("a", "b c") both get the label "a b c", but the NUL after each part keeps
    // their keys, and so their sources, apart.
    key += part + '\0';
  }
  // The index stored for a new key is the position the source is about to take, so sources_ may
  // only be appended to. An index also stays good when the vector grows, unlike a pointer.
  auto [it, added] = level_index_.try_emplace(key, sources_.size());
  // The source is made before the value is read, so a level whose values are all missing still
  // yields one, with no values.
  if (added) {
    Source s;
    s.label = level;
    s.described = "group " + quoted_for_message(level);
    s.column = value_ + 1;
    // Too many sets is the fault of the grouping, so the first group column is blamed, not the
    // value column.
    s.set_column = groups_.front() + 1;
    s.line = first_group->line;
    sources_.push_back(std::move(s));
  }
  Source& s = sources_[it->second];
  const Cell* cell = cell_at(row, value_);
  CellValue value = cell ? read_cell(cell->text, options_.cells) : CellValue{CellKind::kMissing, 0.0};
  if (value.kind == CellKind::kNumber) {
    s.values.push_back(value.number);
    s.value_lines.push_back(cell->line);
  } else if (value.kind == CellKind::kMissing) {
    s.note_missing();
  } else {
    return bad_cell(*cell, value_ + 1, described_, value.kind, options_.cells);
  }
  return std::nullopt;
}

std::vector<Source> LongSources::finish(std::vector<std::string>& notes) {
  if (without_group_ > 0) {
    notes.push_back("Left out " + std::to_string(without_group_) + " rows without a group.");
  }
  return std::move(sources_);
}

}  // namespace csv
