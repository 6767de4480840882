// Making the data sets of a data file from a delimited table: one set per numeric column
// (wide layout) or one per level, or combination of levels, of the group columns (long
// layout).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/cell_value.h"
#include "csv/table_reader.h"
#include "csv/table_stream.h"
#include "workspace/workspace.h"

namespace csv {

// How the wide layout treats rows where the chosen columns miss values in different rows.
enum class Missing {
  kAligned,  // refused, unless the columns stay row by row (a shorter column is fine)
  kPairs,    // --pairs: every row with a missing value in a chosen column is left out
  kEach,     // --each: each column drops its own; the sets then no longer pair
};

// --where COLUMN=VALUE: a row is taken when its cell in column equals value.
struct RowCondition {
  std::string column, value;
};

struct ImportOptions {
  char sep = 0;                      // 0: decided by detect_separator
  std::vector<std::string> columns;  // wide layout: these columns, in this order
  std::vector<std::string> group;    // long layout, with value: the group columns
  std::string value;
  std::vector<RowCondition> where;   // every condition must hold for a row to be read
  CellRules cells;                   // decimal_comma: --decimal-comma (a semicolon file's
                                     // decimal commas are taken without it)
  Missing missing = Missing::kAligned;
  bool split = false;  // cut a set of more than 200 values into sets of 200
};

// What in options cannot go together, in words ("--group and --value both name column
// \"x\""); nothing when they can.
std::optional<std::string> options_conflict(const ImportOptions& options);

// Why a table is refused, and where: line and column (the field, from 1) of the cell or
// header at fault; column 0 when no one column is to blame.
struct Refusal {
  int line = 1;
  int column = 0;
  std::string what;
};

struct Imported {
  std::unique_ptr<workspace::Workspace> sets;  // the sets, when the table was taken
  std::optional<Refusal> refusal;              // otherwise why not
  char sep = ',';
  int rows = 0;                      // data rows, the header not counted
  std::vector<std::string> report;   // notes, then one line per set: letter, name, N, dropped
};

// Reads bytes (the contents of the file file_name, whose name decides a TAB separator and
// appears in no message) into data sets as options say. Every refusal of the options'
// rules: text that is no table (NUL bytes, broken UTF-16, an open quote), a file without
// data rows or without a number, a cell that is neither a number nor a missing code, a
// decimal comma that is not taken, a value beyond single precision, chosen columns that
// miss values in different rows (Missing::kAligned), a set of more than 200 values
// without split, more than 26 sets, a row longer than the header, and a column named in
// options that the header lacks.
Imported import_table(std::string_view bytes, const std::string& file_name,
                      const ImportOptions& options);

// The same from a stream, read twice (open gives a reader from the start each time: the
// first reading finds the layout, the second takes the values), holding the text of one
// row and the values taken only, so that a file of any size is read in little memory; a
// limit of the data file (a set of more than 200 values without split, more than 26
// sets) refuses at the line that passes it.
Imported import_stream(const std::function<ByteReader()>& open, const std::string& file_name,
                       const ImportOptions& options);

}  // namespace csv
