/*
 * Builds a menu with one item per active set, numbered from 1 and picked by bar or letter, and
 * turns the item picked into a 0-based index.
 */
#include "workspace/set_chooser.h"

#include <string>

#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace workspace {

constexpr int kOneColumn = 13;

int choose_set() {
  const Workspace& ws = TheWorkspace();
  // Up to 13 sets fit one column in a narrow window; more widen it leftwards to column 2 to make
  // room for the second column.
  int left = ws.set_count <= kOneColumn ? 36 : 2;
  ProcedureWindow window(8, left, 23, 70, "[ Available Data Sets ]", palette::kListWindow);
  ui::BeginMenu();
  ui::HideCursor();
  for (int i = 1; i <= ws.set_count; ++i) {
    char letter = set_letter(i - 1);
    std::string text = std::string(1, letter) + " = " + ws.sets[i - 1].set_name;
    bool first_column = i <= kOneColumn;
    // Set 14 lands on row 1, column 32.
    ui::AddMenuItem(first_column ? i : i - kOneColumn, first_column ? 2 : 32, text.c_str(),
                    letter, i, help::kChoosingASet);
  }
  ui::EndMenu(1, ui::kMenuBoth, palette::kListWindow, palette::kListQuickLetter,
              palette::kListWindow, palette::kListBar);
  int result = ui::RunMenu() - 1;
  ui::ShowCursor();
  return result;
}

}  // namespace workspace
