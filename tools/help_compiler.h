// The help file compiler: turns the readable help source (data/help.txt) into the
// binary help file VARNEX2.HLP that the help viewer reads.
//
// The help file's layout is in ui/help_file_layout.h.
//
// Source format, one directive or text line per line (LF or CR LF line ends):
//   @category NUMBER NAME   starts a category (NUMBER 1..32767, NAME 1..29 characters)
//   @page                   ends a page of the current category
//   @# ...                  a comment, ignored
//   @@...                   a text line that begins with one '@'
// Every other line is a text line of the current category. Blank lines at the end of a
// page are dropped, so categories can be separated by blank lines. In text, ^Name^ is a
// cross-reference to the category called Name (any case) and ^^ shows one caret.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/help_file_layout.h"

namespace tools {

struct HelpCategory {
  int number = 0;
  std::string name;
  // The text as stored, without line ends; "*P" lines separate the pages.
  std::vector<std::string> lines;
};

// Lays out a help file from categories, in their order: index line, records, end record,
// then each category's lines with CR LF and a closing "*E" line. Checks nothing, so that
// tests can also build files the compiler would refuse.
std::string LayOutHelpFile(const std::vector<HelpCategory>& categories);

struct HelpProblem {
  int line = 0;  // 1-based line of the source
  std::string message;
};

// Reads and checks a help source. Returns true and the help file bytes, or false and
// every problem found (page or line too long, too many cross-references on a page, a
// cross-reference to no category, duplicate numbers or names, bad names, bad directives).
bool CompileHelpSource(const std::string& source, std::string& help_file,
                       std::vector<HelpProblem>& problems);

// "SOURCE:LINE: message", as compilers report.
std::string FormatHelpProblem(const std::string& source_name, const HelpProblem& problem);

}  // namespace tools
