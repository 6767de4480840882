#include "stats/t_test_report.h"

#include <optional>
#include <utility>
#include <vector>

#include "stats/figure_rows.h"
#include "stats/report_feed.h"
#include "stats/result_output.h"
#include "stats/t_test_exact.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/report_sink.h"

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

// The sets with fewer than two values, each once, for the notes below the table. With
// one value in each set the reason for t says it all, and the block then fits the window.
std::vector<std::pair<char, SetMoments>> notes_for(const TTestRun& c, const TTestResult& r) {
  std::vector<std::pair<char, SetMoments>> notes;
  if (r.undefined == TUndefined::kNoFreedom) return notes;
  if (!r.first.has_sd()) notes.emplace_back(workspace::set_letter(c.first), r.first);
  if (!r.second.has_sd() && c.second != c.first)
    notes.emplace_back(workspace::set_letter(c.second), r.second);
  return notes;
}

// The result block, for the log and then for the screen: the screen's lines carry an
// extra leading blank, and the first and last lines end differently.
void write_result(const ResultOutput& out, const workspace::Workspace& ws, const TTestRun& c) {
  const TTestResult& r = c.t;
  const std::optional<float>& p = c.p;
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

// A set's rows for the results file.
void add_set_rows(Figures& f, char letter, const SetMoments& m) {
  const char* none = "the set has no values";
  const char* one = "it needs at least two values";
  f.push_back(for_set(letter, m.has_mean() ? plain_figure("mean", m.mean)
                                           : missing_figure("mean", none)));
  f.push_back(for_set(letter, m.has_sd() ? plain_figure("SD", m.sd) : missing_figure("SD", one)));
  f.push_back(
      for_set(letter, m.has_sd() ? plain_figure("SEM", m.sem) : missing_figure("SEM", one)));
  f.push_back(for_set(letter, plain_figure("N", m.n)));
}

// The block's figures as the log gives them: the rows of both sets, then t with the
// table's level.
Figures logged_figures(const TTestRun& run) {
  const TTestResult& r = run.t;
  Figures f;
  add_set_rows(f, workspace::set_letter(run.first), r.first);
  add_set_rows(f, workspace::set_letter(run.second), r.second);
  const char* why = r.undefined == TUndefined::kEmptySet    ? "a set has no values"
                    : r.undefined == TUndefined::kNoFreedom ? "no degrees of freedom"
                                                            : "no spread within the sets";
  Figure t = r.undefined == TUndefined::kNone ? single_figure("t", r.t) : missing_figure("t", why);
  t.df = r.df;
  if (r.undefined == TUndefined::kNone && run.p) t.level = widened(*run.p);
  f.push_back(t);
  return f;
}

// The page's section: both sets side by side on one axis, and
// "t(18) = −1.86, p = .079, d = −0.83, 95% CI [−3.36, 0.20]" (the first set less the second).
workspace::ReportRecord page_record(const workspace::Workspace& ws, const TTestRun& run) {
  workspace::ReportRecord r = box_record(ws, "t-test", {run.first, run.second});
  const ExactTTest e = exact_t_test(set_values(ws, run.first), set_values(ws, run.second));
  const std::string& why = e.pooled_why;
  r.sentence = {apa_statistic("t", e.t, {e.df}, why), apa_p_value(e.p, why),
                apa_statistic("d", e.cohens_d, {}, why), apa_interval(e.ci_low, e.ci_high, why)};
  r.notes = {"The difference, t, d and the interval are the first set's mean less the "
             "second's, with the pooled variance."};
  return r;
}

}  // namespace

void report_t_test(const workspace::Workspace& ws, const TTestRun& run) {
  write_result(kToLog, ws, run);
  const auto exact = [&] {
    const auto first = set_values(ws, run.first), second = set_values(ws, run.second);
    const ExactTTest e = exact_t_test(first, second);
    Figures f = exact_t_test_figures(e);
    append(f, t_test_check_figures(e, workspace::set_letter(run.first), first,
                                   workspace::set_letter(run.second), second));
    return f;
  };
  if (block_figures_wanted())
    add_block_figures("t-test", set_letters({run.first, run.second}), logged_figures(run), exact);
  if (workspace::report_wanted()) send_report(page_record(ws, run), logged_figures(run), exact);
}

void show_t_test(const workspace::Workspace& ws, const TTestRun& run) {
  ui::ClearWindow(ui::WindowAttribute());
  write_result(kToScreen, ws, run);
}

}  // namespace stats
