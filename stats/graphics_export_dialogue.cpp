/*
 * Asks whether to save a regression's pairs, reads a file name and hands both to the export run.
 * Control leaves early on a no or a refusal, and the completion callback is reached only after the
 * run succeeds.
 */
#include "stats/graphics_export_dialogue.h"

#include "stats/graphics_export_run.h"
#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/no_yes_question.h"
#include "workspace/procedure_kit.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr int kNameSize = 80;  // 79 characters and the terminator

}  // namespace

void graphics_export_dialogue(const RegressionFit& fit,
                              const Completed<GraphicsExportChoices>& completed) {
  if (!workspace::ask_no_yes(17, " Save data in ASCII format for Harvard Graphics?", 50,
                             workspace::help::kGraphicsExport)) {
    return;
  }
  ui::PrintFormatted("\n Enter file name: ");
  char name[kNameSize];
  ui::ReadLine(name, sizeof name);
  const GraphicsExportChoices choices{name};
  const RunOutcome<GraphicsExportRun> outcome =
      run_graphics_export(workspace::TheWorkspace(), fit, choices);
  // The refusal is shown here and the name is not asked for again; completed stays uncalled, so
  // its receiver hears only of successful exports.
  if (!outcome) {
    workspace::show_refusal(outcome.refusal);
    return;
  }
  if (completed) completed(choices);
}

}  // namespace stats
