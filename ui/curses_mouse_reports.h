// Mouse reports in the form the terminal's description does not declare (X10 under one
// that declares SGR, the reverse, or either under one that declares none): curses would
// pass them on as typed text. Their introducers become keys of our own, where the
// description leaves them free, and the rest of the report is read here.
#pragma once

#include <optional>

#include "ui/terminal.h"

namespace ui {

// Binds ESC [ M (X10) and ESC [ < (SGR) to key codes of our own where curses has no
// binding for them. Call once curses is set up.
void DefineMouseReportKeys();
// True for those key codes.
bool IsMouseReportKey(int code);
// Reads the rest of the report that the key code introduced and decodes it; none for a
// report that gives no event (see ReadX10MouseReport in terminal_keys.h).
std::optional<InputEvent> ReadMouseReport(int code);

}  // namespace ui
