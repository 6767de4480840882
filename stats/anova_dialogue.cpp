#include "stats/anova_dialogue.h"

#include <optional>
#include <string>
#include <vector>

#include "stats/anova_report.h"
#include "stats/anova_run.h"
#include "ui/kit.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

namespace palette = workspace::palette;

// The group-count menu: 2..14 on row 3, 15..26 on row 5; each item's quick-select
// character is its first digit, so several share one. Returns k, or -1 on Esc.
int ask_group_count(int set_count) {
  ui::ClearWindow();
  ui::PrintFormatted("\n How many groups of data to enter? ");
  ui::BeginMenu();
  for (int m = 2; m <= set_count; ++m) {
    std::string text = std::to_string(m);
    int row = m <= 14 ? 3 : 5;
    int col = m <= 14 ? 2 + 3 * (m - 2) : 2 + 3 * (m - 15);
    ui::AddMenuItem(row, col, text.c_str(), text[0], m, 0);
  }
  ui::EndMenu(2, ui::kMenuBoth, palette::kWindow, palette::kWindow, palette::kWindow,
              palette::kBar);
  return ui::RunMenu();
}

// Asks for a set for each of the k groups, listing the letters after " Sets used: ".
// Returns false on Esc.
bool ask_groups(int k, std::vector<int>& group) {
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::PrintFormatted(" Sets used: ");
  for (int i = 1; i <= k; ++i) {
    ui::PlaceCursor(3, 3);
    ui::PrintFormatted(" Group %d choose set: ", i);
    int index = workspace::choose_set();
    if (index < 0) return false;
    group.push_back(index);
    ui::PlaceCursor(1, 2 * i + 11);
    ui::PrintFormatted("%c", workspace::set_letter(index));
  }
  return true;
}

}  // namespace

void anova_dialogue(const Completed<AnovaChoices>& completed) {
  const workspace::Workspace& ws = workspace::TheWorkspace();

  workspace::ProcedureWindow window(1, 4, 20, 74, "[ VARNEX Analysis of Variance (ANOVA) ]");
  if (std::optional<std::string> refusal = anova_refusal(ws)) {
    workspace::show_refusal(*refusal);
    return;
  }

  // The number of groups, then the sets: all of them in letter order when k is the
  // number of active sets.
  const int k = ask_group_count(ws.set_count);
  if (k < 2) return;
  AnovaChoices choices;
  if (k == ws.set_count) {
    for (int i = 0; i < k; ++i) choices.sets.push_back(i);
  } else if (!ask_groups(k, choices.sets)) {
    return;
  }

  // The table and the F look-up; a missing table is told before the result.
  const RunOutcome<AnovaRun> outcome = run_anova(ws, choices);
  for (const std::string& notice : outcome.notices) workspace::show_refusal(notice);
  if (!outcome) return;

  // The log, then the screen.
  ui::ClearWindow();
  report_anova(ws, *outcome.result);
  if (completed) completed(choices);
  show_anova(ws, *outcome.result);
  workspace::wait_for_key();
}

void anova_dialogue() { anova_dialogue({}); }

}  // namespace stats
