// Writing data sets as delimited text that R's read.csv and pandas' read_csv take as it
// is, and that import_table reads back to the same sets.
#pragma once

#include <string>

#include "workspace/workspace.h"

namespace csv {

enum class Layout { kWide, kLong };

// The active sets of ws, separated by sep, with LF line ends. Wide: a header of the names
// (trailing blanks trimmed; a name of blanks only keeps one blank, so it is not taken for
// row names), then row k holds the k-th value of each set, an empty cell where a set is
// shorter. Long: a header "set,name,value" and one row per value. Values are written with
// "%f", as the data file holds them; a field holding a separator or a quote is quoted.
std::string export_table(const workspace::Workspace& ws, char sep, Layout layout);

}  // namespace csv
