// The N/Y question that the regression window asks on its row 17 before prediction and
// before the export.
#pragma once

namespace stats {

// Writes question at row 17, column 1 of the active window with the cursor hidden, puts
// the bar menu "N" (column 50) and "Y" (column 52) beside it with the bar on N, and runs
// it. help is the help category of both items. True only when Y is chosen (N and Esc
// give false).
bool ask_no_yes(const char* question, int help);

}  // namespace stats
