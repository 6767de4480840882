// The results log: one open text stream for the whole run.
#include "workspace/results_log.h"

#include <climits>
#include <cstdarg>
#include <ctime>

#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/same_file.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace workspace {
namespace {

constexpr const char* kRole = "the results log";

std::string g_name = kDefaultResultsFile;
FilePtr g_log;
bool g_write_failed = false;
bool g_flush_each_write = true;
int g_test_month = 0, g_test_day = 0, g_test_year = 0;

struct Date {
  int month, day, year;
};

Date today() {
  if (g_test_year) return {g_test_month, g_test_day, g_test_year};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

// Opens name for writing and writes the dated header: the start-up one, or the one of a
// log started from the utilities (which reads VARNEX, not VARNEX2).
bool open_with_header(bool at_start) {
  release_output(kRole);
  g_write_failed = false;
  // Emptying the results file (--results) or a file being written would lose it.
  if (std::optional<std::string> held = clash_with_held(g_name)) {
    report_cannot_open(g_name.c_str(), *held);
    return false;
  }
  g_log = open_file_checked(g_name.c_str(), "w");
  if (!g_log) return false;
  hold_output(kRole, g_name);
  Date d = today();
  if (at_start) {
    log_printf("VARNEX2 output file   %d/%d/%d\n\n\r", d.month, d.day, d.year);
  } else {
    log_printf("VARNEX output file   %d/%d/%d\n\n\r", d.month, d.day, d.year);
  }
  return true;
}

}  // namespace

const std::string& results_file_name() { return g_name; }
void set_results_file_name(const std::string& name) { g_name = name; }

bool open_results_log() { return open_with_header(true); }

void log_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog_printf(format, args);
  va_end(args);
}

void vlog_printf(const char* format, va_list args) {
  if (!g_log) return;
  if (std::vfprintf(g_log.get(), format, args) < 0) g_write_failed = true;
  // Straight to the file: a process that is killed loses nothing already shown.
  if (g_flush_each_write) flush_results_log();
}

void set_log_flush_each_write(bool on) { g_flush_each_write = on; }

void flush_results_log() {
  if (g_log && std::fflush(g_log.get()) != 0) g_write_failed = true;
}

std::FILE* results_log_stream() { return g_log.get(); }
bool results_log_open() { return g_log != nullptr; }

void log_data_set(int index) {
  const DataSet& set = TheWorkspace().sets[index];
  log_printf("\n\nData set %c: %24s  N=%3d\n\r", set_letter(index), set.set_name,
             set.value_count);
  for (int i = 0; i < set.value_count; ++i) {
    log_printf("%14.3f ", set.set_values[i]);
    if ((i + 1) % 5 == 0) log_printf("\n\r");
  }
  log_printf("\n\n\r");
}

bool print_results_log() {
  bool printed = false;
  if (g_log && std::fclose(g_log.release()) != 0) g_write_failed = true;
  FilePtr in = open_file_checked(g_name.c_str(), "r");
  if (in) {
    if (ui::OpenPrinter()) {
      for (int ch; (ch = std::fgetc(in.get())) != EOF;) ui::PrinterPutChar(ch);
      ui::PrinterPutChar('\f');
      printed = ui::ClosePrinter();
      if (!printed) refuse("\n%c The print spooler reported a failure.\n\r", ui::kBell);
    } else {
      refuse("\n%c No print spooler (lp or lpr) found.\n\r", ui::kBell);
    }
    in.reset();
  }
  // Later results go after what is there, whatever happened above.
  g_log = open_file_checked(g_name.c_str(), "a");
  if (!g_log) release_output(kRole);
  return printed && g_log != nullptr;
}

bool start_results_log(const std::string& name) {
  if (g_log && std::fclose(g_log.release()) != 0) g_write_failed = true;
  std::string old_name = g_name;
  bool old_failed = g_write_failed;
  g_name = name;
  if (!open_with_header(false)) {
    // Nothing is lost: results go on into the earlier file, whose failures still count.
    g_name = old_name;
    g_write_failed = old_failed;
    g_log = open_file_checked(g_name.c_str(), "a");
    if (g_log) hold_output(kRole, g_name);
    return false;
  }
  return true;
}

bool close_results_log() {
  release_output(kRole);
  if (!g_log) return false;
  bool ok = !g_write_failed && std::fflush(g_log.get()) == 0 && !std::ferror(g_log.get());
  if (std::fclose(g_log.release()) != 0) ok = false;
  return ok;
}

void set_log_date_for_testing(int month, int day, int year) {
  g_test_month = month;
  g_test_day = day;
  g_test_year = year;
}

void reset_results_log() {
  g_flush_each_write = true;
  g_log.reset();
  release_output(kRole);
  g_name = kDefaultResultsFile;
  g_write_failed = false;
  g_test_month = g_test_day = g_test_year = 0;
}

}  // namespace workspace
