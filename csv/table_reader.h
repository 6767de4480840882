// Reading delimited text (CSV, TSV) into rows of cells, as RFC 4180 writes it: a field
// may be quoted with '"', and a quoted field may hold separators, line breaks and quotes
// (written twice). Lines end in LF, CR LF or CR alone (as Python's csv module takes
// them); the last line end may be missing; a UTF-8 byte-order mark at the start is
// skipped. Empty lines are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

struct Cell {
  std::string text;  // without its quotes, a doubled quote read as one
  int line = 0;      // the line the cell starts on, from 1
};

// One row: its cells in order; the first row is the header.
using Row = std::vector<Cell>;

// Where and why the text cannot be read as a table.
struct TextFault {
  int line = 0;
  int column = 0;  // the field, counted from 1
  std::string what;
};

struct Table {
  std::vector<Row> rows;
  std::optional<TextFault> fault;  // set when the text is not a table; rows are then partial
};

// Splits text at sep (',', ';' or '\t') into rows. Refuses a quoted field that is not
// closed before the end, and text after a field's closing quote. A quote inside an
// unquoted field is an ordinary character.
Table read_table(std::string_view text, char sep);

// The text without a leading UTF-8 byte-order mark.
std::string_view without_bom(std::string_view text);

}  // namespace csv
