/*
 * Parses the two fixture files into maps for lookup by name. The directory is joined to the file
 * name as it stands, so it must end in a separator. A file that cannot be opened gives an empty
 * map, not an error.
 */
#include "tests/support/r_figures.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::map<std::string, Values> ReadRData(const std::string& directory) {
  std::map<std::string, Values> data;
  std::ifstream in(directory + "data.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    for (double v; words >> v;) data[name].push_back(v);
  }
  return data;
}

std::map<std::string, Figures> ReadRExpected(const std::string& directory) {
  std::map<std::string, Figures> expected;
  std::ifstream in(directory + "expected.csv");
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    // The first two commas split the line: "x,sd,NA" becomes expected["x"]["sd"] without a value.
    const std::size_t a = line.find(','), b = line.find(',', a + 1);
    const std::string value = line.substr(b + 1);
    expected[line.substr(0, a)][line.substr(a + 1, b - a - 1)] =
        value == "NA" ? std::nullopt : std::optional<double>(std::stod(value));
  }
  return expected;
}

}  // namespace testsupport
