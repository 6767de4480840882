// The N/Y question: a line of text with a two-item bar menu "N" and "Y" beside it.
#pragma once

namespace workspace {

// Writes question at (row, 1) of the active window with the cursor hidden, puts the
// across menu "N" at column and "Y" two columns further on the same row, with the bar on
// N, and runs it; help is the help category of both items. The cursor is shown again
// afterwards. True only when Y is chosen (N and Esc give false).
bool ask_no_yes(int row, const char* question, int column, int help);

}  // namespace workspace
