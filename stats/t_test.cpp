#include "stats/t_test.h"

#include <optional>
#include <utility>
#include <vector>

#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/t_test_math.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {

namespace {

// Why t could not be computed when a number left the range of its precision; the same
// text goes to the log and to the window.
constexpr const char* kSquaresOverflow =
    "\n\tt cannot be computed: the sums of squares are too\n\r"
    "\tlarge for double precision (overflow).\n\r";
constexpr const char* kSquaresUnderflow =
    "\n\tt cannot be computed: the squares of the values are\n\r"
    "\ttoo small for double precision (underflow).\n\r";
constexpr const char* kTOverflow =
    "\n\tt cannot be computed: t is too large for single\n\r"
    "\tprecision (overflow).\n\r";

// The reason text of a t beyond range, or null.
const char* range_reason(TUndefined why) {
  switch (why) {
    case TUndefined::kOverflow: return kSquaresOverflow;
    case TUndefined::kUnderflow: return kSquaresUnderflow;
    case TUndefined::kTOverflow: return kTOverflow;
    default: return nullptr;
  }
}

struct Chosen {
  int first = 0;
  int second = 1;
  bool ok = false;
};

// Steps 2-4: A and B when there are exactly two sets, else asks for both.
Chosen choose_sets() {
  Chosen c;
  const int count = workspace::TheWorkspace().set_count;
  if (count < 2) {
    ui::PrintFormatted("%cYou do not have 2 data sets!\n\n", 7);
    workspace::wait_for_key();
    return c;
  }
  if (count > 2) {
    ui::PrintFormatted("Two data sets must be selected for t-test.\n\r");
    ui::PrintFormatted("   First set? ");
    c.first = workspace::choose_set();
    if (c.first < 0) return c;
    ui::PrintFormatted("%c\n", workspace::set_letter(c.first));
    ui::PrintFormatted("   Second set? ");
    c.second = workspace::choose_set();
    if (c.second < 0) return c;
    ui::PrintFormatted("%c\n\n", workspace::set_letter(c.second));
  }
  c.ok = true;
  return c;
}

// The sets with fewer than two values, each once, for the notes below the table. With
// one value in each set the reason for t says it all, and the block then fits the window.
std::vector<std::pair<char, SetMoments>> notes_for(const Chosen& c, const TTestResult& r) {
  std::vector<std::pair<char, SetMoments>> notes;
  if (r.undefined == TUndefined::kNoFreedom) return notes;
  if (!r.first.has_sd()) notes.emplace_back(workspace::set_letter(c.first), r.first);
  if (!r.second.has_sd() && c.second != c.first)
    notes.emplace_back(workspace::set_letter(c.second), r.second);
  return notes;
}

// Steps 12-19: the result block in the results log.
void log_result(const Chosen& c, const TTestResult& r, const std::optional<float>& p) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const char letter1 = workspace::set_letter(c.first);
  const char letter2 = workspace::set_letter(c.second);
  workspace::log_printf("\n\nResults of t-test.\n");
  workspace::log_printf("  Set %c - %s\n  Set %c - %s\n\n", letter1, ws.sets[c.first].set_name,
                        letter2, ws.sets[c.second].set_name);
  workspace::log_printf("Set          Mean             SD            SEM        N\n\r");
  workspace::log_printf("----------------------------------------------------------\n\r");
  for (const auto& [letter, m] : {std::pair{letter1, r.first}, std::pair{letter2, r.second}}) {
    if (m.has_sd() && !m.squares_in_range()) {
      workspace::log_printf(" %c %14.3g %14s %14s     %4d\n\r", letter, m.mean, kUndefinedWord,
                            kUndefinedWord, m.n);
    } else if (m.has_sd()) {
      workspace::log_printf(" %c %14.3g %14.3g %14.3g     %4d\n\r", letter, m.mean, m.sd, m.sem, m.n);
    } else if (m.has_mean()) {
      workspace::log_printf(" %c %14.3g %14s %14s     %4d\n\r", letter, m.mean, "-", "-", m.n);
    } else {
      workspace::log_printf(" %c %14s %14s %14s     %4d\n\r", letter, "-", "-", "-", m.n);
    }
  }
  for (const auto& [letter, m] : notes_for(c, r)) {
    if (!m.has_mean()) {
      workspace::log_printf("Set %c has no values: no mean, SD or SEM.\n\r", letter);
    } else {
      workspace::log_printf("Set %c has one value: SD and SEM need at least two.\n\r", letter);
    }
  }
  if (r.undefined == TUndefined::kEmptySet) {
    workspace::log_printf("\n\tt cannot be computed: set %c has no values.\n\r",
                          r.empty_set == 0 ? letter1 : letter2);
  } else if (r.undefined == TUndefined::kNoFreedom) {
    workspace::log_printf("\n\tt cannot be computed: one value in each set, df=0.\n\r");
  } else if (range_reason(r.undefined)) {
    workspace::log_printf("%s", range_reason(r.undefined));
  } else if (r.undefined == TUndefined::kNoSpread) {
    workspace::log_printf("\n\tt cannot be computed: the values within each set are\n\r"
                          "\tall equal, so there is no spread (se=0).\n\r");
  } else {
    workspace::log_printf("\n\tt=%g     df=%d     ", static_cast<double>(r.t), r.df);
    if (!p) {
      workspace::log_printf("\n\r\tSignificance level unavailable (table not readable).\n\r");
    } else if (*p == 0.0f) {
      workspace::log_printf("Not significant.\n\r");
    } else {
      workspace::log_printf("p<%5.3f\n\r", static_cast<double>(*p));
    }
  }
  workspace::log_printf("\n\n\r");
}

