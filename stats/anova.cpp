#include "stats/anova.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stats/anova_math.h"
#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr char kBell = 7;
constexpr int kLettersOnFirstLine = 13;
constexpr const char* kUndefined = kUndefinedWord;

// The plain-words line shown in place of the verdict when F cannot be formed.
const char* explanation(const AnovaTable& t) {
  switch (t.problem) {
    case AnovaProblem::kNoErrorDf:
      return "F is undefined: every group has only one value, so error d.f. = 0.";
    case AnovaProblem::kNoErrorVariation:
      return "F is undefined: the values do not vary within any group.";
    case AnovaProblem::kOverflow:
      return "F is undefined: the sums of squares are too large (overflow).";
    case AnovaProblem::kUnderflow:
      return "F is undefined: the squares of the values are too small (underflow).";
    default:
      return "";
  }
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

void log_rows(const AnovaTable& t) {
  workspace::log_printf("\n\nSOURCE       d.f.        SS             MS                F\n");
  workspace::log_printf("-------------------------------------------------------------\n");
  if (beyond_range(t)) {
    const Entries e = entries_of(t);
    workspace::log_printf("TREATMENTS   %d    %12s  %12s     %12s", t.df1, e.ss_treat.c_str(),
                          e.ms_treat.c_str(), kUndefined);
    workspace::log_printf("\nERROR        %d   %12s  %12s", t.df2, e.ss_error.c_str(),
                          e.ms_error.c_str());
    workspace::log_printf("\n-------------------------------------------------------------\n\r");
    workspace::log_printf("TOTAL        %d   %12s\n", t.df1 + t.df2, e.ss_total.c_str());
    return;
  }
  if (t.problem == AnovaProblem::kNone) {
    workspace::log_printf("TREATMENTS   %d    %12.4g  %12.4g     %12.4g", t.df1, t.ss_treat,
                          t.ms_treat, t.f);
  } else {
    workspace::log_printf("TREATMENTS   %d    %12.4g  %12.4g     %12s", t.df1, t.ss_treat,
                          t.ms_treat, kUndefined);
  }
  if (t.problem == AnovaProblem::kNoErrorDf) {
    workspace::log_printf("\nERROR        %d   %12.4g  %12s", t.df2, t.ss_error, kUndefined);
  } else {
    workspace::log_printf("\nERROR        %d   %12.4g  %12.4g", t.df2, t.ss_error, t.ms_error);
  }
  workspace::log_printf("\n-------------------------------------------------------------\n\r");
  workspace::log_printf("TOTAL        %d   %12.4g\n", t.df1 + t.df2, t.ss_treat + t.ss_error);
}

void log_verdict(const AnovaTable& t, std::optional<float> p) {
  if (t.problem != AnovaProblem::kNone) {
    workspace::log_printf("\n%s", explanation(t));
  } else if (!p) {
    workspace::log_printf("\n%s", kUnavailable);
  } else if (*p == 0.0f) {
    workspace::log_printf("\nNOT SIGNIFICANT");
  } else {
    workspace::log_printf("\np < %5.3f", *p);
  }
}

void log_result(const std::vector<int>& group, const AnovaTable& t, std::optional<float> p) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  workspace::log_printf("\n\n\nVARNEX ANOVA (F-test)\n----------------------\n\r");
  workspace::log_printf("Sets used:\n");
  for (int index : group) {
    workspace::log_printf("  %c - %s\n", workspace::set_letter(index), ws.sets[index].set_name);
  }
  if (t.problem == AnovaProblem::kEmptyGroup) {
    workspace::log_printf("\n\nNo analysis: group %d (set %c) has no values.", t.empty_group,
                          workspace::set_letter(group[t.empty_group - 1]));
  } else {
    log_rows(t);
    log_verdict(t, p);
  }
  workspace::log_printf("\n\n");
}

