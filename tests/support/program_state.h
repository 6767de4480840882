// The program's state as at start-up, for tests and fuzz targets that run it in one process:
// the kit (screen, windows, keys, help), the workspace, the results log, the editor's auto
// mode and the main menu's last choice.
#pragma once

namespace testsupport {

// Resets all of it; the terminal must already be set (ui::SetTerminal). The help file is
// looked for where the program looks for it, and printing goes nowhere.
void ResetProgramState();

}  // namespace testsupport
