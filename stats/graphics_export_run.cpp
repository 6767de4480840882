#include "stats/graphics_export_run.h"

#include <cerrno>
#include <cstdarg>
#include <optional>

#include "workspace/data_files.h"
#include "workspace/procedure_kit.h"

namespace stats {
namespace {

constexpr int kTab = 9;

// Formats like printf and writes the text with every "\n" as CR LF, the line end the
// charting program reads whatever platform writes the file. Clears ok when a write fails.
__attribute__((format(printf, 3, 4))) void put_dos(std::FILE* out, bool& ok,
                                                   const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  std::string dos;
  for (char c : text) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  if (std::fwrite(dos.data(), 1, dos.size(), out) != dos.size()) ok = false;
}

}  // namespace

bool write_graphics_file(std::FILE* out, const workspace::Workspace& ws, const RegressionFit& fit) {
  const workspace::DataSet& xs = ws.sets[fit.x_set];
  const workspace::DataSet& ys = ws.sets[fit.y_set];
  const int n = fit.n;
  bool ok = true;
  put_dos(out, ok, "%s vs. %s\n", xs.set_name, ys.set_name);
  if (!fit.r_defined()) {
    put_dos(out, ok, "r undefined, N=%d\n", n);
  } else {
    put_dos(out, ok, "r=%5.3f, N=%d", fit.r, n);
    if (!fit.p_available) {
      put_dos(out, ok, ", P unavailable\n");
    } else if (fit.p != 0.0f) {
      put_dos(out, ok, ", P<%5.3f\n", fit.p);
    } else {
      put_dos(out, ok, ", N.S.\n");
    }
  }
  put_dos(out, ok, "\n");

  // The fitted line's end points, only for a correlation that reached a level.
  if (fit.r_defined() && fit.p_available && fit.p != 0.0f && n > 0) {
    int lo = 0, hi = 0;  // among equal extremes the first pair wins
    for (int i = 1; i < n; ++i) {
      if (xs.set_values[i] < xs.set_values[lo]) lo = i;
      if (xs.set_values[i] > xs.set_values[hi]) hi = i;
    }
    for (int i : {lo, hi}) {
      double x = xs.set_values[i];
      put_dos(out, ok, "%f%c%c%f%c%c%f\n", x, kTab, kTab, ys.set_values[i], kTab, kTab,
              fit.a + fit.b * x);
    }
  }
  for (int i = 0; i < n; ++i) {
    put_dos(out, ok, "%f%c%c%f\n", xs.set_values[i], kTab, kTab, ys.set_values[i]);
  }
  return ok && std::ferror(out) == 0;
}

bool write_graphics_file(std::FILE* out, const RegressionFit& fit) {
  return write_graphics_file(out, workspace::TheWorkspace(), fit);
}

RunOutcome<GraphicsExportRun> run_graphics_export(const workspace::Workspace& ws,
                                                  const RegressionFit& fit,
                                                  const GraphicsExportChoices& choices) {
  RunOutcome<GraphicsExportRun> outcome;
  workspace::RefusalCapture capture;
  // Through a temporary file, so that a failed export keeps any earlier file of that name;
  // the line ends are written as CR LF by put_dos.
  const bool written = workspace::replace_file(
      choices.file_name, [&ws, &fit](std::FILE* out) -> std::optional<std::string> {
        errno = 0;
        if (write_graphics_file(out, ws, fit)) return std::nullopt;
        return workspace::write_error_text(errno);
      });
  for (const std::string& words : capture.take()) outcome.refusal += words;
  if (written) outcome.result = GraphicsExportRun{choices.file_name};
  return outcome;
}

}  // namespace stats
