// From a table to data sets: the columns or groups, their values, the cuts into sets of
// 200 and the report.
#include "csv/import.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "csv/separator.h"
#include "csv/set_names.h"

namespace csv {
namespace {

using workspace::kMaxSets;
using workspace::kMaxValues;
using workspace::kNameLength;

// One source of sets: a numeric column (wide layout) or a group level (long layout).
struct Source {
  std::string label;      // header or level as the file has it
  std::string described;  // for messages: column "x" or group "x"
  int column = 0;         // the field its values stand in, from 1
  int line = 1;           // where it begins, for a refusal of too many sets
  int set_column = 0;     // the field to blame for too many sets
  std::vector<double> values;
  std::vector<int> value_lines;
  std::vector<int> missing_after;  // per value left out: the values taken before it
};

// One set to be made: a run of a source's values.
struct Piece {
  const Source* source = nullptr;
  std::size_t first = 0, count = 0;
  std::string name;  // 24 bytes
  int dropped = 0;
};

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

std::string missing_codes_text(const CellRules& rules) {
  return "missing values are empty cells and " + joined(rules.missing_codes) +
         "; --missing adds codes";
}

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

int find_column(const Row& header, const std::string& name) {
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (trimmed(header[c].text) == trimmed(name)) return static_cast<int>(c);
  }
  return -1;
}

std::optional<Refusal> no_such_column(const Row& header, const std::string& name, int& index) {
  index = find_column(header, name);
  if (index >= 0) return std::nullopt;
  std::vector<std::string> names;
  for (const Cell& cell : header) names.push_back(quoted_for_message(cell.text));
  return Refusal{header.empty() ? 1 : header[0].line, 0,
                 "no column is named " + quoted_for_message(name) + " (the columns are " +
                     joined(names) + ")"};
}

const Cell* cell_at(const Row& row, int c) {
  return c < static_cast<int>(row.size()) ? &row[c] : nullptr;  // a short row misses it
}

// 1. Rows longer than the header are refused.
std::optional<Refusal> check_row_lengths(const Table& t, char sep) {
  const std::size_t width = t.rows[0].size();
  for (std::size_t r = 1; r < t.rows.size(); ++r) {
    const Row& row = t.rows[r];
    if (row.size() <= width) continue;
    return Refusal{row[width].line, static_cast<int>(width) + 1,
                   "this row has " + std::to_string(row.size()) + " fields, the header " +
                       std::to_string(width) + " (fields are taken to be " +
                       separator_name(sep) + " separated; --sep chooses the separator)"};
  }
  return std::nullopt;
}

// The kind of the first cell of column c that is not missing (kMissing when none is).
CellKind first_kind(const Table& t, int c, const CellRules& rules) {
  for (std::size_t r = 1; r < t.rows.size(); ++r) {
    if (const Cell* cell = cell_at(t.rows[r], c)) {
      CellKind kind = read_cell(cell->text, rules).kind;
      if (kind != CellKind::kMissing) return kind;
    }
  }
  return CellKind::kMissing;
}

// The values of column c by data row (none where missing), or the first bad cell.
std::optional<Refusal> read_column(const Table& t, int c, const CellRules& rules,
                                   std::vector<std::optional<double>>& out) {
  const std::string described = "column " + quoted_for_message(t.rows[0][c].text);
  out.assign(t.rows.size() - 1, std::nullopt);
  for (std::size_t r = 1; r < t.rows.size(); ++r) {
    const Cell* cell = cell_at(t.rows[r], c);
    if (!cell) continue;
    CellValue v = read_cell(cell->text, rules);
    if (v.kind == CellKind::kNumber) out[r - 1] = v.number;
    else if (v.kind != CellKind::kMissing) return bad_cell(*cell, c + 1, described, v.kind, rules);
  }
  return std::nullopt;
}

// 2. Wide layout: the columns to use, named or found.
std::optional<Refusal> choose_columns(const Table& t, const ImportOptions& o,
                                      std::vector<int>& chosen, std::vector<std::string>& notes) {
  const Row& header = t.rows[0];
  for (const std::string& name : o.columns) {
    int index = 0;
    if (std::optional<Refusal> r = no_such_column(header, name, index)) return r;
    chosen.push_back(index);
  }
  if (!o.columns.empty()) return std::nullopt;
  std::vector<std::string> text;
  for (int c = 0; c < static_cast<int>(header.size()); ++c) {
    if (c == 0 && header.size() > 1 && header[0].text.empty()) {
      notes.push_back("Skipped column 1: it has no header, so it holds row names.");
    } else if (first_kind(t, c, o.cells) == CellKind::kNotANumber) {
      text.push_back(quoted_for_message(header[c].text) + " (" + std::to_string(c + 1) + ")");
    } else {
      chosen.push_back(c);
    }
  }
  if (!text.empty()) notes.push_back("Skipped columns that hold text: " + joined(text) + ".");
  if (chosen.empty()) return Refusal{header[0].line, 0, "no column holds numbers"};
  return std::nullopt;
}

std::optional<Refusal> wide_sources(const Table& t, const ImportOptions& o,
                                    std::vector<Source>& sources, std::vector<std::string>& notes) {
  std::vector<int> chosen;
  if (std::optional<Refusal> r = choose_columns(t, o, chosen, notes)) return r;
  std::vector<std::vector<std::optional<double>>> cells(chosen.size());
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    if (std::optional<Refusal> r = read_column(t, chosen[k], o.cells, cells[k])) return r;
  }
  const std::size_t rows = t.rows.size() - 1;
  std::vector<bool> keep(rows, true);
  int dropped_rows = 0;
  if (o.pairs) {
    for (std::size_t r = 0; r < rows; ++r) {
      for (const auto& column : cells) keep[r] = keep[r] && column[r].has_value();
      dropped_rows += !keep[r];
    }
    notes.push_back("--pairs: left out " + std::to_string(dropped_rows) +
                    " rows that miss a value in a chosen column.");
  }
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    const Cell& head = t.rows[0][chosen[k]];
    Source s;
    s.label = head.text;
    s.described = "column " + quoted_for_message(head.text);
    s.column = s.set_column = chosen[k] + 1;
    s.line = head.line;
    for (std::size_t r = 0; r < rows; ++r) {
      if (keep[r] && cells[k][r]) {
        s.values.push_back(*cells[k][r]);
        s.value_lines.push_back(t.rows[r + 1][chosen[k]].line);
      } else {
        s.missing_after.push_back(static_cast<int>(s.values.size()));
      }
    }
    sources.push_back(std::move(s));
  }
  return std::nullopt;
}

