// The frequency distribution's chart: a bar for each bin between its limits, exactly the
// counts the session counted, and the counts below and above the limits in words.
#pragma once

#include <string>

#include "report/chart_frame.h"
#include "workspace/report_record.h"

namespace report {

// set: the set counted (for the axis label); bins: its limits and counts. The chart says
// why it cannot be drawn when the limits are not finite or do not increase.
Chart histogram_chart(const std::string& id, const std::string& title,
                      const workspace::ReportSet& set, const workspace::ReportBins& bins);

}  // namespace report
