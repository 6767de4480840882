#include "stats/frequency_distribution_dialogue.h"

#include <cmath>
#include <optional>

#include "stats/frequency_distribution_report.h"
#include "stats/frequency_distribution_run.h"
#include "stats/frequency_distribution_math.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr int kReplySize = 256;  // as the kit's ScanFormatted reads

// Asks " Number of bins (max 20)? " until the reply is a whole number of at most 20;
// a reply above 20 or one that is not a number (or beyond the range of one) rings the
// bell and asks again.
int ask_bin_count() {
  for (;;) {
    ui::PrintFormatted(" Number of bins (max 20)? ");
    char line[kReplySize];
    ui::ReadLine(line, sizeof line);
    std::optional<int> n = take_bin_count(line);
    if (n && *n <= kMaxBins) return *n;
    ui::PutChar(ui::kBell);
  }
}

// Asks for limit k (1-based) until the reply is a number within single range. A number
// beyond it, "inf" or "nan" is told in words with the bell; a reply with no number only
// rings the bell.
float ask_limit(int k) {
  for (;;) {
    ui::PrintFormatted(" %d? ", k);
    char line[kReplySize];
    ui::ReadLine(line, sizeof line);
    if (std::optional<float> limit = take_limit(line)) return *limit;
    const char* words = limit_refusal_words(line);
    if (*words != '\0') {
      ui::PrintFormatted("%c%s\n\r", ui::kBell, words);
    } else {
      ui::PutChar(ui::kBell);
    }
  }
}

// An end of the data range: single precision as "%g", or the value itself where it is
// beyond single range.
double range_end(float single, double value) { return std::isfinite(single) ? single : value; }

}  // namespace

void frequency_distribution_dialogue(const Completed<FrequencyDistributionChoices>& completed) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  if (ws.set_count < 1) return;

  workspace::ProcedureWindow window(1, 2, 22, 74, "[ VARNEX Frequency Distribution ]");

  // The set: A when it is the only one.
  FrequencyDistributionChoices choices;
  if (ws.set_count != 1) {
    ui::PrintFormatted(" Which set? ");
    choices.set = workspace::choose_set();
    if (choices.set < 0) return;
  }
  const workspace::DataSet& set = ws.sets[choices.set];
  const char letter = workspace::set_letter(choices.set);

  // The data range.
  ui::PrintFormatted(" %c - %s \n\r", letter, set.set_name);
  const DataRange range = data_range(set.set_values, set.value_count);
  if (range.has_values) {
    ui::PrintFormatted("  Data range from %g to %g\n\n\r",
                       range_end(range.smallest, range.smallest_value),
                       range_end(range.largest, range.largest_value));
  } else {
    ui::PrintFormatted("  Data range: the set has no values\n\n\r");
  }

  // Bins and limits.
  choices.bins = ask_bin_count();
  if (choices.bins <= 0) return;
  ui::PrintFormatted("\n Please enter %d bin limit values in ascending order:\n\r",
                     choices.bins + 1);
  for (int k = 1; k <= choices.bins + 1; ++k) choices.limits.push_back(ask_limit(k));

  // Count, then the log and the screen.
  const RunOutcome<FrequencyDistributionRun> outcome = run_frequency_distribution(ws, choices);
  if (!outcome) return;  // the questions above take only what the run accepts
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  report_frequency_distribution(ws, *outcome.result);
  if (completed) completed(choices);
  show_frequency_distribution(ws, *outcome.result);
  workspace::wait_for_key();
}

void frequency_distribution_dialogue() { frequency_distribution_dialogue({}); }

}  // namespace stats
