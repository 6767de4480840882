// libFuzzer target for the help-file reader: the viewer shown over any help file, for any
// category, with any keys. No crash, no read or write out of bounds, and whenever the
// viewer ends it leaves the screen as it found it, with the help key working again and
// the category as it was.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"
#include "ui/help_viewer.h"
#include "ui/kit.h"

namespace {

bool SameScreen(const ui::Screen& a, const ui::Screen& b) {
  for (int r = 0; r < ui::kScreenRows; ++r) {
    for (int c = 0; c < ui::kScreenCols; ++c) {
      if (!(a.cells[r][c] == b.cells[r][c])) return false;
    }
  }
  return a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col &&
         a.cursor_visible == b.cursor_visible;
}

void OpenRoutine() { ui::PutBorderText("[Esc] to return", ui::kEdgeBottom, 2, 0x71); }

}  // namespace

// Input: the category (2 bytes), a key count (1 byte), that many key bytes, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes in(data, size);
  testsupport::ScriptedTerminal& term = fuzzsupport::FreshKit();
  const int category = static_cast<std::int16_t>(in.Word());
  for (int n = in.Byte(); n > 0; --n) fuzzsupport::AddKeyForByte(term, in.Byte());
  // Enough Esc to leave the viewer from any page, list or message.
  for (int i = 0; i < 8; ++i) term.Key(ui::kKeyEsc);
  fuzzsupport::WriteFile("VARNEX2.HLP", in.Rest());

  if (ui::DefineHelp({"varnex2.hlp", ui::kKeyF1, 0x71, 0x71, 0x70, 0x1F, OpenRoutine}) != 0) {
    std::abort();
  }
  term.set_mouse(true);
  ui::InitMouse();
  ui::SetMouseSupport(3);
  ui::OpenWindow({1, 5, 24, 74, ui::kBorderHalfBlock, 0x3F, 0x30});
  ui::PrintFormatted("\n   Under the help window\n");
  ui::MakeHelpCategoryCurrent(category);
  ui::Refresh();
  const ui::Screen before = ui::TheScreen();
  try {
    ui::ShowHelp();
  } catch (const testsupport::ScriptExhausted&) {
    return 0;  // the keys ran out while it still waited: nothing to judge
  }
  ui::Refresh();  // the screen takes the cursor as it is drawn
  if (!SameScreen(before, ui::TheScreen())) std::abort();
  if (!ui::HelpKeyActive() || ui::CurrentHelpCategory() != category) std::abort();
  if (ui::MouseSupport() != 3 || ui::WindowDepth() != 1) std::abort();
  return 0;
}
