// make bench: the report page (--report) rewritten after the 200th result of a session
// whose sets hold 200 values each, for its ratio to a launch of the program.
#pragma once

#include <cstddef>
#include <string>

struct ReportRewrite {
  double median_ms = 0.0;  // the rewrite after the 200th result, median of its runs
  std::size_t page_bytes = 0;
  std::string error;       // not empty: it could not be measured
};

// Runs 200 results of every procedure on sets of 200 values through their reporting
// steps (as the program does with --report), then times the page's rewrite after the
// 200th in folder.
ReportRewrite MeasureReportRewrite(const std::string& folder);
