/*
 * Opens and closes procedure windows by scope and routes refusals either to the screen or to a
 * capture object. The live captures form a chain through outer_, with g_capture at the innermost.
 * refuse() looks there first and waits for a key only when no capture is live.
 */
#include "workspace/procedure_kit.h"

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <utility>

#include "ui/kit.h"
#include "workspace/palette.h"
#include "workspace/shared_ops.h"

namespace workspace {

ProcedureWindow::ProcedureWindow(int top, int left, int bottom, int right, const char* title,
                                 ui::Attr window_attr)
    : exceptions_at_open_(std::uncaught_exceptions()) {
  ui::OpenWindow({top, left, bottom, right, ui::kBorderDouble, palette::kFrame, window_attr});
  shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle(title, ui::kTitleCentre, palette::kFrame);
}

ProcedureWindow::~ProcedureWindow() {
  // Comparing counts, rather than asking whether any exception is in flight, lets a window opened
  // and closed during another unwinding still close normally.
  if (std::uncaught_exceptions() == exceptions_at_open_) ui::CloseWindow();
}

namespace {
RefusalCapture* g_capture = nullptr;
}  // namespace

RefusalCapture::RefusalCapture() : outer_(g_capture) { g_capture = this; }
// Restoring the outer capture is right only when captures end in reverse order of creation, as
// scoped objects do.
RefusalCapture::~RefusalCapture() { g_capture = outer_; }

std::vector<std::string> RefusalCapture::take() { return std::exchange(words_, {}); }

void refuse(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (g_capture) {
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string words(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The size includes the terminating null, which lands on the null the string already keeps
    // after its last character.
    if (length > 0) std::vsnprintf(words.data(), words.size() + 1, format, again);
    va_end(again);
    g_capture->add(std::move(words));
  } else {
    ui::VPrintFormatted(format, args);
    wait_for_key();
  }
  va_end(args);
}

void show_refusal(const std::string& words) {
  // Through the same formatted output as refuse(), so a long text is cut where it was.
  ui::PrintFormatted("%s", words.c_str());
  wait_for_key();
}

}  // namespace workspace
