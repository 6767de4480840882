#include "stats/t_test.h"

#include <optional>
#include <utility>
#include <vector>

#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/result_output.h"
#include "stats/t_test_math.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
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

// A and B when there are exactly two sets, else asks for both.
Chosen choose_sets() {
  Chosen c;
  const int count = workspace::TheWorkspace().set_count;
  if (count < 2) {
    workspace::refuse("%cYou do not have 2 data sets!\n\n", ui::kBell);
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

// The result block, for the log and then for the screen: the screen's lines carry an
// extra leading blank, and the first and last lines end differently.
void write_result(const ResultOutput& out, const Chosen& c, const TTestResult& r,
                  const std::optional<float>& p) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const char letter1 = workspace::set_letter(c.first);
  const char letter2 = workspace::set_letter(c.second);
  out.print("\n\nResults of t-test.\n", "\n Results of t-test.\n\r");
  out.same("  Set %c - %s\n  Set %c - %s\n\n", letter1, ws.sets[c.first].set_name, letter2,
           ws.sets[c.second].set_name);
  out.print("Set          Mean             SD            SEM        N\n\r",
            " Set          Mean             SD            SEM        N\n\r");
  out.print("----------------------------------------------------------\n\r",
            " ----------------------------------------------------------\n\r");
  for (const auto& [letter, m] : {std::pair{letter1, r.first}, std::pair{letter2, r.second}}) {
    if (m.has_sd() && !m.squares_in_range()) {
      out.print(" %c %14.3g %14s %14s     %4d\n\r", "  %c %14.3g %14s %14s     %4d\n\r", letter,
                m.mean, kUndefinedWord, kUndefinedWord, m.n);
    } else if (m.has_sd()) {
      out.print(" %c %14.3g %14.3g %14.3g     %4d\n\r", "  %c %14.3g %14.3g %14.3g     %4d\n\r",
                letter, m.mean, m.sd, m.sem, m.n);
    } else if (m.has_mean()) {
      out.print(" %c %14.3g %14s %14s     %4d\n\r", "  %c %14.3g %14s %14s     %4d\n\r", letter,
                m.mean, "-", "-", m.n);
    } else {
      out.print(" %c %14s %14s %14s     %4d\n\r", "  %c %14s %14s %14s     %4d\n\r", letter, "-",
                "-", "-", m.n);
    }
  }
  for (const auto& [letter, m] : notes_for(c, r)) {
    if (!m.has_mean()) {
      out.indented("Set %c has no values: no mean, SD or SEM.\n\r", letter);
    } else {
      out.indented("Set %c has one value: SD and SEM need at least two.\n\r", letter);
    }
  }
  if (r.undefined == TUndefined::kEmptySet) {
    out.same("\n\tt cannot be computed: set %c has no values.\n\r",
             r.empty_set == 0 ? letter1 : letter2);
  } else if (r.undefined == TUndefined::kNoFreedom) {
    out.same("\n\tt cannot be computed: one value in each set, df=0.\n\r");
  } else if (range_reason(r.undefined)) {
    out.same("%s", range_reason(r.undefined));
  } else if (r.undefined == TUndefined::kNoSpread) {
    out.same("\n\tt cannot be computed: the values within each set are\n\r"
             "\tall equal, so there is no spread (se=0).\n\r");
  } else {
    out.same("\n\tt=%g     df=%d     ", static_cast<double>(r.t), r.df);
    if (!p) {
      out.same("\n\r\tSignificance level unavailable (table not readable).\n\r");
    } else if (*p == 0.0f) {
      out.same("Not significant.\n\r");
    } else {
      out.same("p<%5.3f\n\r", static_cast<double>(*p));
    }
  }
  out.print("\n\n\r", "\n\n");
}

}  // namespace

void t_test() {
  // Sixteen rows inside: the table with two notes and a reason that cannot be computed,
  // and the key prompt, stay in sight (fifteen scrolled the title away).
  workspace::ProcedureWindow window(2, 8, 19, 71, "[ VARNEX t-test ]");

  const Chosen c = choose_sets();
  if (!c.ok) return;

  const workspace::Workspace& ws = workspace::TheWorkspace();
  const workspace::DataSet& set1 = ws.sets[c.first];
  const workspace::DataSet& set2 = ws.sets[c.second];
  const TTestResult r =
      compute_t_test(set1.set_values, set1.value_count, set2.set_values, set2.value_count);
  // A missing table is reported in the window by the look-up, before the result.
  std::optional<float> p;
  if (r.undefined == TUndefined::kNone) p = lookup_t_level(static_cast<double>(r.t), r.df);

  // The log first, then the cleared window.
  write_result(kToLog, c, r, p);
  add_t_test_extras(c.first, c.second, r, p);
  ui::ClearWindow(ui::WindowAttribute());
  write_result(kToScreen, c, r, p);
  workspace::wait_for_key();
}

}  // namespace stats
