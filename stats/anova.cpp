#include "stats/anova.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stats/anova_math.h"
#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr int kLettersOnFirstLine = 13;
constexpr const char* kUndefined = kUndefinedWord;

// The plain-words line shown in place of the verdict when F cannot be formed.
std::string explanation(const AnovaTable& t) {
  const char* consequence = t.problem == AnovaProblem::kNoErrorDf ? ", so error d.f. = 0" : "";
  return std::string("F is undefined: ") + anova_problem_words(t.problem) + consequence + ".";
}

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
  ui::EndMenu(2, ui::kMenuBoth, 0x2F, 0x2F, 0x2F, 0x70);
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

// A table whose sums of squares left the range of double precision (either end).
bool beyond_range(const AnovaTable& t) {
  return t.problem == AnovaProblem::kOverflow || t.problem == AnovaProblem::kUnderflow;
}

// The entries of such a table as the "%12.4g" columns print them, or "undefined".
struct Entries {
  std::string ss_treat, ms_treat, ss_error, ms_error, ss_total;
};
std::string entry(bool undefined, double value) {
  if (undefined) return kUndefined;
  char text[32];
  std::snprintf(text, sizeof text, "%12.4g", value);
  return text;
}
Entries entries_of(const AnovaTable& t) {
  return {entry(t.ss_treat_undefined, t.ss_treat), entry(t.ss_treat_undefined, t.ms_treat),
          entry(t.ss_error_undefined, t.ss_error),
          entry(t.ss_error_undefined || t.df2 == 0, t.ms_error),
          entry(t.ss_total_undefined, t.ss_treat + t.ss_error)};
}

constexpr const char* kUnavailable =
    "Significance level unavailable: the table file could not be read.";

// The table, for the log or the screen (whose lines carry an extra leading blank).
void write_rows(const ResultOutput& out, const AnovaTable& t) {
  out.print("\n\nSOURCE       d.f.        SS             MS                F\n",
            "\n\n SOURCE       d.f.        SS             MS                F\n");
  out.print("-------------------------------------------------------------\n",
            " -------------------------------------------------------------\n");
  if (beyond_range(t)) {
    const Entries e = entries_of(t);
    out.print("TREATMENTS   %d    %12s  %12s     %12s", " TREATMENTS   %d    %12s  %12s     %12s",
              t.df1, e.ss_treat.c_str(), e.ms_treat.c_str(), kUndefined);
    out.print("\nERROR        %d   %12s  %12s", "\n ERROR        %d   %12s  %12s", t.df2,
              e.ss_error.c_str(), e.ms_error.c_str());
    out.print("\n-------------------------------------------------------------\n\r",
              "\n -------------------------------------------------------------\n\r");
    out.print("TOTAL        %d   %12s\n", " TOTAL        %d   %12s\n", t.df1 + t.df2,
              e.ss_total.c_str());
    return;
  }
  if (t.problem == AnovaProblem::kNone) {
    out.print("TREATMENTS   %d    %12.4g  %12.4g     %12.4g",
              " TREATMENTS   %d    %12.4g  %12.4g     %12.4g", t.df1, t.ss_treat, t.ms_treat, t.f);
  } else {
    out.print("TREATMENTS   %d    %12.4g  %12.4g     %12s",
              " TREATMENTS   %d    %12.4g  %12.4g     %12s", t.df1, t.ss_treat, t.ms_treat,
              kUndefined);
  }
  if (t.problem == AnovaProblem::kNoErrorDf) {
    out.print("\nERROR        %d   %12.4g  %12s", "\n ERROR        %d   %12.4g  %12s", t.df2,
              t.ss_error, kUndefined);
  } else {
    out.print("\nERROR        %d   %12.4g  %12.4g", "\n ERROR        %d   %12.4g  %12.4g", t.df2,
              t.ss_error, t.ms_error);
  }
  out.print("\n-------------------------------------------------------------\n\r",
            "\n -------------------------------------------------------------\n\r");
  out.print("TOTAL        %d   %12.4g\n", " TOTAL        %d   %12.4g\n", t.df1 + t.df2,
            t.ss_treat + t.ss_error);
}

void write_verdict(const ResultOutput& out, const AnovaTable& t, std::optional<float> p) {
  if (t.problem != AnovaProblem::kNone) {
    out.print("\n%s", "\n %s", explanation(t).c_str());
  } else if (!p) {
    out.print("\n%s", "\n %s", kUnavailable);
  } else if (*p == 0.0f) {
    out.print("\nNOT SIGNIFICANT", "\n NOT SIGNIFICANT");
  } else {
    out.print("\np < %5.3f", "\n p < %5.3f", *p);
  }
}

// The sets used as the log lists them: a line each, with the name.
void log_sets_used(const std::vector<int>& group) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  workspace::log_printf("\n\n\nVARNEX ANOVA (F-test)\n----------------------\n\r");
  workspace::log_printf("Sets used:\n");
  for (int index : group) {
    workspace::log_printf("  %c - %s\n", workspace::set_letter(index), ws.sets[index].set_name);
  }
}

// The sets used as the screen lists them: the letters on one or two lines.
void show_sets_used(const std::vector<int>& group) {
  ui::PrintFormatted("\n\n Sets used: ");
  for (std::size_t i = 0; i < group.size(); ++i) {
    ui::PrintFormatted(" %c ", workspace::set_letter(group[i]));
    if (i + 1 == kLettersOnFirstLine) ui::PrintFormatted("\n           ");
  }
}

// The result block after the sets used, for the log and then for the screen.
void write_result(const ResultOutput& out, const std::vector<int>& group, const AnovaTable& t,
                  std::optional<float> p) {
  if (t.problem == AnovaProblem::kEmptyGroup) {
    out.print("\n\nNo analysis: group %d (set %c) has no values.",
              "\n\n No analysis: group %d (set %c) has no values.", t.empty_group,
              workspace::set_letter(group[t.empty_group - 1]));
  } else {
    write_rows(out, t);
    write_verdict(out, t, p);
  }
  out.print("\n\n", "\n\n\n");
}

}  // namespace

void analysis_of_variance() {
  const workspace::Workspace& ws = workspace::TheWorkspace();

  workspace::ProcedureWindow window(1, 4, 20, 74, "[ VARNEX Analysis of Variance (ANOVA) ]");
  if (ws.set_count < 2) {
    workspace::refuse(" %cYou must have a minimum of 2 groups!\n\n", ui::kBell);
    return;
  }

  // The number of groups, then the sets: all of them in letter order when k is the
  // number of active sets.
  const int k = ask_group_count(ws.set_count);
  if (k < 2) return;
  std::vector<int> group;
  if (k == ws.set_count) {
    for (int i = 0; i < k; ++i) group.push_back(i);
  } else if (!ask_groups(k, group)) {
    return;
  }

  // The table and the F look-up.
  std::vector<std::span<const double>> values;
  for (int index : group) {
    const workspace::DataSet& set = ws.sets[index];
    values.emplace_back(set.set_values, static_cast<std::size_t>(set.value_count));
  }
  const AnovaTable table = compute_anova(values);
  std::optional<float> p;
  if (table.problem == AnovaProblem::kNone) p = lookup_f_level(table.f, table.df1, table.df2);

  // The log, then the screen.
  ui::ClearWindow();
  log_sets_used(group);
  write_result(kToLog, group, table, p);
  add_anova_extras(group, table, p);
  show_sets_used(group);
  write_result(kToScreen, group, table, p);
  workspace::wait_for_key();
}

}  // namespace stats
