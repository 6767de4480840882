// Linear regression and correlation: the questions before the fit, the fit's blocks, and
// the hand-over to prediction and export.
#include "stats/linear_regression_dialogue.h"

#include <optional>
#include <string>

#include "stats/graphics_export_dialogue.h"
#include "stats/linear_regression_report.h"
#include "stats/linear_regression_run.h"
#include "stats/prediction_dialogue.h"
#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

namespace palette = workspace::palette;

// Asks for the X and then the Y set. False on Esc at either.
bool choose_x_and_y(LinearRegressionChoices& choices) {
  ui::PrintFormatted(" Two data sets must be selected for linear regression.\n\n");
  ui::PrintFormatted(" Enter set to be used as INDEPENDENT (X) variable. ==>");
  choices.x_set = workspace::choose_set();
  if (choices.x_set < 0) return false;
  ui::PrintFormatted("%c\n", workspace::set_letter(choices.x_set));
  ui::PrintFormatted(" Enter set to be used as DEPENDENT (Y) variable. ==>");
  choices.y_set = workspace::choose_set();
  if (choices.y_set < 0) return false;
  ui::PrintFormatted("%c\n", workspace::set_letter(choices.y_set));
  return true;
}

// Unequal counts: a notice and a key, since only the pairs of the smaller set are used.
void tell_unequal_counts(const workspace::Workspace& ws, const LinearRegressionChoices& c) {
  if (ws.sets[c.x_set].value_count == ws.sets[c.y_set].value_count) return;
  ui::PrintFormatted("\n\n Number of X's & Y's not equal.....\n");
  ui::PrintFormatted(" Using X,Y pairs for N of smaller set only!\n");
  workspace::wait_for_key();
}

// The weightings, each with its own help.
constexpr ui::MenuRow kWeightingRows[] = {
    {8, "A = No weighting", 'A', 1, workspace::help::kNoWeighting},
    {9, "B = Instrumental weighting", 'B', 2, workspace::help::kInstrumentalWeighting},
    {10, "C = Statistical weighting", 'C', 3, workspace::help::kStatisticalWeighting},
};

// The weighting menu. False on Esc.
bool choose_weighting(LinearRegressionChoices& choices) {
  ui::PlaceCursor(7, 1);
  ui::ClearToWindowEnd();
  ui::BeginMenu();
  ui::AddMenuRows(kWeightingRows, 2);
  ui::PlaceCursor(12, 2);
  ui::PrintFormatted(" Please enter method of weighting the fit ==> ");
  ui::EndMenu(1, ui::kMenuDown, palette::kWindow, palette::kWindow,
              palette::kUnavailable, palette::kBar);
  int tag = ui::RunMenu();
  if (tag < 1) return false;
  ui::PrintFormatted("%c\n", tag + 64);
  choices.weighting = static_cast<Weighting>(tag);
  return true;
}

// Asks for the set of standard deviations until one with a value for each pair is chosen.
// False on Esc.
bool choose_sd_set(const workspace::Workspace& ws, LinearRegressionChoices& choices) {
  for (;;) {
    ui::PrintFormatted("\n  Enter set containing\n  the Standard Deviations\n  for the 'Y' values: ");
    choices.sd_set = workspace::choose_set();
    if (choices.sd_set < 0) return false;
    ui::PrintFormatted("%c\n", workspace::set_letter(choices.sd_set));
    const std::optional<std::string> refusal = sd_set_refusal(ws, choices);
    if (!refusal) return true;
    ui::PrintFormatted("%s", refusal->c_str());
  }
}

// Everything between the open and the close of the window.
void run_in_window(const LinearRegressionHooks& hooks) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  if (std::optional<std::string> refusal = linear_regression_refusal(ws)) {
    workspace::show_refusal(*refusal);
    return;
  }
  LinearRegressionChoices choices;
  if (!choose_x_and_y(choices)) return;
  tell_unequal_counts(ws, choices);
  if (!choose_weighting(choices)) return;
  if (choices.weighting == Weighting::kInstrumental && !choose_sd_set(ws, choices)) return;

  // The fit; a missing table is told before the result.
  const RunOutcome<LinearRegressionRun> outcome = run_linear_regression(ws, choices);
  for (const std::string& notice : outcome.notices) workspace::show_refusal(notice);
  if (!outcome) return;
  const RegressionFit& fit = outcome.result->fit;

  // The log's heading and block, then the block on the cleared window.
  report_linear_regression(ws, *outcome.result);
  if (hooks.fitted) hooks.fitted(choices);
  show_linear_regression(ws, *outcome.result);
  prediction_dialogue(fit, hooks.predicted);
  graphics_export_dialogue(fit, hooks.exported);
}

}  // namespace

void linear_regression_dialogue(const LinearRegressionHooks& hooks) {
  workspace::ProcedureWindow window(2, 6, 22, 74, "[ VARNEX Linear Regression ]");
  run_in_window(hooks);
}

void linear_regression_dialogue() { linear_regression_dialogue(LinearRegressionHooks{}); }

}  // namespace stats
