// The tidy results file: one CSV row per figure, flushed as it is written.
#include "workspace/results_csv.h"

#include <cerrno>
#include <cstring>

#include "workspace/csv_field.h"
#include "workspace/shared_ops.h"

namespace workspace {
namespace {

FilePtr g_csv;
bool g_csv_failed = false;

std::string csv_number(const std::optional<double>& x) {
  if (!x) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", *x);
  return text;
}

void write_line(const std::string& line) {
  if (std::fprintf(g_csv.get(), "%s\n", line.c_str()) < 0 || std::fflush(g_csv.get()) != 0) {
    g_csv_failed = true;
  }
}

}  // namespace

bool open_results_csv(const std::string& name, std::string* error) {
  g_csv_failed = false;
  g_csv.reset(std::fopen(name.c_str(), "a"));
  if (!g_csv) {
    *error = std::strerror(errno);
    return false;
  }
  if (std::ftell(g_csv.get()) == 0) write_line(kResultsCsvHeader);
  if (g_csv_failed) {
    *error = "cannot write to it";
    g_csv.reset();
    return false;
  }
  return true;
}

bool results_csv_open() { return g_csv != nullptr; }

std::string format_result_row(const ResultRow& row) {
  return csv_field(row.procedure) + "," + csv_field(row.sets) + "," + csv_field(row.statistic) +
         "," + csv_number(row.value) + "," + csv_field(row.df) + "," + csv_number(row.p) + "," +
         csv_number(row.level);
}

void write_result_row(const ResultRow& row) {
  if (g_csv) write_line(format_result_row(row));
}

bool close_results_csv() {
  if (!g_csv) return true;
  bool ok = !g_csv_failed && !std::ferror(g_csv.get());
  if (std::fclose(g_csv.release()) != 0) ok = false;
  return ok;
}

}  // namespace workspace
