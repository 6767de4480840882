// The export of a regression's X,Y pairs as an ASCII file for the charting program Harvard
// Graphics: a title line, the correlation, the fitted end points when the correlation is
// significant, and the pairs, with CR LF line ends on every platform. The export's result
// is its file, so its run writes it; it has no report step of its own.
#pragma once

#include <cstdio>
#include <string>

#include "stats/graphics_export_choices.h"
#include "stats/procedure_outcome.h"
#include "stats/linear_regression_fit.h"
#include "workspace/workspace.h"

namespace stats {

struct GraphicsExportRun {
  std::string file_name;  // the file written
};

// Writes the file through workspace::replace_file, so that a failure keeps any earlier
// file of that name. Refused when the file cannot be created or written, with the words
// the window shows for it.
RunOutcome<GraphicsExportRun> run_graphics_export(const workspace::Workspace& ws,
                                                  const RegressionFit& fit,
                                                  const GraphicsExportChoices& choices);

// Writes the export of fit to out (CR LF line ends whatever the stream's mode). Returns
// false when a write failed.
bool write_graphics_file(std::FILE* out, const workspace::Workspace& ws, const RegressionFit& fit);
// The same for the program's workspace.
bool write_graphics_file(std::FILE* out, const RegressionFit& fit);

}  // namespace stats
