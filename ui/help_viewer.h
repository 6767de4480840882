// The help viewer: shows the current help category from the help file, page by page,
// with cross-references. The help key's handler calls it inside any kit key wait.
#pragma once

namespace ui {

// Shows the current help category (or the reason it cannot) in the help window and
// returns when the user leaves with Esc; the screen and the category are as before.
void ShowHelp();

}  // namespace ui
