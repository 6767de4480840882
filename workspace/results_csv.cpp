// The tidy results file: one CSV row per figure, flushed as it is written.
#include "workspace/results_csv.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "ui/cp437.h"
#include "workspace/csv_field.h"
#include "workspace/safe_file.h"
#include "workspace/same_file.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace workspace {
namespace {

constexpr const char* kRole = "the --results file";

// Non-null exactly while a results file is open; write_result_row and close_results_csv test it
// before doing anything.
FilePtr g_csv;
// Stays true from the first failed write until the next open or reset, so a later write that
// succeeds cannot hide a lost row.
bool g_csv_failed = false;
std::string g_csv_error;
std::string g_run, g_test_run, g_data_file;

std::string csv_number(const std::optional<double>& x) {
  if (!x) return "";
  char text[32];
  // Fifteen digits print 0.1 as 0.1, where seventeen would give 0.10000000000000001. The longest
  // results, such as -1.23456789012345e-308, take 22 characters and fit the buffer.
  std::snprintf(text, sizeof text, "%.15g", *x);
  return text;
}

void write_line(const std::string& line) {
  // Cleared first so that a failure which sets no errno is worded "a write failed" instead of with
  // a stale reason.
  errno = 0;
  if (std::fprintf(g_csv.get(), "%s\n", line.c_str()) < 0 || std::fflush(g_csv.get()) != 0) {
    if (!g_csv_failed) g_csv_error = write_error_text(errno);
    g_csv_failed = true;
  }
}

std::string new_run_id() {
  if (!g_test_run.empty()) return g_test_run;
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // The process id tells apart sessions that start within the same second.
  return std::string(text) + "-" + std::to_string(getpid());
}

// The first line of an existing file, without its line end ("" for a new or empty file).
std::string first_line(const std::string& name) {
  // The reason is dropped: a file that cannot be opened here counts as having no header, and
  // open_output_file then decides whether it can be written.
  std::string reason;
  FilePtr in(open_regular_file(name, &reason));
  if (!in) return "";
  std::string line;
  for (int ch; (ch = std::fgetc(in.get())) != EOF && ch != '\n';) line += static_cast<char>(ch);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The names of the sets whose letters stand in letters ("A B"), trimmed, as UTF-8.
std::string names_of(const std::string& letters) {
  std::string names;
  for (char letter : letters) {
    const int index = letter - 'A';
    // Also skips the separators: in "A B" the space gives 32 - 65 = -33.
    if (index < 0 || index >= kMaxSets) continue;
    std::string name = TheWorkspace().sets[index].set_name;
    // For a name of spaces only, find_last_not_of returns npos, npos + 1 wraps to 0, and the whole
    // name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    if (!names.empty()) names += "; ";
    names += ui::Cp437ToUtf8(name);
  }
  return names;
}

}  // namespace

bool open_results_csv(const std::string& name, std::string* error) {
  g_csv_failed = false;
  g_csv_error.clear();
  const std::string header = first_line(name);
  if (!header.empty() && header != kResultsCsvHeader) {
    *error = "it begins with another header row, so its columns are not those of this "
             "version; name a new file";
    return false;
  }
  g_csv.reset(open_output_file(name, true, error));
  if (!g_csv) return false;
  std::fseek(g_csv.get(), 0, SEEK_END);  // appending: a new file is where the header goes
  if (std::ftell(g_csv.get()) == 0) write_line(kResultsCsvHeader);
  if (g_csv_failed) {
    *error = "cannot write to it";
    // Closed before hold_output has run, so there is no hold to release on this path.
    g_csv.reset();
    return false;
  }
  g_run = new_run_id();
  hold_output(kRole, name);
  return true;
}

bool results_csv_open() { return g_csv != nullptr; }
bool results_csv_failed() { return g_csv_failed; }
const std::string& results_csv_error() { return g_csv_error; }

std::string format_result_row(const ResultRow& row, const RowContext& context) {
  // The order of the fields must stay that of kResultsCsvHeader; an empty optional still leaves
  // its comma, which keeps later columns in place.
  return csv_field(row.procedure) + "," + csv_field(row.sets) + "," + csv_field(row.statistic) +
         "," + csv_number(row.value) + "," + csv_number(row.df) + "," + csv_number(row.df2) +
         "," + csv_number(row.p) + "," + csv_number(row.level) + "," + csv_field(context.run) +
         "," + csv_field(context.data_file) + "," + csv_field(context.set_names);
}

void write_result_row(const ResultRow& row) {
  if (g_csv) write_line(format_result_row(row, {g_run, g_data_file, names_of(row.sets)}));
}

const std::string& results_run_id() { return g_run; }
void set_results_data_file(const std::string& name) { g_data_file = name; }

bool close_results_csv() {
  if (!g_csv) return true;
  release_output(kRole);
  bool ok = !g_csv_failed && !std::ferror(g_csv.get());
  errno = 0;
  // release() gives up ownership so that the stream is closed once, here, where the result of
  // fclose can be checked.
  if (std::fclose(g_csv.release()) != 0) {
    // An earlier failure keeps its own reason; the one from closing is stored only when all went
    // well before.
    if (ok) g_csv_error = write_error_text(errno);
    ok = false;
  }
  return ok;
}

void set_results_run_id_for_testing(const std::string& id) { g_test_run = id; }

void reset_results_csv() {
  // Closing comes first because it can itself set g_csv_error, which is cleared below.
  close_results_csv();
  g_csv_failed = false;
  g_csv_error.clear();
  g_run.clear();
  g_test_run.clear();
  g_data_file.clear();
}

}  // namespace workspace
