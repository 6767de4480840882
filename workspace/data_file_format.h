// The data-file format, with no screen and no results log: the set count "%d\n", then per
// active set its 24-character name "%s\n", N "%d\n" and N values "%f\n".
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "workspace/workspace.h"

namespace workspace {

// The longest value word the reader takes: enough for any finite double written with
// "%f" (309 digits, sign, point and six decimals), so every file the program writes reads
// back.
constexpr int kMaxValueWord = 320;

// Reads a data file from in into ws: set_count, then for each set its name (a shorter name
// line is padded with spaces; control bytes, below 32 and 127, become blanks), N and the
// first N values; everything else in ws is left
// as it was. LF and CR LF line ends are both taken, and values may stand several to a
// line. Text after the last set is not read.
// Returns what is wrong when the file is not a whole data file (a count outside 0..26, an
// N outside 0..200, a value that is not a finite number or is too long, a name longer than
// 24 characters, a file that ends early, a read error), for example
// "set C: N is outside 0 to 200"; ws is then partly filled and must be thrown away.
// Returns nothing when the file was whole.
std::optional<std::string> parse_data_file(std::FILE* in, Workspace& ws);

// Writes the active sets of ws to out in the data-file format and flushes it. Returns
// false when any write or the flush failed (the stream is not closed).
bool format_data_file(std::FILE* out, const Workspace& ws);

}  // namespace workspace
