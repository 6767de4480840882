// The set chooser: the "[ Available Data Sets ]" menu.
#pragma once

namespace workspace {

// Shows the chooser over the active sets (at least one must be active) and returns the
// 0-based index of the chosen set, or -2 when the user pressed Esc.
int choose_set();

}  // namespace workspace
