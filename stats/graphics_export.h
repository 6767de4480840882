// The export of a regression's X,Y pairs as an ASCII file for the charting program Harvard
// Graphics: a title line, the correlation, the fitted end points when the correlation is
// significant, and the pairs, with CR LF line ends on every platform.
#pragma once

#include <cstdio>

#include "stats/regression_fit.h"

namespace stats {

// Asks in the open regression window whether to save, then for a file name, and writes the
// file through workspace::replace_file: a file that cannot be created or written is
// reported with the bell and a key wait, and any earlier file of that name is kept.
// Leaves the window open; the caller closes it.
void export_for_graphics(const RegressionFit& fit);

// Writes the export of fit to out (CR LF line ends whatever the stream's mode). Returns false when a write
// failed.
bool write_graphics_file(std::FILE* out, const RegressionFit& fit);

}  // namespace stats
