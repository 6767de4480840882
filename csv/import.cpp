// From a table to data sets: the text and its layout, the rows to read, the columns or
// groups, the cuts into sets of 200, their names and the report.
#include "csv/import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "csv/import_sources.h"
#include "csv/separator.h"
#include "csv/set_names.h"
#include "csv/text_encoding.h"

namespace csv {
namespace {

using workspace::kMaxSets;
using workspace::kMaxValues;
using workspace::kNameLength;

// One set to be made: a run of a source's values.
struct Piece {
  const Source* source = nullptr;
  std::size_t first = 0, count = 0;
  std::string name;  // 24 bytes
  int dropped = 0;
};

// The data rows to read, and how the header was taken.
struct Rows {
  std::vector<const Row*> kept;  // the data rows every --where condition holds for
  int all = 0;                   // every data row
};

std::string joined(const std::vector<std::string>& items, const char* between = ", ") {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : between) + item;
  return out;
}

// 1. R's write.table writes a header without a field over the row names, so every row is
//    one field longer than it: the row names get an empty header.
//    Rows that are longer only by an empty last field are a separator at each line's end
//    instead, and are left to the refusal of rows longer than the header.
void take_row_names(Table& t, std::vector<std::string>& notes) {
  if (t.rows.size() < 2 || t.rows[1].size() != t.rows[0].size() + 1) return;
  const bool only_trailing = std::all_of(t.rows.begin() + 1, t.rows.end(), [&](const Row& row) {
    return row.size() != t.rows[0].size() + 1 || trimmed(row.back().text).empty();
  });
  if (only_trailing) return;
  Row& header = t.rows[0];
  header.insert(header.begin(), Cell{"", header.front().line});
  notes.push_back("The header has one field fewer than the rows: the first field of each "
                  "row is taken for its row name, as R's write.table writes it.");
}

// 2. Rows longer than the header are refused.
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

// Whether a cell holds what a condition asks: the same text, or the same number.
bool cell_matches(const Row& row, int column, const std::string& wanted, const CellRules& rules) {
  if (column >= static_cast<int>(row.size())) return trimmed(wanted).empty();
  std::string_view text = trimmed(row[column].text);
  if (text == trimmed(wanted)) return true;
  CellValue a = read_cell(text, rules), b = read_cell(wanted, rules);
  return a.kind == CellKind::kNumber && b.kind == CellKind::kNumber && a.number == b.number;
}

// 3. The rows that every --where condition holds for.
std::optional<Refusal> choose_rows(const Table& t, const ImportOptions& o, Rows& rows,
                                   std::vector<std::string>& notes) {
  std::vector<int> columns;
  std::vector<std::string> said;
  for (const RowCondition& c : o.where) {
    int index = 0;
    if (std::optional<Refusal> r = find_column(t.rows[0], c.column, index)) return r;
    columns.push_back(index);
    said.push_back(printable_for_message(c.column + "=" + c.value));
  }
  rows.all = static_cast<int>(t.rows.size()) - 1;
  for (std::size_t r = 1; r < t.rows.size(); ++r) {
    bool take = true;
    for (std::size_t k = 0; k < columns.size() && take; ++k) {
      take = cell_matches(t.rows[r], columns[k], o.where[k].value, o.cells);
    }
    if (take) rows.kept.push_back(&t.rows[r]);
  }
  if (o.where.empty()) return std::nullopt;
  if (rows.kept.empty()) {
    return Refusal{t.rows[0][0].line, columns.front() + 1,
                   "no row has " + joined(said, " and ") + " (--where)"};
  }
  notes.push_back("--where " + joined(said, " --where ") + ": took " +
                  std::to_string(rows.kept.size()) + " of " + std::to_string(rows.all) +
                  " rows.");
  return std::nullopt;
}

// 4. A semicolon file whose numbers have decimal commas and never a decimal point can only
//    mean 1,5 = 1.5, as a European spreadsheet or R's write.csv2 writes it.
void infer_decimal_comma(const Rows& rows, char sep, CellRules& cells,
                         std::vector<std::string>& notes) {
  if (sep != ';' || cells.decimal_comma) return;
  bool commas = false;
  for (const Row* row : rows.kept) {
    for (const Cell& cell : *row) {
      CellKind kind = read_cell(cell.text, cells).kind;
      if (kind == CellKind::kNumber && cell.text.find('.') != std::string::npos) return;
      commas = commas || kind == CellKind::kDecimalComma;
    }
  }
  if (!commas) return;
  cells.decimal_comma = true;
  notes.push_back("Read \"1,5\" as 1.5: the file is semicolon separated and its numbers have "
                  "decimal commas.");
}

// The kind of the first cell of column c that is not missing (kMissing when none is).
CellKind first_kind(const Rows& rows, int c, const CellRules& rules) {
  for (const Row* row : rows.kept) {
    if (c < static_cast<int>(row->size())) {
      CellKind kind = read_cell((*row)[c].text, rules).kind;
      if (kind != CellKind::kMissing) return kind;
    }
  }
  return CellKind::kMissing;
}

// 5. Wide layout: the columns to use, named or found.
std::optional<Refusal> choose_columns(const Row& header, const Rows& rows, const ImportOptions& o,
                                      std::vector<int>& chosen, std::vector<std::string>& notes) {
  for (const std::string& name : o.columns) {
    int index = 0;
    if (std::optional<Refusal> r = find_column(header, name, index)) return r;
    chosen.push_back(index);
  }
  if (!o.columns.empty()) return std::nullopt;
  std::vector<std::string> text;
  for (int c = 0; c < static_cast<int>(header.size()); ++c) {
    if (c == 0 && header.size() > 1 && header[0].text.empty()) {
      notes.push_back("Skipped column 1: it has no header, so it holds row names.");
    } else if (first_kind(rows, c, o.cells) == CellKind::kNotANumber) {
      text.push_back(quoted_for_message(header[c].text) + " (" + std::to_string(c + 1) + ")");
    } else {
      chosen.push_back(c);
    }
  }
  if (!text.empty()) {
    notes.push_back("Skipped columns that hold text: " + joined(text) +
                    ". --group COLUMN --value COLUMN makes one set per level of such a column.");
  }
  if (chosen.empty()) return Refusal{header[0].line, 0, "no column holds numbers"};
  return std::nullopt;
}

template <typename Builder>
std::optional<Refusal> feed(Builder& builder, const Rows& rows, std::vector<Source>& sources,
                            std::vector<std::string>& notes) {
  for (const Row* row : rows.kept) {
    if (std::optional<Refusal> r = builder.add_row(*row)) return r;
  }
  sources = builder.finish(notes);
  return std::nullopt;
}

std::optional<Refusal> wide_sources(const Row& header, const Rows& rows, const ImportOptions& o,
                                    std::vector<Source>& sources, std::vector<std::string>& notes) {
  std::vector<int> chosen;
  if (std::optional<Refusal> r = choose_columns(header, rows, o, chosen, notes)) return r;
  WideSources builder(header, chosen, o);
  return feed(builder, rows, sources, notes);
}

std::optional<Refusal> long_sources(const Row& header, const Rows& rows, const ImportOptions& o,
                                    std::vector<Source>& sources, std::vector<std::string>& notes) {
  std::vector<int> groups;
  for (const std::string& name : o.group) {
    int index = 0;
    if (std::optional<Refusal> r = find_column(header, name, index)) return r;
    groups.push_back(index);
  }
  int v = 0;
  if (std::optional<Refusal> r = find_column(header, o.value, v)) return r;
  LongSources builder(header, groups, v, o);
  if (std::optional<Refusal> r = feed(builder, rows, sources, notes)) return r;
  if (sources.empty()) return Refusal{header[0].line, groups.front() + 1, "no row has a group"};
  return std::nullopt;
}

// The 24-byte name of piece `number` (from 1) of a source cut into several sets, and the
// 24-byte name base with suffix in place of its end.
std::string name_with_suffix(const std::string& name, const std::string& suffix) {
  std::string base = name.substr(0, kNameLength - suffix.size());
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::string out = base + suffix;
  out.resize(kNameLength, ' ');
  return out;
}

std::string piece_name(const std::string& label, std::size_t number) {
  return name_with_suffix(set_name_from_header(label), " " + std::to_string(number));
}

// 6. The sets of every source: one, or with split several of at most 200 values.
std::optional<Refusal> cut_into_sets(const std::vector<Source>& sources, bool split,
                                     const char* one_set_per, std::vector<Piece>& pieces,
                                     std::vector<std::string>& notes) {
  std::string first_cut;  // for the refusal of too many sets: what --split made
  for (const Source& s : sources) {
    const std::size_t n = s.values.size();
    if (n > static_cast<std::size_t>(kMaxValues) && !split) {
      return Refusal{s.value_lines[kMaxValues], s.column,
                     s.described + " has " + std::to_string(n) +
                         " values, a set holds at most 200 (--split cuts it into sets of 200)"};
    }
    const std::size_t count = std::max<std::size_t>(1, (n + kMaxValues - 1) / kMaxValues);
    if (count > 1 && first_cut.empty()) {
      first_cut = s.described + " (" + std::to_string(n) + " values) into " +
                  std::to_string(count) + " sets";
    }
    const std::size_t start = pieces.size();
    for (std::size_t k = 0; k < count; ++k) {
      if (pieces.size() == static_cast<std::size_t>(kMaxSets)) {
        std::string why = first_cut.empty()
                              ? std::string(one_set_per)
                              : "--split cuts " + first_cut + ", besides " + one_set_per;
        return Refusal{s.line, s.set_column,
                       "more than 26 sets would be made (" + why + "), a data file holds at most 26"};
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

// 7. Names that came out alike (labels that differ only after 24 characters) are told
//    apart by a number in place of their end: "... #2".
void make_names_unique(std::vector<Piece>& pieces, std::vector<std::string>& notes) {
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    auto taken = [&](const std::string& name) {
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k != i && pieces[k].name == name) return true;
      }
      return false;
    };
    auto earlier = std::find_if(pieces.begin(), pieces.begin() + static_cast<long>(i),
                                [&](const Piece& p) { return p.name == pieces[i].name; });
    if (earlier == pieces.begin() + static_cast<long>(i)) continue;
    std::string name;
    for (int number = 2; name.empty() || taken(name); ++number) {
      name = name_with_suffix(pieces[i].name, " #" + std::to_string(number));
    }
    notes.push_back("Named set " + std::string(1, workspace::set_letter(static_cast<int>(i))) +
                    " \"" + header_from_set_name(name) + "\": the name of " +
                    pieces[i].source->described + ", cut to 24 characters, is that of set " +
                    std::string(1, workspace::set_letter(static_cast<int>(earlier - pieces.begin()))) +
                    ".");
    pieces[i].name = name;
  }
}

// 8. The data file holds six decimals: say how many values that rounds, and by how much.
void note_rounding(const std::vector<Piece>& pieces, std::vector<std::string>& notes) {
  int rounded = 0;
  double largest = 0, example = 0;
  for (const Piece& p : pieces) {
    for (std::size_t k = 0; k < p.count; ++k) {
      const double v = p.source->values[p.first + k];
      char text[400];  // "%f" of the largest double is 316 characters
      std::snprintf(text, sizeof text, "%f", v);
      const double change = std::fabs(std::strtod(text, nullptr) - v);
      if (change == 0) continue;
      ++rounded;
      if (change > largest) largest = change, example = v;
    }
  }
  if (rounded == 0) return;
  char line[200];
  std::snprintf(line, sizeof line,
                "The data file's six decimals round %d value%s; the largest change is %.3g "
                "(%.9g becomes %f).",
                rounded, rounded == 1 ? "" : "s", largest, example, example);
  notes.push_back(line);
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

bool holds_no_value(const std::vector<Source>& sources) {
  return std::all_of(sources.begin(), sources.end(),
                     [](const Source& s) { return s.values.empty(); });
}

// The table from the bytes, or why the bytes are none.
std::optional<Refusal> read_text(std::string_view bytes, const std::string& file_name,
                                 const ImportOptions& options, Imported& result, Table& table,
                                 std::vector<std::string>& notes) {
  DecodedText decoded = decode_text(bytes);
  if (decoded.fault) return Refusal{decoded.fault_line, 0, *decoded.fault};
  if (decoded.encoding == Encoding::kUtf16Little || decoded.encoding == Encoding::kUtf16Big) {
    notes.push_back("Read the file as " + encoding_note(decoded.encoding) + ".");
  }
  result.sep = options.sep ? options.sep : detect_separator(file_name, decoded.text);
  table = read_table(decoded.text, result.sep);
  if (table.fault) return Refusal{table.fault->line, table.fault->column, table.fault->what};
  if (table.rows.empty()) return Refusal{1, 0, "the file is empty: no column holds numbers"};
  if (table.rows.size() == 1) {
    return Refusal{table.rows[0][0].line, 0,
                   "the file holds only its header, no data rows: no column holds numbers"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> options_conflict(const ImportOptions& options) {
  for (const std::string& g : options.group) {
    if (!options.value.empty() && trimmed(g) == trimmed(options.value)) {
      return "--group and --value both name column " + quoted_for_message(g) +
             ": the groups and the values are two columns";
    }
  }
  if (options.cells.decimal_comma && options.sep == ',') {
    return "--decimal-comma does not go with --sep comma: a comma cannot both separate the "
           "fields and mark the decimals";
  }
  return std::nullopt;
}

Imported import_table(std::string_view bytes, const std::string& file_name,
                      const ImportOptions& given) {
  Imported result;
  ImportOptions options = given;
  std::vector<std::string> notes;
  Table table;
  Rows rows;
  std::vector<Source> sources;
  std::vector<Piece> pieces;
  const bool long_layout = !options.group.empty();
  std::optional<Refusal> refusal = read_text(bytes, file_name, options, result, table, notes);
  if (!refusal) {
    result.rows = static_cast<int>(table.rows.size()) - 1;
    take_row_names(table, notes);
    refusal = check_row_lengths(table, result.sep);
  }
  if (!refusal) refusal = choose_rows(table, options, rows, notes);
  if (!refusal) {
    infer_decimal_comma(rows, result.sep, options.cells, notes);
    refusal = long_layout ? long_sources(table.rows[0], rows, options, sources, notes)
                          : wide_sources(table.rows[0], rows, options, sources, notes);
  }
  if (!refusal && holds_no_value(sources)) {
    refusal = Refusal{table.rows[0][0].line, 0, "no column holds numbers"};
  }
  if (!refusal) {
    refusal = cut_into_sets(sources, options.split,
                            long_layout ? "one per group" : "one per numeric column; --columns picks them",
                            pieces, notes);
  }
  if (refusal) {
    result.refusal = refusal;
    return result;
  }
  make_names_unique(pieces, notes);
  note_rounding(pieces, notes);
  result.report = std::move(notes);
  fill_workspace(pieces, result);
  return result;
}

}  // namespace csv
