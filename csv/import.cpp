// From a table to data sets: the text and its layout, the rows to read, the columns or
// groups, the cuts into sets of 200, their names and the report.
#include "csv/import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "csv/import_sources.h"
#include "csv/separator.h"
#include "csv/set_names.h"
#include "csv/table_stream.h"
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

// Whether a cell holds what a condition asks: the same text, or the same number.
bool cell_matches(const Row& row, int column, const std::string& wanted, const CellRules& rules) {
  if (column >= static_cast<int>(row.size())) return trimmed(wanted).empty();
  std::string_view text = trimmed(row[column].text);
  if (text == trimmed(wanted)) return true;
  CellValue a = read_cell(text, rules), b = read_cell(wanted, rules);
  return a.kind == CellKind::kNumber && b.kind == CellKind::kNumber && a.number == b.number;
}

// What the first reading of the table finds. Whether the first field of each row is a
// row name is known only at its end, so the figures of the rows are kept both ways: as
// the header stands (way 0), and with an empty field over the row names (way 1).
struct Way {
  Row header;
  std::vector<int> where_columns;  // per --where condition; -1 when the header lacks it
  int kept = 0;                    // data rows that every --where condition holds for
  bool point = false;              // a kept number has a decimal point
  bool comma = false;              // a kept cell has a decimal comma
  std::vector<std::optional<std::string>> first_value;  // per column: its first kept cell
                                                         // that is not missing
  std::optional<Refusal> too_long;  // the first row longer than the header
  std::size_t unseen = 0;           // columns without a first_value yet
};

// The rows either way takes, kept from the first reading while they are few, so that
// the second reading need not read the file again (a --where that picks a few rows of
// many): at most this many bytes, counted with the cells' own size.
constexpr std::size_t kKeptRowsBytes = 2u << 20;

struct KeptRow {
  Row row;
  bool taken[2];  // by way 0, by way 1
};

struct Scanned {
  std::optional<Refusal> refusal;  // of the text, or of a table without data rows
  int rows = 0;                    // data rows
  bool row_names = false;
  Way ways[2];
  std::vector<KeptRow> kept;       // every taken row, unless kept_whole is false
  bool kept_whole = true;
  std::size_t kept_bytes = 0;
  // The sources built during the first reading, with the notes on the columns and on the
  // rows, when everything they depend on was settled in time: no second reading then.
  std::optional<std::vector<Source>> early_sources;
  std::vector<std::string> early_notes;
};

// Keeps a row the first reading took, while the kept rows stay few.
void keep_row(Scanned& out, const Row& row, bool way0, bool way1) {
  if (!out.kept_whole || !(way0 || way1)) return;
  out.kept_bytes += sizeof(KeptRow);
  for (const Cell& cell : row) out.kept_bytes += sizeof(Cell) + cell.text.capacity();
  if (out.kept_bytes > kKeptRowsBytes) {
    out.kept_whole = false;
    std::vector<KeptRow>().swap(out.kept);
    return;
  }
  out.kept.push_back({row, {way0, way1}});
}

bool kept_row(const Row& row, const Way& way, const ImportOptions& o) {
  for (std::size_t k = 0; k < way.where_columns.size(); ++k) {
    if (way.where_columns[k] < 0 || !cell_matches(row, way.where_columns[k], o.where[k].value, o.cells)) {
      return false;
    }
  }
  return true;
}

void start_way(Way& way, Row header, const ImportOptions& o) {
  way.header = std::move(header);
  for (const RowCondition& c : o.where) {
    int index = -1;
    if (find_column(way.header, c.column, index)) index = -1;
    way.where_columns.push_back(index);
  }
  way.first_value.resize(way.header.size());
  way.unseen = way.header.size();
}

