#include "workspace/no_yes_question.h"

#include "ui/kit.h"

namespace workspace {

bool ask_no_yes(int row, const char* question, int column, int help) {
  ui::PlaceCursor(row, 1);
  ui::HideCursor();
  ui::PutText(question);
  ui::BeginMenu();
  ui::AddMenuItem(row, column, "N", 'N', 1, help);
  ui::AddMenuItem(row, column + 2, "Y", 'Y', 2, help);
  ui::EndMenu(1, ui::kMenuAcross, 0x2F, 0x2F, 0x27, 0x70);
  int tag = ui::RunMenu();
  ui::ShowCursor();
  return tag == 2;
}

}  // namespace workspace
