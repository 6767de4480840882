// Reading the checked-in fixtures of the tests of figures against R: the data sets
// (data.txt: a name and its values a line) and R's figures (expected.csv: case, figure,
// value, NA for a figure R leaves undefined).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using Values = std::vector<double>;
using Figures = std::map<std::string, std::optional<double>>;

// set name -> its values, from directory + "data.txt".
std::map<std::string, Values> ReadRData(const std::string& directory);

// case -> figure -> R's value (empty for NA), from directory + "expected.csv".
std::map<std::string, Figures> ReadRExpected(const std::string& directory);

}  // namespace testsupport
