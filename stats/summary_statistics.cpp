#include "stats/summary_statistics.h"

#include <cstdio>
#include <string>

#include "stats/extra_results.h"
#include "stats/summary_math.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {

namespace {

// The window column where a value starts: a tab stop (8), then "  Mean = ".
constexpr int kValueColumn = 8 + 9;

// A statistic as the log prints it: "%f", or the words for one beyond single range.
std::string logged(bool defined, float value) {
  if (!defined) return kUndefinedOverflow;
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

// A statistic in the window, after its label: "%f" when that ends before the window's
// right edge (a character in the last column would take the cursor to the next row),
// else a shorter form; the words for one beyond single range.
std::string shown(bool defined, float value) {
  if (!defined) return kUndefinedOverflow;
  return ui::FitNumber("%f", static_cast<double>(value), ui::WindowCols() - kValueColumn - 1);
}

// The result block in the results log (step 11), with plain words for what a set of
// fewer than two values cannot give, and for a result beyond single range.
void log_summary(char letter, const char* name, const Summary& s) {
  workspace::log_printf("\n\nData set %c - %s\n", letter, name);
  if (s.has_spread()) {
    workspace::log_printf("\n\tMean = %s\n\r", logged(s.mean_defined(), s.mean).c_str());
    workspace::log_printf("\tS.D. = %s\n\tSEM  = %s\n\t%%CV  = %s\n\tN = %d\n\n\r",
                          logged(s.spread_defined(), s.sd).c_str(),
                          logged(s.spread_defined(), s.sem).c_str(),
                          logged(s.cv_defined(), s.cv).c_str(), s.n);
  } else if (s.has_mean()) {
    workspace::log_printf("\n\tMean = %s\n\r", logged(s.mean_defined(), s.mean).c_str());
    workspace::log_printf("\tNo S.D., SEM or %%CV: they need at least two values.\n"
                          "\tN = %d\n\n\r", s.n);
  } else {
    workspace::log_printf("\n\tNo mean, S.D., SEM or %%CV: the set has no values.\n\r");
    workspace::log_printf("\tN = %d\n\n\r", s.n);
  }
}

// The same block in the window (step 12); the notes are cut to fit its 44 columns, and a
// value too wide for the rest of its row takes a shorter form.
void show_summary(char letter, const char* name, const Summary& s) {
  ui::PrintFormatted("\n   Data set %c - %s\n\n\r", letter, name);
  if (s.has_spread()) {
    ui::PrintFormatted("\t  Mean = %s\n\r", shown(s.mean_defined(), s.mean).c_str());
    ui::PrintFormatted("\t  S.D. = %s\n", shown(s.spread_defined(), s.sd).c_str());
    ui::PrintFormatted("\t  SEM  = %s\n", shown(s.spread_defined(), s.sem).c_str());
    ui::PrintFormatted("\t  %%CV  = %s\n\t  N = %d\n\n", shown(s.cv_defined(), s.cv).c_str(),
                       s.n);
  } else if (s.has_mean()) {
    ui::PrintFormatted("\t  Mean = %s\n\r", shown(s.mean_defined(), s.mean).c_str());
    ui::PrintFormatted("\t  No S.D., SEM or %%CV: they need\n\t  at least two values.\n"
                       "\t  N = %d\n\n", s.n);
  } else {
    ui::PrintFormatted("\t  No mean, S.D., SEM or %%CV: the\n\t  set has no values.\n"
                       "\t  N = %d\n\n", s.n);
  }
}

}  // namespace

void summary_statistics() {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  // 1. Nothing to do without a set.
  if (ws.set_count < 1) return;

  // 2. Thirteen rows inside, so that the question, the block and the key prompt all
  // stay in sight (with ten the block scrolled the question away).
  ui::OpenWindow(2, 8, 16, 53, ui::kBorderDouble, 0x0F, 0x2F);
  workspace::shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle("[ VARNEX Summary Statistics ]", ui::kTitleCentre, 0x0F);

  // 3. One set needs no question.
  int chosen = 0;
  if (ws.set_count > 1) {
    ui::PrintFormatted("   Which set? ");
    chosen = workspace::choose_set();
    if (chosen < 0) {
      ui::CloseWindow();
      return;
    }
  }
  const char letter = workspace::set_letter(chosen);
  const workspace::DataSet& set = ws.sets[chosen];
  // 4.
  ui::PrintFormatted("%c\n\n\r", letter);

  // 5-10.
  const Summary s = compute_summary(set.set_values, set.value_count);

  // 11-13. The log first, then the window.
  log_summary(letter, set.set_name, s);
  add_summary_extras(chosen, s);
  show_summary(letter, set.set_name, s);
  workspace::wait_for_key();
  ui::CloseWindow();
}

}  // namespace stats
