// Making the data sets of a data file from a delimited table: one set per numeric column
// (wide layout) or one per level of a group column (long layout).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/cell_value.h"
#include "csv/table_reader.h"
#include "workspace/workspace.h"

namespace csv {

struct ImportOptions {
  char sep = 0;                      // 0: decided by detect_separator
  std::vector<std::string> columns;  // wide layout: these columns, in this order
  std::string group, value;          // long layout, when both are given
  CellRules cells;
  bool pairs = false;  // wide layout: leave out every row that misses a chosen value
  bool split = false;  // cut a set of more than 200 values into sets of 200
};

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

// Reads text (the contents of the file file_name, whose name decides a TAB separator and
// appears in no message) into data sets as options say. Every refusal of the options'
// rules: a cell that is neither a number nor a missing code, a decimal comma without
// CellRules::decimal_comma, a value beyond single precision, a set of more than 200
// values without split, more than 26 sets, no numeric column, a row longer than the
// header, a column named in options that the header lacks, and text that is no table.
Imported import_table(std::string_view text, const std::string& file_name,
                      const ImportOptions& options);

}  // namespace csv
