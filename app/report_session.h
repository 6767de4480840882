// The report page of a session (--report FILE): the page is written at start, the sink of
// the reporting steps is set to add each result to it, and at the end what went wrong,
// if anything, is said. The interactive program and --batch call the same two functions.
#pragma once

#include <string>

namespace app {

// Writes the page without results and sets the sink. False, with the reason in *error,
// when the file cannot be written (nothing is set then).
bool start_report(const std::string& file, std::string* error);

// Removes the sink. Returns what went wrong with the latest rewrite of the page ("" when
// it holds every result, or when no report was started).
std::string finish_report();

// The page's size in bytes after its latest write (0 without a report).
std::size_t report_page_size();

}  // namespace app