// 1. A data row as each way sees it: too long for the header, taken by --where, and what
//    its cells say of the decimal mark and of the kinds of the columns.
bool scan_row(const Row& row, Way& way, const ImportOptions& o, char sep) {
  const std::size_t width = way.header.size();
  if (!way.too_long && row.size() > width) {
    way.too_long = Refusal{row[width].line, static_cast<int>(width) + 1,
                           "this row has " + std::to_string(row.size()) + " fields, the header " +
                               std::to_string(width) + " (fields are taken to be " +
                               separator_name(sep) + " separated; --sep chooses the separator)"};
  }
  if (!kept_row(row, way, o)) return false;
  ++way.kept;
  // A semicolon file whose numbers have decimal commas and never a decimal point can only
  // mean 1,5 = 1.5, as a European spreadsheet or R's write.csv2 writes it.
  if (sep == ';' && !o.cells.decimal_comma && !way.point) {
    for (const Cell& cell : row) {
      const CellKind kind = read_cell(cell.text, o.cells).kind;
      way.point = way.point || (kind == CellKind::kNumber && cell.text.find('.') != std::string::npos);
      way.comma = way.comma || kind == CellKind::kDecimalComma;
    }
  }
  for (std::size_t c = 0; c < std::min(row.size(), width); ++c) {
    if (!way.first_value[c] && read_cell(row[c].text, o.cells).kind != CellKind::kMissing) {
      way.first_value[c] = row[c].text;
      --way.unseen;
    }
  }
  return true;
}

std::optional<Refusal> stream_refusal(const RowStream& stream, int line) {
  if (stream.fault()) return Refusal{stream.fault()->line, stream.fault()->column, stream.fault()->what};
  if (stream.read_error()) {
    return Refusal{line, 0, "the file could not be read to its end: " + *stream.read_error()};
  }
  return std::nullopt;
}

// 3. The rows that every --where condition holds for: refused when none does.
std::optional<Refusal> rows_chosen(const Way& way, const ImportOptions& o, int all,
                                   std::vector<std::string>& notes) {
  if (o.where.empty()) return std::nullopt;
  std::vector<std::string> said;
  for (std::size_t k = 0; k < o.where.size(); ++k) {
    int index = 0;
    if (way.where_columns[k] < 0) return find_column(way.header, o.where[k].column, index);
    said.push_back(printable_for_message(o.where[k].column + "=" + o.where[k].value));
  }
  if (way.kept == 0) {
    return Refusal{way.header[0].line, way.where_columns.front() + 1,
                   "no row has " + joined(said, " and ") + " (--where)"};
  }
  notes.push_back("--where " + joined(said, " --where ") + ": took " + std::to_string(way.kept) +
                  " of " + std::to_string(all) + " rows.");
  return std::nullopt;
}

// 4. The decimal commas of a semicolon file are taken when no number has a point.
void infer_decimal_comma(const Way& way, char sep, CellRules& cells,
                         std::vector<std::string>& notes) {
  if (sep != ';' || cells.decimal_comma || way.point || !way.comma) return;
  cells.decimal_comma = true;
  notes.push_back("Read \"1,5\" as 1.5: the file is semicolon separated and its numbers have "
                  "decimal commas.");
}

