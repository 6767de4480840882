// The tidy results file (--results FILE): one CSV row per figure, for R or a spreadsheet.
// Rows are added to the end of the file as each result is computed and flushed at once;
// the header row is written only when the file is new or empty, so several sessions can
// collect their results in one file, told apart by the run column.
#pragma once

#include <optional>
#include <string>

namespace workspace {

// The first line of the file: the columns of every row.
constexpr const char* kResultsCsvHeader =
    "procedure,sets,statistic,value,df,df2,p,level,run,data file,set names";

struct ResultRow {
  std::string procedure;        // "t-test", "regression", ...
  std::string sets;             // the letters of the sets used, in the order chosen, e.g. "A B"
  std::string statistic;        // what the value is, e.g. "mean" or "Welch t"
  std::optional<double> value{};  // empty: the figure is undefined
  std::optional<double> df{};     // degrees of freedom (an F's first), where they belong
  std::optional<double> df2{};    // an F's second degrees of freedom
  std::optional<double> p{};      // a computed p value, where one belongs
  std::optional<double> level{};  // the tabulated level reached (0 for none), where one belongs
};

// What every row of a session carries besides its figure.
struct RowContext {
  std::string run;        // one id for the whole session
  std::string data_file;  // the data file read last, "" before any
  std::string set_names;  // the names of the row's sets (UTF-8), in its order, "; " between
};

// Opens name for appending without blocking (a FIFO or a folder is refused, a read-only
// file too), writes the header when the file is empty, and refuses a file that begins
// with another header (a file of another layout, whose columns the new rows would not
// match). Starts a new run id. Returns false, with the reason in *error, when it cannot
// be opened or written.
bool open_results_csv(const std::string& name, std::string* error);
// True while a results file is open.
bool results_csv_open();
// Appends one row with the session's context (the names of the sets as the workspace
// holds them now) and flushes it; does nothing when no file is open. A failed write is
// remembered and reported by close_results_csv.
void write_result_row(const ResultRow& row);
// The row as written, without its line end: fields with a comma, a quote or a line
// break are quoted; numbers carry 15 significant digits; empty optionals stay empty.
std::string format_result_row(const ResultRow& row, const RowContext& context);
// The run id of this session: the time it opened the file (UTC) and the process id.
const std::string& results_run_id();
// The data file read last, for the data file column; set by every whole read.
void set_results_data_file(const std::string& name);
// Closes the file. Returns true when every row reached it (true also when none was open).
bool close_results_csv();
// True once a write to the open file has failed (the session's exit then says so), and
// the system's reason for the first failure ("No space left on device").
bool results_csv_failed();
const std::string& results_csv_error();

// Tests: the run id to use from the next open ("" for the real one); no data file read.
void set_results_run_id_for_testing(const std::string& id);
void reset_results_csv();

}  // namespace workspace
