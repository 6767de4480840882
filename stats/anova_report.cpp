/*
 * Writes one run's result to the results log and to the window through the same row-writing code,
 * and gathers its numbers as figures for the results file and the report page. report_anova does
 * the log, file and page; show_anova repeats the block on the screen. Each out.print call takes
 * the log's format, then the screen's, then one list of arguments, so both formats must use the
 * same arguments in the same order. The table's problem decides which entries are numbers, and it
 * is tested before p, which is empty both for an undefined F and for an unread table file.
 */
#include "stats/anova_report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "stats/anova_exact.h"
#include "stats/figure_rows.h"
#include "stats/report_feed.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/report_sink.h"
#include "workspace/results_log.h"

namespace stats {
namespace {

// At 13 letters a line, the maximum of 26 groups fills exactly two lines.
constexpr int kLettersOnFirstLine = 13;
constexpr const char* kUndefined = kUndefinedWord;

// The plain-words line shown in place of the verdict when F cannot be formed.
std::string explanation(const AnovaTable& t) {
  // Only this reason gets a consequence: "F is undefined: every group has only one value, so error
  // d.f. = 0."
  const char* consequence = t.problem == AnovaProblem::kNoErrorDf ? ", so error d.f. = 0" : "";
  return std::string("F is undefined: ") + anova_problem_words(t.problem) + consequence + ".";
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
  // Four significant digits with a sign and a three-digit exponent, as in "-1.234e+308", take 11
  // characters. The width pads them to 12, so 32 bytes are ample.
  char text[32];
  std::snprintf(text, sizeof text, "%12.4g", value);
  return text;
}
Entries entries_of(const AnovaTable& t) {
  // MS error has a second condition: overflowed() does not divide when df2 is 0 and leaves
  // ms_error at 0, which would otherwise print as if it were a result.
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
  // Only overflow and underflow set the undefined flags, so only their tables need entries turned
  // into text first. Either column may then hold a number or the word, which is why these formats
  // use %12s throughout. F is undefined in both cases.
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
  // An empty group does not get this far, since write_result turns it away. What remains is a
  // complete table, no error d.f. or no error variation, and only the first has an F to print.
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
    // Also serves groups without inner variation: MS error is then a true 0 and is printed as
    // such, while F above it reads as undefined.
    out.print("\nERROR        %d   %12.4g  %12.4g", "\n ERROR        %d   %12.4g  %12.4g", t.df2,
              t.ss_error, t.ms_error);
  }
  out.print("\n-------------------------------------------------------------\n\r",
            "\n -------------------------------------------------------------\n\r");
  // The degrees of freedom add up to n - 1: 3 groups of 10 values give 2 + 27 = 29.
  out.print("TOTAL        %d   %12.4g\n", " TOTAL        %d   %12.4g\n", t.df1 + t.df2,
            t.ss_treat + t.ss_error);
}

// Picks one closing line. The problem has to be tested before p, because run_anova leaves p empty
// when F is undefined too, and the table file would be blamed for it. A level of exactly 0 stands
// for no significance, so it must be caught before the last branch, which would print "p < 0.000".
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
void log_sets_used(const workspace::Workspace& ws, const std::vector<int>& group) {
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
  // With an empty group the table holds only counts and zeros, so no rows are written. empty_group
  // counts from 1 and the vector from 0: group 2 is the set at group[1].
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

// The block's figures as the log gives them, for the results file.
Figures logged_figures(const AnovaTable& table, const std::optional<float>& p) {
  // No sums were formed for an empty group, so a missing F with its reason is the only figure
  // given.
  if (table.problem == AnovaProblem::kEmptyGroup) {
    return {missing_figure("F", "a group has no values")};
  }
  auto with_df = [](Figure f, int df) {
    f.df = df;
    return f;
  };
  Figures f;
  f.push_back(with_df(plain_figure("SS treatments", table.ss_treat), table.df1));
  f.push_back(with_df(plain_figure("MS treatments", table.ms_treat), table.df1));
  f.push_back(with_df(plain_figure("SS error", table.ss_error), table.df2));
  const char* no_df = "every group has only one value";
  f.push_back(with_df(table.problem == AnovaProblem::kNoErrorDf
                          ? missing_figure("MS error", no_df)
                          : plain_figure("MS error", table.ms_error),
                      table.df2));
  f.push_back(
      with_df(plain_figure("SS total", table.ss_treat + table.ss_error), table.df1 + table.df2));
  const char* why =
      table.problem == AnovaProblem::kNoErrorDf ? no_df : "the values do not vary within any group";
  Figure F = table.problem == AnovaProblem::kNone ? plain_figure("F", table.f)
                                                  : missing_figure("F", why);
  F.df = table.df1;
  F.df2 = table.df2;
  // If the table file could not be read, F itself is still given, but without a level.
  if (table.problem == AnovaProblem::kNone && p) F.level = widened(*p);
  f.push_back(F);
  return f;
}

// The page's section: a box for each group on one axis, the grand mean marked, and
// "F(2, 27) = 5.12, p = .013, η² = .28".
workspace::ReportRecord page_record(const workspace::Workspace& ws, const AnovaRun& run) {
  workspace::ReportRecord r = box_record(ws, "One-way analysis of variance", run.sets);
  // The mean is taken over all values, not over the group means, so larger groups weigh more: {1,
  // 2, 3} and {9} give 15 / 4 = 3.75, not 5.5.
  double sum = 0.0;
  std::size_t n = 0;
  for (const workspace::ReportSet& s : r.sets) {
    for (double v : s.values) sum += v;
    n += s.values.size();
  }
  // Without any values, or when the sum overflows, no grand mean is set on the record.
  if (n > 0 && std::isfinite(sum / n)) r.grand_mean = sum / n;
  const ExactAnova e = exact_anova(run.table);
  const double df1 = run.table.df1, df2 = run.table.df2;
  // The sentence uses the computed upper-tail p, not the looked-up level in the log's verdict. F
  // and p share one reason, so they are undefined together.
  r.sentence = {apa_statistic("F", run.table.f, {df1, df2}, e.p_why), apa_p_value(e.p, e.p_why),
                apa_statistic("η²", e.eta_squared, {}, e.eta_why, true)};
  return r;
}

}  // namespace

void report_anova(const workspace::Workspace& ws, const AnovaRun& run) {
  log_sets_used(ws, run.sets);
  write_result(kToLog, run.sets, run.table, run.p);
  // Deferred, so the tests and the comparisons of every pair are computed only if a receiver calls
  // this; when neither output is wanted, none of it runs. It captures by reference, so ws and run
  // must outlive it.
  const auto exact = [&] {
    Figures f = exact_anova_figures(exact_anova(run.table), run.table);
    Groups groups;
    std::vector<char> letters;
    // Both vectors are filled in the same order, because the pairwise figures use a group's
    // position to find its letter.
    for (int set : run.sets) {
      groups.push_back(set_values(ws, set));
      letters.push_back(workspace::set_letter(set));
    }
    append(f, anova_check_figures(groups, letters));
    return f;
  };
  if (block_figures_wanted())
    add_block_figures("anova", set_letters(run.sets), logged_figures(run.table, run.p), exact);
  if (workspace::report_wanted())
    send_report(page_record(ws, run), logged_figures(run.table, run.p), exact);
}

void show_anova(const workspace::Workspace&, const AnovaRun& run) {
  show_sets_used(run.sets);
  write_result(kToScreen, run.sets, run.table, run.p);
}

}  // namespace stats
