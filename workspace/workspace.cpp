/*
 * Keeps the single workspace, built on the first call to TheWorkspace, and clears its values or
 * all of it.
 */
#include "workspace/workspace.h"

namespace workspace {

Workspace& TheWorkspace() {
  static Workspace ws;
  return ws;
}

void clear_values(Workspace& ws) {
  for (DataSet& set : ws.sets) {
    set.value_count = 0;
    for (double& v : set.set_values) v = 0.0;
  }
}

void reset_workspace() { TheWorkspace() = Workspace{}; }

}  // namespace workspace