// 5. Wide layout: the columns to use, named or found.
std::optional<Refusal> choose_columns(const Row& header, const Way& way, const ImportOptions& o,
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
    } else if (way.first_value[c] && read_cell(*way.first_value[c], o.cells).kind == CellKind::kNotANumber) {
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

const char* one_set_per(bool long_layout) {
  return long_layout ? "one per group" : "one per numeric column; --columns picks them";
}

// The limits of a data file, passed as soon as a row passes them: a set of more than
// 200 values (without split), more than 26 sets.
std::optional<Refusal> over_limits(const std::vector<Source>& sources, bool split,
                                   const char* per) {
  std::size_t pieces = 0;
  std::string first_cut;
  for (const Source& s : sources) {
    const std::size_t n = s.values.size();
    if (n > static_cast<std::size_t>(kMaxValues) && !split) {
      return Refusal{s.value_lines[kMaxValues], s.column,
                     s.described + " has more than 200 values, a set holds at most 200 "
                                   "(--split cuts it into sets of 200)"};
    }
    const std::size_t count = std::max<std::size_t>(1, (n + kMaxValues - 1) / kMaxValues);
    if (count > 1 && first_cut.empty()) {
      first_cut = s.described + " (" + std::to_string(n) + " values) into " +
                  std::to_string(count) + " sets";
    }
    pieces += count;
    if (pieces > static_cast<std::size_t>(kMaxSets)) {
      const std::string why = first_cut.empty() ? std::string(per)
                                                : "--split cuts " + first_cut + ", besides " + per;
      return Refusal{s.line, s.set_column,
                     "more than 26 sets would be made (" + why + "), a data file holds at most 26"};
    }
  }
  return std::nullopt;
}

// 2b. During the first reading the sets are built too, as soon as everything they depend
//     on is settled (whether the first field of each row is a row name, that no decimal
//     comma is to be inferred, the columns taken): from the rows kept so far, then row by
//     row, so that a file past a limit of the data file is refused at the line that passes
//     it, without reading on. Whatever else the sets would be refused for is left to the
//     second reading, as is everything while a decision is open.
class EarlySets {
 public:
  EarlySets(const ImportOptions& o, char sep) : o_(o), sep_(sep) {}

  std::optional<Refusal> after_row(const Scanned& out, const Row& row, std::array<bool, 2> taken,
                                   bool first_longer, bool named_row) {
    if (state_ == State::kGivenUp) return std::nullopt;
    if (state_ == State::kBuilding) {
      if (out.ways[way_].too_long) {  // refused for that row, which comes first
        state_ = State::kGivenUp;
        return std::nullopt;
      }
      return taken[way_] ? Take(row) : std::nullopt;
    }
    if (first_longer && !named_row) return std::nullopt;  // row names still open
    way_ = first_longer ? 1 : 0;
    const Way& way = out.ways[way_];
    if (way.too_long || !out.kept_whole ||
        std::any_of(way.where_columns.begin(), way.where_columns.end(), [](int c) { return c < 0; })) {
      state_ = State::kGivenUp;  // a refusal stands, or the rows so far are gone
      return std::nullopt;
    }
    if (sep_ == ';' && !o_.cells.decimal_comma && !way.point) return std::nullopt;
    if (!Start(way)) return std::nullopt;
    for (const KeptRow& kept : out.kept) {  // this row among them
      if (!kept.taken[way_]) continue;
      if (std::optional<Refusal> r = Take(kept.row)) return r;
      if (state_ == State::kGivenUp) break;
    }
    return std::nullopt;
  }

  enum class State { kOpen, kBuilding, kGivenUp };

  // The builder, once the columns are known; false while they are not.
  bool Start(const Way& way) {
    std::vector<std::string>& notes = column_notes_;
    if (o_.group.empty()) {
      if (o_.columns.empty()) {
        if (way.unseen > 1) return false;
        for (std::size_t c = 0; c < way.header.size(); ++c) {
          const bool row_names = c == 0 && way.header.size() > 1 && way.header[0].text.empty();
          if (!way.first_value[c] && !row_names) return false;
        }
      }
      std::vector<int> chosen;
      if (choose_columns(way.header, way, o_, chosen, notes)) {
        state_ = State::kGivenUp;
        return false;
      }
      wide_ = std::make_unique<WideSources>(way.header, chosen, o_);
    } else {
      std::vector<int> groups;
      int index = 0, value = 0;
      for (const std::string& name : o_.group) {
        if (find_column(way.header, name, index) || find_column(way.header, o_.value, value)) {
          state_ = State::kGivenUp;
          return false;
        }
        groups.push_back(index);
      }
      long_ = std::make_unique<LongSources>(way.header, groups, value, o_);
    }
    state_ = State::kBuilding;
    return true;
  }

  // At the end of the first reading: the sources built, with their notes, when the
  // builder kept up.
  void Finish(Scanned& out) {
    if (state_ != State::kBuilding) return;
    out.early_notes = column_notes_;
    out.early_sources = wide_ ? wide_->finish(out.early_notes) : long_->finish(out.early_notes);
  }

 private:
  // A row into the sets: the refusal of a limit it passes; any other refusal gives up.
  std::optional<Refusal> Take(const Row& row) {
    std::optional<Refusal> r = wide_ ? wide_->add_row(row) : long_->add_row(row);
    if (r) {
      state_ = State::kGivenUp;
      return std::nullopt;
    }
    return over_limits(wide_ ? wide_->sources() : long_->sources(), o_.split,
                       one_set_per(long_ != nullptr));
  }

  const ImportOptions& o_;
  char sep_;
  State state_ = State::kOpen;
  int way_ = 0;
  std::unique_ptr<WideSources> wide_;
  std::unique_ptr<LongSources> long_;
  std::vector<std::string> column_notes_;  // choose_columns' notes
};

// The first reading: the text, the separator, the header and every row's figures.
Scanned scan(const std::function<ByteReader()>& open, const std::string& file_name,
             const ImportOptions& o, char& sep, std::vector<std::string>& notes) {
  Scanned out;
  RowStream stream(open(), o.sep);
  sep = o.sep ? o.sep : detect_separator(file_name, stream.first_line());
  stream.set_separator(sep);
  Row row;
  if (!stream.next(row)) {
    out.refusal = stream_refusal(stream, 1);
    if (!out.refusal) out.refusal = Refusal{1, 0, "the file is empty: no column holds numbers"};
    return out;
  }
  const std::size_t width = row.size();
  Row named = row;
  named.insert(named.begin(), Cell{"", row.front().line});
  const int header_line = row.front().line;
  start_way(out.ways[0], row, o);
  start_way(out.ways[1], std::move(named), o);
  // 2. R's write.table writes a header without a field over the row names, so every row
  //    is one field longer than it. Rows that are longer only by an empty last field are
  //    a separator at each line's end instead, and are left to the refusal of rows longer
  //    than the header.
  bool first_longer = false, named_row = false;
  int line = header_line;
  EarlySets early(o, sep);
  while (stream.next(row)) {
    if (++out.rows == 1) first_longer = row.size() == width + 1;
    named_row = named_row || (row.size() == width + 1 && !trimmed(row.back().text).empty());
    const bool way0 = scan_row(row, out.ways[0], o, sep);
    const bool way1 = scan_row(row, out.ways[1], o, sep);
    keep_row(out, row, way0, way1);
    line = row.front().line;
    if (std::optional<Refusal> limit = early.after_row(out, row, {way0, way1}, first_longer, named_row)) {
      out.refusal = limit;
      return out;
    }
  }
  out.refusal = stream_refusal(stream, line);
  early.Finish(out);
  if (!out.refusal && out.rows == 0) {
    out.refusal = Refusal{header_line, 0,
                          "the file holds only its header, no data rows: no column holds numbers"};
  }
  out.row_names = first_longer && named_row;
  if (stream.encoding() == Encoding::kUtf16Little || stream.encoding() == Encoding::kUtf16Big) {
    notes.push_back("Read the file as " + encoding_note(stream.encoding()) + ".");
  }
  return out;
}

// 6. The second reading: the rows taken, one at a time, into the builder's sources.
template <typename Builder>
std::optional<Refusal> feed(const std::function<ByteReader()>& open, char sep, const Scanned& scanned,
                            const ImportOptions& o, Builder& builder, bool long_layout,
                            std::vector<Source>& sources, std::vector<std::string>& notes) {
  const int way_index = scanned.row_names ? 1 : 0;
  const Way& way = scanned.ways[way_index];
  auto take = [&](const Row& row) -> std::optional<Refusal> {
    if (std::optional<Refusal> r = builder.add_row(row)) return r;
    return over_limits(builder.sources(), o.split, one_set_per(long_layout));
  };
  if (scanned.kept_whole) {
    for (const KeptRow& kept : scanned.kept) {
      if (!kept.taken[way_index]) continue;
      if (std::optional<Refusal> r = take(kept.row)) return r;
    }
  } else {
    RowStream stream(open(), sep);
    Row row;
    stream.next(row);  // the header
    int line = 1;
    while (stream.next(row)) {
      line = row.front().line;
      if (!kept_row(row, way, o)) continue;
      if (std::optional<Refusal> r = take(row)) return r;
    }
    if (std::optional<Refusal> r = stream_refusal(stream, line)) return r;
  }
  sources = builder.finish(notes);
  return std::nullopt;
}

std::optional<Refusal> wide_sources(const std::function<ByteReader()>& open, const Scanned& scanned,
                                    const ImportOptions& o, char sep, std::vector<Source>& sources,
                                    std::vector<std::string>& notes) {
  const Way& way = scanned.ways[scanned.row_names ? 1 : 0];
  std::vector<int> chosen;
  if (std::optional<Refusal> r = choose_columns(way.header, way, o, chosen, notes)) return r;
  WideSources builder(way.header, chosen, o);
  return feed(open, sep, scanned, o, builder, false, sources, notes);
}

std::optional<Refusal> long_sources(const std::function<ByteReader()>& open, const Scanned& scanned,
                                    const ImportOptions& o, char sep, std::vector<Source>& sources,
                                    std::vector<std::string>& notes) {
  const Way& way = scanned.ways[scanned.row_names ? 1 : 0];
  std::vector<int> groups;
  for (const std::string& name : o.group) {
    int index = 0;
    if (std::optional<Refusal> r = find_column(way.header, name, index)) return r;
    groups.push_back(index);
  }
  int v = 0;
  if (std::optional<Refusal> r = find_column(way.header, o.value, v)) return r;
  LongSources builder(way.header, groups, v, o);
  if (std::optional<Refusal> r = feed(open, sep, scanned, o, builder, true, sources, notes)) return r;
  if (sources.empty()) return Refusal{way.header[0].line, groups.front() + 1, "no row has a group"};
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

// 7. The sets of every source: one, or with split several of at most 200 values.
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
    for (std::size_t block = 0; block < s.missing_by_block.size(); ++block) {
      pieces[start + std::min<std::size_t>(block, count - 1)].dropped += s.missing_by_block[block];
    }
    if (count > 1) {
      notes.push_back("Cut " + s.described + " (" + std::to_string(n) + " values) into " +
                      std::to_string(count) + " sets of at most 200.");
    }
  }
  return std::nullopt;
}

