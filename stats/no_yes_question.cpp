/*
 * Asks a two-way question through a bar menu and turns the chosen tag into a bool, so Esc counts
 * as no.
 */
#include "stats/no_yes_question.h"

#include "ui/kit.h"

namespace stats {

bool ask_no_yes(const char* question, int help) {
  ui::PlaceCursor(17, 1);
  ui::HideCursor();
  ui::PutText(question);
  ui::BeginMenu();
  ui::AddMenuItem(17, 50, "N", 'N', 1, help);
  ui::AddMenuItem(17, 52, "Y", 'Y', 2, help);
  ui::EndMenu(1, ui::kMenuAcross, 0x2F, 0x2F, 0x27, 0x70);
  int tag = ui::RunMenu();
  ui::ShowCursor();
  return tag == 2;
}

}  // namespace stats
