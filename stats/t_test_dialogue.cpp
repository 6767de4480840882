#include "stats/t_test_dialogue.h"

#include <optional>
#include <string>

#include "stats/t_test_report.h"
#include "stats/t_test_run.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

// A and B when there are exactly two sets, else asks for both. Empty on Esc.
std::optional<TTestChoices> choose_sets(int count) {
  TTestChoices c;
  if (count > 2) {
    ui::PrintFormatted("Two data sets must be selected for t-test.\n\r");
    ui::PrintFormatted("   First set? ");
    c.first = workspace::choose_set();
    if (c.first < 0) return std::nullopt;
    ui::PrintFormatted("%c\n", workspace::set_letter(c.first));
    ui::PrintFormatted("   Second set? ");
    c.second = workspace::choose_set();
    if (c.second < 0) return std::nullopt;
    ui::PrintFormatted("%c\n\n", workspace::set_letter(c.second));
  }
  return c;
}

}  // namespace

void t_test_dialogue(const Completed<TTestChoices>& completed) {
  // Sixteen rows inside: the table with two notes and a reason that cannot be computed,
  // and the key prompt, stay in sight (fifteen scrolled the title away).
  workspace::ProcedureWindow window(2, 8, 19, 71, "[ VARNEX t-test ]");

  const workspace::Workspace& ws = workspace::TheWorkspace();
  if (std::optional<std::string> refusal = t_test_refusal(ws)) {
    workspace::show_refusal(*refusal);
    return;
  }
  const std::optional<TTestChoices> choices = choose_sets(ws.set_count);
  if (!choices) return;

  // A missing table is told in the window before the result.
  const RunOutcome<TTestRun> outcome = run_t_test(ws, *choices);
  for (const std::string& notice : outcome.notices) workspace::show_refusal(notice);
  if (!outcome) return;

  // The log first, then the cleared window.
  report_t_test(ws, *outcome.result);
  if (completed) completed(*choices);
  show_t_test(ws, *outcome.result);
  workspace::wait_for_key();
}

void t_test_dialogue() { t_test_dialogue({}); }

}  // namespace stats
