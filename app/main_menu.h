// The main menu loop.
#pragma once

namespace app {

// Runs the main menu until X; the background window must be open.
void run_main_menu();
// The tag of the item chosen last (1 at start, 27 after Esc).
int last_menu_choice();
void set_last_menu_choice(int tag);

}  // namespace app
