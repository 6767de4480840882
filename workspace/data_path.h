// Where the program's own data files (the critical-value table, the help file) are found.
#pragma once

#include <string>

namespace workspace {

// The bare name when a file of that name is in the current directory, else the path in
// the installed data directory (which may not exist either; opening then fails).
std::string find_data_file(const std::string& bare_name);

// True when find_data_file's path names an existing file.
bool data_file_exists(const std::string& bare_name);

// Every place bare_name is looked for, for a message when it is in none of them:
// "./varnex2.dat and /usr/local/share/varnex/varnex2.dat".
std::string data_file_places(const std::string& bare_name);

}  // namespace workspace
