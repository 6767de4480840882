/*
 * Keeps one report page for the whole process and feeds it through the workspace's report sink
 * from a successful start until the close. The started flag lets closing and asking for the size
 * work in a session without a report.
 */
#include "app/report_session.h"

#include <cstdio>

#include "report/report_page.h"
#include "workspace/report_sink.h"

namespace app {
namespace {

report::ReportFile& the_page() {
  static report::ReportFile page;
  return page;
}

bool g_started = false;

}  // namespace

bool open_report_page(const std::string& file) {
  if (file.empty()) return true;
  std::string error;
  if (!the_page().start(file, &error)) {
    std::fprintf(stderr, "varnex: cannot write the report page %s: %s\n", file.c_str(),
                 error.c_str());
    return false;
  }
  // Set only after start succeeded, so a failed start leaves the size at 0 and the close silent.
  g_started = true;
  workspace::set_report_sink([](const workspace::ReportRecord& r) { the_page().add(r); });
  return true;
}

void close_report_page(const std::string& file) {
  workspace::set_report_sink({});
  if (!g_started) return;
  g_started = false;
  if (!the_page().failure().empty()) {
    std::fprintf(stderr, "varnex: the report page %s could not be written completely: %s\n",
                 file.c_str(), the_page().failure().c_str());
  }
}

std::size_t report_page_size() { return g_started ? the_page().page_size() : 0; }

}  // namespace app
