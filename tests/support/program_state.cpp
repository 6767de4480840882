/*
 * Puts process-wide state back to its start-up values, so that one test does not see what another
 * left behind. The video comes first and relies on a terminal set by the caller; the report sink
 * is replaced by an empty one.
 */
#include "tests/support/program_state.h"

#include "app/main_menu.h"
#include "editor/data_set_editor.h"
#include "ui/kit.h"
#include "workspace/data_path.h"
#include "workspace/report_sink.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"
#include "workspace/same_file.h"
#include "workspace/workspace.h"

namespace testsupport {

void ResetProgramState() {
  ui::InitVideo();
  ui::ResetHelp();
  ui::SetHelpFileLocator({workspace::find_data_file, workspace::data_file_places});
  ui::SetPrinterCommand("");
  workspace::reset_workspace();
  workspace::reset_results_log();
  workspace::reset_results_csv();
  workspace::reset_held_outputs();
  workspace::set_report_sink({});
  app::set_last_menu_choice(1);
  editor::reset_editor_state();
}

}  // namespace testsupport