// 3. Long layout: one source per level of the group column, in order of appearance.
std::optional<Refusal> long_sources(const Table& t, const ImportOptions& o,
                                    std::vector<Source>& sources, std::vector<std::string>& notes) {
  const Row& header = t.rows[0];
  int g = 0, v = 0;
  if (std::optional<Refusal> r = no_such_column(header, o.group, g)) return r;
  if (std::optional<Refusal> r = no_such_column(header, o.value, v)) return r;
  const std::string described = "column " + quoted_for_message(header[v].text);
  std::unordered_map<std::string, std::size_t> level_index;
  int without_group = 0;
  for (std::size_t r = 1; r < t.rows.size(); ++r) {
    const Cell* group = cell_at(t.rows[r], g);
    std::string level(group ? trimmed(group->text) : "");
    if (read_cell(level, o.cells).kind == CellKind::kMissing) {
      ++without_group;
      continue;
    }
    auto [it, added] = level_index.try_emplace(level, sources.size());
    if (added) {
      Source s;
      s.label = level;
      s.described = "group " + quoted_for_message(level);
      s.column = v + 1;
      s.set_column = g + 1;
      s.line = group->line;
      sources.push_back(std::move(s));
    }
    Source& s = sources[it->second];
    const Cell* cell = cell_at(t.rows[r], v);
    CellValue value = cell ? read_cell(cell->text, o.cells) : CellValue{CellKind::kMissing, 0.0};
    if (value.kind == CellKind::kNumber) {
      s.values.push_back(value.number);
      s.value_lines.push_back(cell->line);
    } else if (value.kind == CellKind::kMissing) {
      s.missing_after.push_back(static_cast<int>(s.values.size()));
    } else {
      return bad_cell(*cell, v + 1, described, value.kind, o.cells);
    }
  }
  if (without_group > 0) {
    notes.push_back("Left out " + std::to_string(without_group) + " rows without a group.");
  }
  if (sources.empty()) return Refusal{header[0].line, g + 1, "no row has a group"};
  return std::nullopt;
}

