/*
 * Keeps one process-wide callback that set_report_sink replaces and send_to_report calls directly,
 * or skips while it is empty.
 */
#include "workspace/report_sink.h"

#include <utility>

namespace workspace {
namespace {

ReportSink& the_sink() {
  static ReportSink sink;
  return sink;
}

}  // namespace

void set_report_sink(ReportSink sink) { the_sink() = std::move(sink); }

bool report_wanted() { return static_cast<bool>(the_sink()); }

void send_to_report(const ReportRecord& record) {
  if (the_sink()) the_sink()(record);
}

}  // namespace workspace
