// Where the program's own data files (the critical-value table, the help file) are found.
#pragma once

#include <string>

namespace workspace {

// The bare name when a file of that name is in the current directory, else the path in
// the installed data directory (which may not exist either; opening then fails).
std::string find_data_file(const std::string& bare_name);

}  // namespace workspace
