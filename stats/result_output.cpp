/*
 * Sends one printf-style result line to the log or the active window: the variadic methods gather
 * their arguments into a va_list and hand it to write, which picks the format and destination.
 */
#include "stats/result_output.h"

#include "ui/kit.h"
#include "workspace/results_log.h"

namespace stats {

void ResultOutput::write(const char* log_format, const char* screen_format,
                         va_list args) const {
  // Just one branch consumes args, so the list needs no va_copy.
  if (on_screen()) {
    ui::VPrintFormatted(screen_format, args);
  } else {
    workspace::vlog_printf(log_format, args);
  }
}

void ResultOutput::print(const char* log_format, const char* screen_format, ...) const {
  va_list args;
  va_start(args, screen_format);
  write(log_format, screen_format, args);
  va_end(args);
}

void ResultOutput::same(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  write(format, format, args);
  va_end(args);
}

void ResultOutput::indented(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  // The blank goes out before the text, so a format that opens with a line end leaves it on the
  // old row.
  if (on_screen()) ui::PutChar(' ');
  write(format, format, args);
  va_end(args);
}

}  // namespace stats
