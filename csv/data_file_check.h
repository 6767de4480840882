// Reading a data file for varnex-data, with the line of a fault and a hint about it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "workspace/workspace.h"

namespace csv {

struct DataFileFault {
  int line = 0;      // the line the reader stopped on, from 1
  std::string what;  // the reader's words, with the word at fault where it helps
  std::string hint;  // empty when there is nothing to add
};

struct CheckedDataFile {
  std::unique_ptr<workspace::Workspace> sets;  // when the file is whole
  std::optional<DataFileFault> fault;          // otherwise
  int trailing_line = 0;  // the line where text after the last set starts, 0 when none
};

// Reads bytes with the program's own checking reader (parse_data_file).
CheckedDataFile check_data_file(const std::string& bytes);

}  // namespace csv
