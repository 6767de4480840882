// The check every run makes of the sets its choices name: a script can name a set that is
// not active, where a dialogue offers only active ones.
#pragma once

#include <initializer_list>
#include <string>

#include "workspace/workspace.h"

namespace stats {

// True when one of sets is not active, with "Set X is not active.\n" in words.
bool inactive_sets(const workspace::Workspace& ws, std::initializer_list<int> sets,
                   std::string& words);

}  // namespace stats
