#include "app/report_session.h"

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

bool start_report(const std::string& file, std::string* error) {
  if (!the_page().start(file, error)) return false;
  g_started = true;
  workspace::set_report_sink([](const workspace::ReportRecord& r) { the_page().add(r); });
  return true;
}

std::string finish_report() {
  workspace::set_report_sink({});
  if (!g_started) return "";
  g_started = false;
  return the_page().failure();
}

std::size_t report_page_size() { return g_started ? the_page().page_size() : 0; }

}  // namespace app
