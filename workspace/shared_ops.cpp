#include "workspace/shared_ops.h"

#include "ui/kit.h"
#include "workspace/procedure_kit.h"

namespace workspace {

void wait_for_key() {
  ui::PrintFormatted(" Press any key to continue:");
  ui::WaitForKeyOrButton();
  ui::ClearKeyQueue();
  // Every key, and the mouse moves that a menu would take for arrows.
  ui::DiscardKeyboard();
  ui::ClearMouseButtons();
}

void shadow_window() { ui::AddShadow(ui::IsMonochrome() ? 0x70 : 0x08); }

void report_cannot_open(const char* name) {
  refuse("\n%c Cannot open file %s!\n\r", ui::kBell, name);
}

FilePtr open_file_checked(const char* name, const char* mode) {
  FilePtr file(std::fopen(name, mode));
  if (!file) report_cannot_open(name);
  return file;
}

}  // namespace workspace
