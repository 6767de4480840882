// One field of a CSV or TSV line as RFC 4180 writes it, shared by the results file and the
// tables of varnex-data.
#pragma once

#include <string>

namespace workspace {

// text as it is when it holds none of quote_if (nor a quote or a line break), else in
// double quotes with its quotes doubled.
std::string csv_field(const std::string& text, const char* quote_if = ",");

}  // namespace workspace
