// The workspace: 26 lettered data sets held in memory for the whole run.
#pragma once

#include <cstdint>

namespace workspace {

constexpr int kMaxSets = 26;
constexpr int kMaxValues = 200;
constexpr int kNameLength = 24;

struct DataSet {
  char set_name[kNameLength + 1] = {};  // the program's names are 24 characters, padded
  std::int16_t value_count = 0;         // N: the first N values are the data
  double set_values[kMaxValues] = {};   // all 200 are kept; beyond N they are left-overs
};

struct Workspace {
  DataSet sets[kMaxSets];
  std::int16_t set_count = 0;  // the active sets are always the first set_count slots
};

// The program's one workspace.
Workspace& TheWorkspace();
// The letter of set i ('A' + i).
inline char set_letter(int index) { return static_cast<char>('A' + index); }
// Sets every count to 0 and every value to 0.0 (names are left alone).
void clear_values(Workspace& ws);
// The start-up state: no active set, counts 0, values 0.0, names empty (tests use it too).
void reset_workspace();

}  // namespace workspace
