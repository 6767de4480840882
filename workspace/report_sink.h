// Where the reporting steps send each result for the report page (--report). The program
// sets the sink when the option is given; without one nothing is sent, and the steps
// need not even fill a record (report_wanted()).
#pragma once

#include <functional>

#include "workspace/report_record.h"

namespace workspace {

using ReportSink = std::function<void(const ReportRecord&)>;

// Sets the sink (an empty function: none).
void set_report_sink(ReportSink sink);
// True while a sink is set.
bool report_wanted();
// Hands the record to the sink; does nothing without one.
void send_to_report(const ReportRecord& record);

}  // namespace workspace
