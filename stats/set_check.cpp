/*
 * Stops at the first index outside 0 to set_count - 1 and words a message for it; words stays
 * untouched otherwise.
 */
#include "stats/set_check.h"

namespace stats {

bool inactive_sets(const workspace::Workspace& ws, std::initializer_list<int> sets,
                   std::string& words) {
  for (int set : sets) {
    if (set >= 0 && set < ws.set_count) continue;
    words = "Set ";
    // An index below 0 or from kMaxSets up shows as '?'.
    words += set >= 0 && set < workspace::kMaxSets ? workspace::set_letter(set) : '?';
    words += " is not active.\n";
    return true;
  }
  return false;
}

}  // namespace stats
