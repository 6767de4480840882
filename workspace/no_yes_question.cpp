/*
 * Asks a yes-or-no question with a two-item bar menu and reduces the answer to a bool.
 */
#include "workspace/no_yes_question.h"

#include "ui/kit.h"
#include "workspace/palette.h"

namespace workspace {

bool ask_no_yes(int row, const char* question, int column, int help) {
  ui::PlaceCursor(row, 1);
  ui::HideCursor();
  ui::PutText(question);
  ui::BeginMenu();
  ui::AddMenuItem(row, column, "N", 'N', 1, help);
  ui::AddMenuItem(row, column + 2, "Y", 'Y', 2, help);
  ui::EndMenu(1, ui::kMenuAcross, palette::kWindow, palette::kWindow, palette::kUnavailable,
              palette::kBar);
  int tag = ui::RunMenu();
  ui::ShowCursor();
  // Comparing with the tag of Y makes every other result, Esc included, a no.
  return tag == 2;
}

}  // namespace workspace
