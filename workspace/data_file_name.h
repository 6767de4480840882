// The rule that turns a typed name into a data-file name.
#pragma once

#include <string>
#include <vector>

namespace workspace {

// Upper-cases the last component of the path, cuts it at its first ".", and appends
// ".VDS": sample.dat gives SAMPLE.VDS, ../data/sample gives ../data/SAMPLE.VDS. The
// directories are left as typed, since this file system tells cases apart.
std::string data_file_name(const std::string& typed);

// Whether the rule would give a name with nothing before ".VDS" ("", ".", "dir/",
// ".hidden"): such a name names no data file and is refused where it is typed.
bool names_no_data_file(const std::string& typed);

// The entries of path's folder (as typed; the current one when it names none) whose name
// equals path's last component regardless of case, as paths in that folder, sorted: for
// LOWER.VDS it finds lower.vds and Lower.Vds. Files from other systems are often named in
// lower case, which the name rule cannot reach. Empty when the folder cannot be read.
std::vector<std::string> case_insensitive_matches(const std::string& path);

}  // namespace workspace
