#include "workspace/procedure_kit.h"

#include <cstdarg>

#include "ui/kit.h"
#include "workspace/shared_ops.h"

namespace workspace {

ProcedureWindow::ProcedureWindow(int top, int left, int bottom, int right, const char* title,
                                 ui::Attr window_attr) {
  ui::OpenWindow(top, left, bottom, right, ui::kBorderDouble, 0x0F, window_attr);
  shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle(title, ui::kTitleCentre, 0x0F);
}

ProcedureWindow::~ProcedureWindow() { ui::CloseWindow(); }

void refuse(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ui::VPrintFormatted(format, args);
  va_end(args);
  wait_for_key();
}

}  // namespace workspace
