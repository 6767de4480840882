#include "stats/frequency_distribution.h"

#include <cmath>
#include <optional>
#include <string>

#include "stats/extra_results.h"
#include "stats/frequency_math.h"
#include "stats/result_output.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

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
    ui::PutChar(ui::kBell);
  }
}

// Asks for limit k (1-based) until the reply is a number within single range.
float ask_limit(int k) {
  for (;;) {
    ui::PrintFormatted(" %d? ", k);
    char line[kReplySize];
    ui::ReadLine(line, sizeof line);
    if (std::optional<float> limit = take_limit(line)) return *limit;
    ui::PutChar(ui::kBell);
  }
}

// An end of the data range: single precision as "%g", or the value itself where it is
// beyond single range.
double range_end(float single, double value) { return std::isfinite(single) ? single : value; }

// A bin's label: "%12.3f", or "%12.3g" where the limit needs an exponent. On the screen a
// limit far below 0, wider than the label's 12 columns, takes a shorter form.
void write_label(const ResultOutput& out, float limit, int count) {
  if (label_needs_exponent(limit)) {
    out.print("%12.3g   %4d\t", " %12.3g   %4d\t", limit, count);
  } else if (out.on_screen()) {
    ui::PrintFormatted(" %s   %4d\t", ui::FitNumber("%12.3f", limit, 12, 12).c_str(), count);
  } else {
    workspace::log_printf("%12.3f   %4d\t", limit, count);
  }
}

// The table, for the log and then for the screen: the screen's lines carry an extra
// leading blank and its bars are double lines where the log's are stars.
void write_table(const ResultOutput& out, char letter, const char* name,
                 const FrequencyTable& table) {
  out.print("\nFrequency Distribution: Data set %c - %s\n\n\r", "\n Data set %c - %s\n\n", letter,
            name);
  out.print("   Bin Limit   Count\n\r", "    Bin Limit   Count\n");
  const int largest = largest_count(table);
  const char bar = out.on_screen() ? static_cast<char>(kScreenBar) : '*';
  for (int k = 1; k <= table.bins; ++k) {
    const int count = table.counts[k - 1];
    write_label(out, table.limits[k], count);
    out.same("%s", std::string(bar_length(count, largest), bar).c_str());
    out.print("\n\r", "\n");
  }
  out.print("\nNumber of values below range= %d\n\r", "\n Number of values below range= %d\n",
            table.below);
  out.print("Number of values above range= %d\n\r", " Number of values above range= %d\n\n",
            table.above);
}

}  // namespace

void frequency_distribution() {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  if (ws.set_count < 1) return;

  workspace::ProcedureWindow window(1, 2, 22, 74, "[ VARNEX Frequency Distribution ]");

  // The set: A when it is the only one.
  int index = 0;
  if (ws.set_count != 1) {
    ui::PrintFormatted(" Which set? ");
    index = workspace::choose_set();
    if (index < 0) return;
  }
  const workspace::DataSet& set = ws.sets[index];
  const char letter = workspace::set_letter(index);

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
  FrequencyTable table;
  table.bins = ask_bin_count();
  if (table.bins <= 0) return;
  ui::PrintFormatted("\n Please enter %d bin limit values in ascending order:\n\r",
                     table.bins + 1);
  for (int k = 1; k <= table.bins + 1; ++k) table.limits[k - 1] = ask_limit(k);

  // Count, then the log and the screen.
  count_frequencies(set.set_values, set.value_count, table);
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  write_table(kToLog, letter, set.set_name, table);
  add_frequency_extras(index, table);
  write_table(kToScreen, letter, set.set_name, table);
  workspace::wait_for_key();
}

}  // namespace stats
