// The start-up banner's title: VARNEX in block letters that fade from top to bottom.
#pragma once

#include <string>
#include <vector>

namespace app {

// The seven rows, each starting with three spaces and without the line end; the first
// is 72 characters wide, the others 67.
std::vector<std::string> banner_title_rows();

}  // namespace app
