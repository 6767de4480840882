// The tidy results file (--results FILE): one CSV row per figure, for R or a spreadsheet.
// Rows are added to the end of the file as each result is computed and flushed at once;
// the header row is written only when the file is new or empty, so several sessions can
// collect their results in one file.
#pragma once

#include <optional>
#include <string>

namespace workspace {

// The first line of the file: the columns of every row.
constexpr const char* kResultsCsvHeader = "procedure,sets,statistic,value,df,p,level";

struct ResultRow {
  std::string procedure;        // "t-test", "regression", ...
  std::string sets;             // the letters of the sets used, in the order chosen, e.g. "A B"
  std::string statistic;        // what the value is, e.g. "mean" or "Welch t"
  std::optional<double> value;  // empty: the figure is undefined
  std::string df;               // degrees of freedom as text ("18", "2 and 27"), or ""
  std::optional<double> p;      // a computed p value, where one belongs
  std::optional<double> level;  // the tabulated level reached (0 for none), where one belongs
};

// Opens name for appending and writes the header when the file is empty. Returns false,
// with the reason in *error, when it cannot be opened or written.
bool open_results_csv(const std::string& name, std::string* error);
// True while a results file is open.
bool results_csv_open();
// Appends one row and flushes it; does nothing when no file is open. A failed write is
// remembered and reported by close_results_csv.
void write_result_row(const ResultRow& row);
// The row as written, without its line end: fields with a comma, a quote or a line
// break are quoted; numbers carry 15 significant digits; empty optionals stay empty.
std::string format_result_row(const ResultRow& row);
// Closes the file. Returns true when every row reached it (true also when none was open).
bool close_results_csv();

}  // namespace workspace
