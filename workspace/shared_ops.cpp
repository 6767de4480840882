/*
 * Gathers the key wait, window shadow and checked file opening, where a failed open ends in
 * report_cannot_open and a null FilePtr.
 */
#include "workspace/shared_ops.h"

#include <cerrno>
#include <cstring>

#include "ui/kit.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/safe_file.h"

namespace workspace {

void wait_for_key() {
  ui::PrintFormatted(" Press any key to continue:");
  ui::WaitForKeyOrButton();
  ui::ClearKeyQueue();
  // Every key, and the mouse moves that a menu would take for arrows.
  ui::DiscardKeyboard();
  ui::ClearMouseButtons();
}

void shadow_window() {
  ui::AddShadow(ui::IsMonochrome() ? palette::kMonochromeShadow : palette::kShadow);
}

void report_cannot_open(const char* name, const std::string& reason) {
  refuse("\n%c Cannot open file %s!\n\r %s.\n\r", ui::kBell, name, reason.c_str());
}

FilePtr open_file_checked(const char* name, const char* mode) {
  std::string reason;
  FilePtr file;
  // Only the first letter counts, so "wb" takes this branch while "r+" goes to plain fopen.
  if (mode[0] == 'w' || mode[0] == 'a') {
    file.reset(open_output_file(name, mode[0] == 'a', &reason));
  } else {
    file.reset(std::fopen(name, mode));
    // errno is read straight after fopen, before another call can change it.
    if (!file) reason = std::strerror(errno);
  }
  if (!file) report_cannot_open(name, reason);
  return file;
}

}  // namespace workspace
