// The main menu: the shaded background, the menu window with the set count, and one
// procedure per item.
#include "app/main_menu.h"

#include "app/main_menu_items.h"
#include "app/procedure_commands.h"
#include "app/version.h"
#include "editor/data_set_editor.h"
#include "ui/kit.h"
#include "workspace/file_utilities.h"
#include "workspace/palette.h"
#include "workspace/workspace.h"

namespace app {
namespace {

namespace palette = workspace::palette;

constexpr int kTagEsc = 27;

int g_last_choice = kTagInput;

void input_new_set() { editor::edit_data_set(editor::EditMode::kNew); }
void edit_existing_set() { editor::edit_data_set(editor::EditMode::kOld); }

// The procedure behind each main-menu tag (Exit has none).
struct Procedure {
  int tag;
  void (*run)();
};

constexpr Procedure kProcedures[] = {
    {kTagInput, input_new_set},
    {kTagSummary, summary_statistics_item},
    {kTagTTest, t_test_item},
    {kTagRegression, linear_regression_item},
    {kTagUtilities, workspace::file_utilities},
    {kTagFrequency, frequency_distribution_item},
    {kTagAnova, anova_item},
    {kTagMannWhitney, mann_whitney_item},
    {kTagEdit, edit_existing_set},
};

// Runs the procedure behind a menu tag; Esc and Exit run none.
void run_procedure(int tag) {
  for (const Procedure& procedure : kProcedures) {
    if (procedure.tag == tag) procedure.run();
  }
}

// Drops everything typed ahead: the kit's queue and the keyboard buffer.
void discard_pending_input() {
  ui::ClearKeyQueue();
  ui::DiscardKeyboard();
}

// Draws the background and the menu and runs it once. Returns the chosen tag (27 on Esc).
int show_menu_once() {
  ui::ClearWindow();
  ui::FillRegion(0, 0, ui::WindowRows() - 1, ui::WindowCols() - 1, 0xB2, palette::kBackdrop);
  ui::OpenWindow({1, 5, 24, 74, ui::kBorderHalfBlock, palette::kMainFrame, palette::kMainItem});
  discard_pending_input();
  ui::SetMouseSupport(0);
  ui::InitMouse();
  ui::SetMouseSupport(1);
  ui::ClearMouseButtons();

  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::PrintFormatted("                    VARNEX version %2.1f    ", kVersion);
  ui::PrintFormatted("\n\n\n\r");
  ui::PrintFormatted("              Number of data sets currently active = %d\n\n\r",
                     workspace::TheWorkspace().set_count);
  ui::PlaceCursor(18, 1);
  ui::PrintFormatted("                Enter selection (or [F1] for help):");

  ui::BeginMenu();
  ui::AddMenuRows(kMainMenuItems, kMainMenuItemColumn);
  ui::EndMenu(g_last_choice, ui::kMenuDown, palette::kMainItem, palette::kMainItem,
              palette::kMainItem, palette::kMainBar);
  discard_pending_input();
  ui::ClearMouseButtons();

  int tag = ui::RunMenu();
  if (tag == -1) tag = kTagEsc;
  g_last_choice = tag;
  ui::CloseWindow();
  return tag;
}

}  // namespace

int last_menu_choice() { return g_last_choice; }
void set_last_menu_choice(int tag) { g_last_choice = tag; }

void run_main_menu() {
  for (;;) {
    int tag = show_menu_once();
    if (tag == kTagExit) return;
    run_procedure(tag);
  }
}

}  // namespace app