void show_rows(const AnovaTable& t) {
  ui::PrintFormatted("\n\n SOURCE       d.f.        SS             MS                F\n");
  ui::PrintFormatted(" -------------------------------------------------------------\n");
  if (beyond_range(t)) {
    const Entries e = entries_of(t);
    ui::PrintFormatted(" TREATMENTS   %d    %12s  %12s     %12s", t.df1, e.ss_treat.c_str(),
                       e.ms_treat.c_str(), kUndefined);
    ui::PrintFormatted("\n ERROR        %d   %12s  %12s", t.df2, e.ss_error.c_str(),
                       e.ms_error.c_str());
    ui::PrintFormatted("\n -------------------------------------------------------------\n\r");
    ui::PrintFormatted(" TOTAL        %d   %12s\n", t.df1 + t.df2, e.ss_total.c_str());
    return;
  }
  if (t.problem == AnovaProblem::kNone) {
    ui::PrintFormatted(" TREATMENTS   %d    %12.4g  %12.4g     %12.4g", t.df1, t.ss_treat,
                       t.ms_treat, t.f);
  } else {
    ui::PrintFormatted(" TREATMENTS   %d    %12.4g  %12.4g     %12s", t.df1, t.ss_treat,
                       t.ms_treat, kUndefined);
  }
  if (t.problem == AnovaProblem::kNoErrorDf) {
    ui::PrintFormatted("\n ERROR        %d   %12.4g  %12s", t.df2, t.ss_error, kUndefined);
  } else {
    ui::PrintFormatted("\n ERROR        %d   %12.4g  %12.4g", t.df2, t.ss_error, t.ms_error);
  }
  ui::PrintFormatted("\n -------------------------------------------------------------\n\r");
  ui::PrintFormatted(" TOTAL        %d   %12.4g\n", t.df1 + t.df2, t.ss_treat + t.ss_error);
}

void show_verdict(const AnovaTable& t, std::optional<float> p) {
  if (t.problem != AnovaProblem::kNone) {
    ui::PrintFormatted("\n %s", explanation(t));
  } else if (!p) {
    ui::PrintFormatted("\n %s", kUnavailable);
  } else if (*p == 0.0f) {
    ui::PrintFormatted("\n NOT SIGNIFICANT");
  } else {
    ui::PrintFormatted("\n p < %5.3f", *p);
  }
}

void show_result(const std::vector<int>& group, const AnovaTable& t, std::optional<float> p) {
  ui::PrintFormatted("\n\n Sets used: ");
  for (std::size_t i = 0; i < group.size(); ++i) {
    ui::PrintFormatted(" %c ", workspace::set_letter(group[i]));
    if (i + 1 == kLettersOnFirstLine) ui::PrintFormatted("\n           ");
  }
  if (t.problem == AnovaProblem::kEmptyGroup) {
    ui::PrintFormatted("\n\n No analysis: group %d (set %c) has no values.", t.empty_group,
                       workspace::set_letter(group[t.empty_group - 1]));
  } else {
    show_rows(t);
    show_verdict(t, p);
  }
  ui::PrintFormatted("\n\n\n");
}

}  // namespace

void analysis_of_variance() {
  const workspace::Workspace& ws = workspace::TheWorkspace();

  // 1. The window.
  ui::OpenWindow(1, 4, 20, 74, ui::kBorderDouble, 0x0F, 0x2F);
  workspace::shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle("[ VARNEX Analysis of Variance (ANOVA) ]", ui::kTitleCentre, 0x0F);
  if (ws.set_count < 2) {
    ui::PrintFormatted(" %cYou must have a minimum of 2 groups!\n\n", kBell);
    workspace::wait_for_key();
    ui::CloseWindow();
    return;
  }

  // 2. The number of groups, then the sets: all of them in letter order when k is the
  // number of active sets.
  const int k = ask_group_count(ws.set_count);
  if (k < 2) {
    ui::CloseWindow();
    return;
  }
  std::vector<int> group;
  if (k == ws.set_count) {
    for (int i = 0; i < k; ++i) group.push_back(i);
  } else if (!ask_groups(k, group)) {
    ui::CloseWindow();
    return;
  }

  // 3. The table and the F look-up.
  std::vector<std::span<const double>> values;
  for (int index : group) {
    const workspace::DataSet& set = ws.sets[index];
    values.emplace_back(set.set_values, static_cast<std::size_t>(set.value_count));
  }
  const AnovaTable table = compute_anova(values);
  std::optional<float> p;
  if (table.problem == AnovaProblem::kNone) p = lookup_f_level(table.f, table.df1, table.df2);

  // 4. The log, then the screen.
  ui::ClearWindow();
  log_result(group, table, p);
  add_anova_extras(group, table, p);
  show_result(group, table, p);
  workspace::wait_for_key();
  ui::CloseWindow();
}

}  // namespace stats
