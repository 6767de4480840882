#include "stats/summary_statistics.h"

#include <cstdio>
#include <string>

#include "stats/extra_results.h"
#include "stats/result_output.h"
#include "stats/summary_math.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/procedure_kit.h"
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

// A statistic as the log or the window prints it.
std::string value_text(const ResultOutput& out, bool defined, float value) {
  return out.on_screen() ? shown(defined, value) : logged(defined, value);
}

// What a set of fewer than two values cannot give, in two halves: the log puts them on
// one line, the window breaks between them to fit its 44 columns.
constexpr const char* kNoSpreadStart = "No S.D., SEM or %CV: they need";
constexpr const char* kNoSpreadEnd = "at least two values.";
constexpr const char* kNoValuesStart = "No mean, S.D., SEM or %CV: the";
constexpr const char* kNoValuesEnd = "set has no values.";

// The result block, for the log and then for the window: the window's lines are
// indented, and a value too wide for the rest of its row takes a shorter form there.
void write_summary(const ResultOutput& out, char letter, const char* name, const Summary& s) {
  out.print("\n\nData set %c - %s\n", "\n   Data set %c - %s\n\n\r", letter, name);
  if (s.has_spread()) {
    out.print("\n\tMean = %s\n\r", "\t  Mean = %s\n\r",
              value_text(out, s.mean_defined(), s.mean).c_str());
    out.print("\tS.D. = %s\n\tSEM  = %s\n\t%%CV  = %s\n\tN = %d\n\n\r",
              "\t  S.D. = %s\n\t  SEM  = %s\n\t  %%CV  = %s\n\t  N = %d\n\n",
              value_text(out, s.spread_defined(), s.sd).c_str(),
              value_text(out, s.spread_defined(), s.sem).c_str(),
              value_text(out, s.cv_defined(), s.cv).c_str(), s.n);
  } else if (s.has_mean()) {
    out.print("\n\tMean = %s\n\r", "\t  Mean = %s\n\r",
              value_text(out, s.mean_defined(), s.mean).c_str());
    out.print("\t%s %s\n\tN = %d\n\n\r", "\t  %s\n\t  %s\n\t  N = %d\n\n", kNoSpreadStart,
              kNoSpreadEnd, s.n);
  } else {
    out.print("\n\t%s %s\n\r\tN = %d\n\n\r", "\t  %s\n\t  %s\n\t  N = %d\n\n",
              kNoValuesStart, kNoValuesEnd, s.n);
  }
}

}  // namespace

void summary_statistics() {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  // Nothing to do without a set.
  if (ws.set_count < 1) return;

  // Thirteen rows inside, so that the question, the block and the key prompt all stay
  // in sight (with ten the block scrolled the question away).
  workspace::ProcedureWindow window(2, 8, 16, 53, "[ VARNEX Summary Statistics ]");

  // One set needs no question.
  int chosen = 0;
  if (ws.set_count > 1) {
    ui::PrintFormatted("   Which set? ");
    chosen = workspace::choose_set();
    if (chosen < 0) return;
  }
  const char letter = workspace::set_letter(chosen);
  const workspace::DataSet& set = ws.sets[chosen];
  // The letter after the prompt, or at row 1, column 1 without one.
  ui::PrintFormatted("%c\n\n\r", letter);

  const Summary s = compute_summary(set.set_values, set.value_count);

  // The log first, then the window.
  write_summary(kToLog, letter, set.set_name, s);
  add_summary_extras(chosen, s);
  write_summary(kToScreen, letter, set.set_name, s);
  workspace::wait_for_key();
}

}  // namespace stats
