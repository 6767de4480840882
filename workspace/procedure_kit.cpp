#include "workspace/procedure_kit.h"

#include <cstdarg>
#include <exception>

#include "ui/kit.h"
#include "workspace/shared_ops.h"

namespace workspace {

ProcedureWindow::ProcedureWindow(int top, int left, int bottom, int right, const char* title,
                                 ui::Attr window_attr)
    : exceptions_at_open_(std::uncaught_exceptions()) {
  ui::OpenWindow(top, left, bottom, right, ui::kBorderDouble, 0x0F, window_attr);
  shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle(title, ui::kTitleCentre, 0x0F);
}

ProcedureWindow::~ProcedureWindow() {
  if (std::uncaught_exceptions() == exceptions_at_open_) ui::CloseWindow();
}

void refuse(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ui::VPrintFormatted(format, args);
  va_end(args);
  wait_for_key();
}

}  // namespace workspace