// Steps 21-27: the same block in the window.
void show_result(const Chosen& c, const TTestResult& r, const std::optional<float>& p) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const char letter1 = workspace::set_letter(c.first);
  const char letter2 = workspace::set_letter(c.second);
  ui::PrintFormatted("\n Results of t-test.\n\r");
  ui::PrintFormatted("  Set %c - %s\n  Set %c - %s\n\n", letter1, ws.sets[c.first].set_name,
                     letter2, ws.sets[c.second].set_name);
  ui::PrintFormatted(" Set          Mean             SD            SEM        N\n\r");
  ui::PrintFormatted(" ----------------------------------------------------------\n\r");
  for (const auto& [letter, m] : {std::pair{letter1, r.first}, std::pair{letter2, r.second}}) {
    if (m.has_sd() && !m.squares_in_range()) {
      ui::PrintFormatted("  %c %14.3g %14s %14s     %4d\n\r", letter, m.mean, kUndefinedWord,
                         kUndefinedWord, m.n);
    } else if (m.has_sd()) {
      ui::PrintFormatted("  %c %14.3g %14.3g %14.3g     %4d\n\r", letter, m.mean, m.sd, m.sem, m.n);
    } else if (m.has_mean()) {
      ui::PrintFormatted("  %c %14.3g %14s %14s     %4d\n\r", letter, m.mean, "-", "-", m.n);
    } else {
      ui::PrintFormatted("  %c %14s %14s %14s     %4d\n\r", letter, "-", "-", "-", m.n);
    }
  }
  for (const auto& [letter, m] : notes_for(c, r)) {
    if (!m.has_mean()) {
      ui::PrintFormatted(" Set %c has no values: no mean, SD or SEM.\n\r", letter);
    } else {
      ui::PrintFormatted(" Set %c has one value: SD and SEM need at least two.\n\r", letter);
    }
  }
  if (r.undefined == TUndefined::kEmptySet) {
    ui::PrintFormatted("\n\tt cannot be computed: set %c has no values.\n\r",
                       r.empty_set == 0 ? letter1 : letter2);
  } else if (r.undefined == TUndefined::kNoFreedom) {
    ui::PrintFormatted("\n\tt cannot be computed: one value in each set, df=0.\n\r");
  } else if (range_reason(r.undefined)) {
    ui::PrintFormatted("%s", range_reason(r.undefined));
  } else if (r.undefined == TUndefined::kNoSpread) {
    ui::PrintFormatted("\n\tt cannot be computed: the values within each set are\n\r"
                       "\tall equal, so there is no spread (se=0).\n\r");
  } else {
    ui::PrintFormatted("\n\tt=%g     df=%d     ", static_cast<double>(r.t), r.df);
    if (!p) {
      ui::PrintFormatted("\n\r\tSignificance level unavailable (table not readable).\n\r");
    } else if (*p == 0.0f) {
      ui::PrintFormatted("Not significant.\n\r");
    } else {
      ui::PrintFormatted("p<%5.3f\n\r", static_cast<double>(*p));
    }
  }
  ui::PrintFormatted("\n\n");
}

}  // namespace

void t_test() {
  // 1. Sixteen rows inside: the table with two notes and a reason that cannot be
  // computed, and the key prompt, stay in sight (fifteen scrolled the title away).
  ui::OpenWindow(2, 8, 19, 71, ui::kBorderDouble, 0x0F, 0x2F);
  workspace::shadow_window();
  ui::ClearWindow(ui::WindowAttribute());
  ui::PlaceCursor(1, 1);
  ui::SetTitle("[ VARNEX t-test ]", ui::kTitleCentre, 0x0F);

  // 2-4.
  const Chosen c = choose_sets();
  if (!c.ok) {
    ui::CloseWindow();
    return;
  }

  // 5-9, 11.
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const workspace::DataSet& set1 = ws.sets[c.first];
  const workspace::DataSet& set2 = ws.sets[c.second];
  const TTestResult r =
      compute_t_test(set1.set_values, set1.value_count, set2.set_values, set2.value_count);
  // 10. A missing table is reported in the window by the look-up, before the result.
  std::optional<float> p;
  if (r.undefined == TUndefined::kNone) p = lookup_t_level(static_cast<double>(r.t), r.df);

  // 12-19, then 20-27.
  log_result(c, r, p);
  add_t_test_extras(c.first, c.second, r, p);
  ui::ClearWindow(ui::WindowAttribute());
  show_result(c, r, p);
  // 28.
  workspace::wait_for_key();
  ui::CloseWindow();
}

}  // namespace stats
