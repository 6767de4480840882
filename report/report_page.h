// The report page of --report: one self-contained HTML file (inline CSS and SVG, no
// script, nothing fetched) with a section for each result in the order computed: a
// heading naming the procedure and its sets, a table of the figures, one sentence in APA
// style and a chart.
#pragma once

#include <string>
#include <vector>

#include "workspace/report_record.h"

namespace report {

// The section of one result; number counts the results from 1 (the chart's ids use it).
std::string result_section(const workspace::ReportRecord& record, int number);

// The whole page around the sections, in order.
std::string page_html(const std::vector<std::string>& sections);

// The page of one session, rewritten whole after every result through the safe writer
// (a temporary file renamed over the old one), so a reload shows the latest result and a
// killed session leaves a whole page.
class ReportFile {
 public:
  // Writes the page without results. False, with the reason in *error, when the file
  // cannot be written.
  bool start(const std::string& name, std::string* error);
  // Adds the result's section and writes the page again. A failure is remembered (and the
  // earlier page stays as it was).
  void add(const workspace::ReportRecord& record);
  // What went wrong with the latest write ("" when it succeeded).
  const std::string& failure() const { return failure_; }
  std::size_t page_size() const { return page_size_; }

 private:
  bool write(std::string* error);
  std::string name_;
  std::vector<std::string> sections_;
  std::string failure_;
  std::size_t page_size_ = 0;
};

}  // namespace report
