// The rule that turns a typed name into a data-file name.
#pragma once

#include <string>

namespace workspace {

// Upper-cases the last component of the path, cuts it at its first ".", and appends
// ".VDS": sample.dat gives SAMPLE.VDS, ../data/sample gives ../data/SAMPLE.VDS. The
// directories are left as typed, since this file system tells cases apart.
std::string data_file_name(const std::string& typed);

}  // namespace workspace
