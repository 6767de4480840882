#include "stats/summary_statistics_dialogue.h"

#include "stats/summary_statistics_report.h"
#include "stats/summary_statistics_run.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {

void summary_statistics_dialogue(const Completed<SummaryStatisticsChoices>& completed) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  // Nothing to do without a set.
  if (ws.set_count < 1) return;

  // Thirteen rows inside, so that the question, the block and the key prompt all stay
  // in sight (with ten the block scrolled the question away).
  workspace::ProcedureWindow window(2, 8, 16, 53, "[ VARNEX Summary Statistics ]");

  // One set needs no question.
  SummaryStatisticsChoices choices;
  if (ws.set_count > 1) {
    ui::PrintFormatted("   Which set? ");
    choices.set = workspace::choose_set();
    if (choices.set < 0) return;
  }
  // The letter after the prompt, or at row 1, column 1 without one.
  ui::PrintFormatted("%c\n\n\r", workspace::set_letter(choices.set));

  const RunOutcome<SummaryStatisticsRun> outcome = run_summary_statistics(ws, choices);
  if (!outcome) return;  // the chooser offers active sets only

  // The log first, then the window.
  report_summary_statistics(ws, *outcome.result);
  if (completed) completed(choices);
  show_summary_statistics(ws, *outcome.result);
  workspace::wait_for_key();
}

void summary_statistics_dialogue() { summary_statistics_dialogue({}); }

}  // namespace stats
