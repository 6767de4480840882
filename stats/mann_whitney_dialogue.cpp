#include "stats/mann_whitney_dialogue.h"

#include <optional>
#include <string>

#include "stats/mann_whitney_report.h"
#include "stats/mann_whitney_run.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

// The set choice after a prompt: the cursor hidden while the chooser is up, then the
// chosen set's letter and name after the prompt. Returns the index, negative on Esc.
int ask_set() {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  ui::HideCursor();
  int index = workspace::choose_set();
  ui::ShowCursor();
  if (index >= 0) {
    ui::PrintFormatted("%c - %s\n", workspace::set_letter(index), ws.sets[index].set_name);
  }
  return index;
}

// The two sets, asked again until the smaller (or an equal) one comes first. Empty on
// Esc and after a refusal that ends the test.
std::optional<MannWhitneyChoices> choose_sets(const workspace::Workspace& ws) {
  for (;;) {
    MannWhitneyChoices c;
    ui::ClearWindow();
    ui::PrintFormatted(" Two data sets must be selected for 'U'-test.\n");
    ui::PrintFormatted("\n Enter SMALLER set  ==> ");
    c.smaller = ask_set();
    if (c.smaller < 0) return std::nullopt;
    ui::PrintFormatted("\n Enter LARGER set   ==> ");
    c.larger = ask_set();
    if (c.larger < 0) return std::nullopt;
    const std::optional<MannWhitneyRefusal> refusal = mann_whitney_refusal(ws, c);
    if (!refusal) return c;
    workspace::show_refusal(refusal->words);
    if (!refusal->ask_again) return std::nullopt;
  }
}

}  // namespace

void mann_whitney_dialogue(const Completed<MannWhitneyChoices>& completed) {
  const workspace::Workspace& ws = workspace::TheWorkspace();

  // Eighteen rows inside: the length of the normal-approximation block with its key
  // prompt (with seventeen it scrolled the first row away).
  workspace::ProcedureWindow window(2, 4, 21, 74, "[ VARNEX Mann-Whitney U-test ]");
  ui::PrintFormatted("\n");
  if (std::optional<std::string> refusal = mann_whitney_set_count_refusal(ws)) {
    workspace::show_refusal(*refusal);
    return;
  }
  const std::optional<MannWhitneyChoices> choices = choose_sets(ws);
  if (!choices) return;

  // Ranks, U and the verdict; a missing table is told before the result.
  const RunOutcome<MannWhitneyRun> outcome = run_mann_whitney(ws, *choices);
  for (const std::string& notice : outcome.notices) workspace::show_refusal(notice);
  if (!outcome) return;

  // The log, then the cleared window.
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  report_mann_whitney(ws, *outcome.result);
  if (completed) completed(*choices);
  show_mann_whitney(ws, *outcome.result);
  workspace::wait_for_key();
}

void mann_whitney_dialogue() { mann_whitney_dialogue({}); }

}  // namespace stats
