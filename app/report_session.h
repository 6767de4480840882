// The report page of a session (--report FILE): the page is written at start, the sink of
// the reporting steps is set to add each result to it, and at the end a failed rewrite is
// said. The interactive program and --batch call the same two functions.
#pragma once

#include <cstddef>
#include <string>

namespace app {

// Writes the page without results and sets the sink; nothing for file "". False when the
// file cannot be written, after a line on standard error that says why (nothing is set).
bool open_report_page(const std::string& file);

// Removes the sink; when the latest rewrite of the page failed, says so on standard error
// (the page keeps its last whole state).
void close_report_page(const std::string& file);

// The page's size in bytes after its latest write (0 without a report).
std::size_t report_page_size();

}  // namespace app
