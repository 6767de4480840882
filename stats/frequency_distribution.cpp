#include "stats/frequency_distribution.h"

#include <cmath>
#include <optional>
#include <string>

#include "stats/extra_results.h"
#include "stats/frequency_math.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr char kBell = 7;
constexpr unsigned char kScreenBar = 0xCD;  // double horizontal line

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
    ui::PutChar(kBell);
  }
}

// Asks for limit k (1-based) until the reply is a number within single range.
float ask_limit(int k) {
  for (;;) {
    ui::PrintFormatted(" %d? ", k);
    char line[kReplySize];
    ui::ReadLine(line, sizeof line);
    if (std::optional<float> limit = take_limit(line)) return *limit;
    ui::PutChar(kBell);
  }
}

// An end of the data range: single precision as "%g", or the value itself where it is
// beyond single range.
double range_end(float single, double value) { return std::isfinite(single) ? single : value; }

void log_table(char letter, const char* name, const FrequencyTable& table) {
  workspace::log_printf("\nFrequency Distribution: Data set %c - %s\n\n\r", letter, name);
  workspace::log_printf("   Bin Limit   Count\n\r");
  const int largest = largest_count(table);
  for (int k = 1; k <= table.bins; ++k) {
    const float limit = table.limits[k];
    const int count = table.counts[k - 1];
    if (label_needs_exponent(limit)) {
      workspace::log_printf("%12.3g   %4d\t", limit, count);
    } else {
      workspace::log_printf("%12.3f   %4d\t", limit, count);
    }
    workspace::log_printf("%s", std::string(bar_length(count, largest), '*').c_str());
    workspace::log_printf("\n\r");
  }
  workspace::log_printf("\nNumber of values below range= %d\n\r", table.below);
  workspace::log_printf("Number of values above range= %d\n\r", table.above);
}

void show_table(char letter, const char* name, const FrequencyTable& table) {
  ui::PrintFormatted("\n Data set %c - %s\n\n", letter, name);
  ui::PrintFormatted("    Bin Limit   Count\n");
  const int largest = largest_count(table);
  for (int k = 1; k <= table.bins; ++k) {
    const float limit = table.limits[k];
    const int count = table.counts[k - 1];
    if (label_needs_exponent(limit)) {
      ui::PrintFormatted(" %12.3g   %4d\t", limit, count);
    } else {
      // A limit far below 0 is wider than the label's 12 columns.
      ui::PrintFormatted(" %s   %4d\t", ui::FitNumber("%12.3f", limit, 12, 12).c_str(), count);
    }
    for (int j = bar_length(count, largest); j > 0; --j) ui::PutChar(static_cast<char>(kScreenBar));
    ui::PrintFormatted("\n");
  }
  ui::PrintFormatted("\n Number of values below range= %d\n", table.below);
  ui::PrintFormatted(" Number of values above range= %d\n\n", table.above);
}

}  // namespace

void frequency_distribution() {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  if (ws.set_count < 1) return;

  // 1. The window.
  ui::OpenWindow(1, 2, 22, 74, ui::kBorderDouble, 0x0F, 0x2F);
  workspace::shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle("[ VARNEX Frequency Distribution ]", ui::kTitleCentre, 0x0F);

  // 2. The set: A when it is the only one.
  int index = 0;
  if (ws.set_count != 1) {
    ui::PrintFormatted(" Which set? ");
    index = workspace::choose_set();
    if (index < 0) {
      ui::CloseWindow();
      return;
    }
  }
  const workspace::DataSet& set = ws.sets[index];
  const char letter = workspace::set_letter(index);

  // 3. The data range.
  ui::PrintFormatted(" %c - %s \n\r", letter, set.set_name);
  const DataRange range = data_range(set.set_values, set.value_count);
  if (range.has_values) {
    ui::PrintFormatted("  Data range from %g to %g\n\n\r",
                       range_end(range.smallest, range.smallest_value),
                       range_end(range.largest, range.largest_value));
  } else {
    ui::PrintFormatted("  Data range: the set has no values\n\n\r");
  }

  // 4. Bins and limits.
  FrequencyTable table;
  table.bins = ask_bin_count();
  if (table.bins <= 0) {
    ui::CloseWindow();
    return;
  }
  ui::PrintFormatted("\n Please enter %d bin limit values in ascending order:\n\r",
                     table.bins + 1);
  for (int k = 1; k <= table.bins + 1; ++k) table.limits[k - 1] = ask_limit(k);

  // 5. Count, then the log and the screen.
  count_frequencies(set.set_values, set.value_count, table);
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  log_table(letter, set.set_name, table);
  add_frequency_extras(index, table);
  show_table(letter, set.set_name, table);
  workspace::wait_for_key();
  ui::CloseWindow();
}

}  // namespace stats