// The 24-byte name of piece `number` (from 1) of a source cut into several sets.
std::string piece_name(const std::string& label, std::size_t number) {
  std::string base = set_name_from_header(label);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::string suffix = " " + std::to_string(number);
  base.resize(std::min(base.size(), kNameLength - suffix.size()));
  std::string name = base + suffix;
  name.resize(kNameLength, ' ');
  return name;
}

// 4. The sets of every source: one, or with split several of at most 200 values.
std::optional<Refusal> cut_into_sets(const std::vector<Source>& sources, bool split,
                                     const char* one_set_per, std::vector<Piece>& pieces,
                                     std::vector<std::string>& notes) {
  for (const Source& s : sources) {
    const std::size_t n = s.values.size();
    if (n > static_cast<std::size_t>(kMaxValues) && !split) {
      return Refusal{s.value_lines[kMaxValues], s.column,
                     s.described + " has " + std::to_string(n) +
                         " values, a set holds at most 200 (--split cuts it into sets of 200)"};
    }
    const std::size_t count = std::max<std::size_t>(1, (n + kMaxValues - 1) / kMaxValues);
    const std::size_t start = pieces.size();
    for (std::size_t k = 0; k < count; ++k) {
      if (pieces.size() == static_cast<std::size_t>(kMaxSets)) {
        return Refusal{s.line, s.set_column,
                       "more than 26 sets would be made (" + std::string(one_set_per) +
                           "), a data file holds at most 26"};
      }
      Piece p{&s, k * kMaxValues, std::min<std::size_t>(kMaxValues, n - k * kMaxValues),
              count == 1 ? set_name_from_header(s.label) : piece_name(s.label, k + 1), 0};
      pieces.push_back(p);
    }
    for (int after : s.missing_after) {
      pieces[start + std::min<std::size_t>(after / kMaxValues, count - 1)].dropped++;
    }
    if (count > 1) {
      notes.push_back("Cut " + s.described + " (" + std::to_string(n) + " values) into " +
                      std::to_string(count) + " sets of at most 200.");
    }
  }
  return std::nullopt;
}

std::string set_line(int index, const Piece& p) {
  std::string name = padded_header_from_set_name(p.name);
  char counts[64];
  std::snprintf(counts, sizeof counts, "  N = %3zu  dropped %d", p.count, p.dropped);
  return std::string(1, workspace::set_letter(index)) + "  " + name + counts;
}

void fill_workspace(const std::vector<Piece>& pieces, Imported& result) {
  result.sets = std::make_unique<workspace::Workspace>();
  workspace::Workspace& ws = *result.sets;
  ws.set_count = static_cast<std::int16_t>(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    workspace::DataSet& set = ws.sets[i];
    std::memcpy(set.set_name, p.name.data(), kNameLength);
    set.set_name[kNameLength] = '\0';
    set.value_count = static_cast<std::int16_t>(p.count);
    std::copy_n(p.source->values.begin() + p.first, p.count, set.set_values);
    result.report.push_back(set_line(static_cast<int>(i), p));
  }
}

}  // namespace

Imported import_table(std::string_view text, const std::string& file_name,
                      const ImportOptions& options) {
  Imported result;
  result.sep = options.sep ? options.sep : detect_separator(file_name, text);
  Table table = read_table(text, result.sep);
  if (table.fault) {
    result.refusal = Refusal{table.fault->line, table.fault->column, table.fault->what};
    return result;
  }
  if (table.rows.empty()) {
    result.refusal = Refusal{1, 0, "the file is empty: no column holds numbers"};
    return result;
  }
  result.rows = static_cast<int>(table.rows.size()) - 1;
  const bool long_layout = !options.group.empty();
  std::vector<Source> sources;
  std::vector<Piece> pieces;
  std::optional<Refusal> refusal = check_row_lengths(table, result.sep);
  if (!refusal) {
    refusal = long_layout ? long_sources(table, options, sources, result.report)
                          : wide_sources(table, options, sources, result.report);
  }
  if (!refusal) {
    refusal = cut_into_sets(sources, options.split,
                            long_layout ? "one per group" : "one per numeric column; --columns picks them",
                            pieces, result.report);
  }
  if (refusal) {
    result.refusal = refusal;
    result.report.clear();
    return result;
  }
  fill_workspace(pieces, result);
  return result;
}

}  // namespace csv