// 8. Names that came out alike (labels that differ only after 24 characters) are told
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

// 9. The data file holds six decimals: say how many values that rounds, and by how much.
void note_rounding(const std::vector<Piece>& pieces, std::vector<std::string>& notes) {
  int rounded = 0;
  double largest = 0, example = 0;
  for (const Piece& p : pieces) {
    for (std::size_t k = 0; k < p.count; ++k) {
      const double v = p.source->values[p.first + k];
      // The text "%f" writes, as to_chars gives it (the same digits, in a fraction of the
      // time), and read back.
      char text[400];  // "%f" of the largest double is 316 characters
      const char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6).ptr;
      double back = 0.0;
      std::from_chars(text, end, back);
      const double change = std::fabs(back - v);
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
                      const ImportOptions& options) {
  return import_stream([bytes] { return bytes_of(bytes); }, file_name, options);
}

Imported import_stream(const std::function<ByteReader()>& open, const std::string& file_name,
                       const ImportOptions& given) {
  Imported result;
  ImportOptions options = given;
  std::vector<std::string> notes;
  Scanned scanned = scan(open, file_name, options, result.sep, notes);
  std::optional<Refusal> refusal = scanned.refusal;
  result.rows = scanned.rows;
  const Way& way = scanned.ways[scanned.row_names ? 1 : 0];
  if (!refusal && scanned.row_names) {
    notes.push_back("The header has one field fewer than the rows: the first field of each "
                    "row is taken for its row name, as R's write.table writes it.");
  }
  if (!refusal) refusal = way.too_long;
  if (!refusal) refusal = rows_chosen(way, options, scanned.rows, notes);
  if (!refusal) infer_decimal_comma(way, result.sep, options.cells, notes);
  const bool long_layout = !options.group.empty();
  std::vector<Source> sources;
  if (!refusal && scanned.early_sources) {
    sources = std::move(*scanned.early_sources);
    notes.insert(notes.end(), scanned.early_notes.begin(), scanned.early_notes.end());
    int group = 0;
    if (long_layout && sources.empty() && !find_column(way.header, options.group.front(), group)) {
      refusal = Refusal{way.header[0].line, group + 1, "no row has a group"};
    }
  } else if (!refusal) {
    refusal = long_layout ? long_sources(open, scanned, options, result.sep, sources, notes)
                          : wide_sources(open, scanned, options, result.sep, sources, notes);
  }
  if (!refusal && holds_no_value(sources)) {
    refusal = Refusal{way.header[0].line, 0, "no column holds numbers"};
  }
  std::vector<Piece> pieces;
  if (!refusal) refusal = cut_into_sets(sources, options.split, one_set_per(long_layout), pieces, notes);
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
