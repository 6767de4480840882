/*
 * Converts data sets, figures and sentence terms into the forms the report page takes. report_set
 * copies one set's values, and box_record collects several of them under a procedure's name. The
 * apa_ functions each fill one term, which description_terms combines into the description of a
 * sample. send_report comes last: it adds the converted figures to a record and passes it on.
 */
#include "stats/report_feed.h"

#include <cmath>
#include <utility>

#include "stats/summary_statistics_exact.h"
#include "workspace/report_sink.h"

namespace stats {

workspace::ReportSet report_set(const workspace::Workspace& ws, int set, bool with_mean,
                                int count) {
  const workspace::DataSet& s = ws.sets[set];
  workspace::ReportSet r;
  r.letter = workspace::set_letter(set);
  r.name = s.set_name;
  while (!r.name.empty() && r.name.back() == ' ') r.name.pop_back();
  // With 10 values stored, a count of 4 takes 4, while 25 or -1 takes all 10.
  const int n = count < 0 ? s.value_count : std::min(count, static_cast<int>(s.value_count));
  r.values.assign(s.set_values, s.set_values + n);
  if (!with_mean || n < 1) return r;
  // Computed from the copied values, so the mean and interval describe the first n values and not
  // the whole set.
  const ExactSummary e = exact_summary(r.values);
  if (std::isfinite(e.mean)) r.mean = e.mean;
  // One value has a mean but no spread, so the interval stays unset while the mean is kept.
  if (n >= 2 && std::isfinite(e.ci_low) && std::isfinite(e.ci_high)) {
    r.ci_low = e.ci_low;
    r.ci_high = e.ci_high;
  }
  return r;
}

workspace::ReportRecord box_record(const workspace::Workspace& ws, const char* procedure,
                                   const std::vector<int>& sets) {
  workspace::ReportRecord r;
  r.procedure = procedure;
  for (int set : sets) r.sets.push_back(report_set(ws, set));
  r.chart = workspace::ReportChart::kBoxes;
  return r;
}

// Copies field by field and leaves out p_row, which only names a row of the results file; p itself
// goes along.
std::vector<workspace::ReportFigure> report_figures(const Figures& figures) {
  std::vector<workspace::ReportFigure> out;
  for (const Figure& f : figures) {
    workspace::ReportFigure r;
    r.statistic = f.statistic;
    r.label = f.label;
    r.value = f.value;
    r.upper = f.upper;
    r.interval = f.interval;
    r.df = f.df;
    r.df2 = f.df2;
    r.p = f.p;
    r.level = f.level;
    r.why = f.why;
    r.sets = f.sets;
    out.push_back(std::move(r));
  }
  return out;
}

// Leaves kind at its default, unlike the p and interval terms below, which set their own.
workspace::ApaTerm apa_statistic(const char* symbol, double value, std::vector<double> df,
                                 const std::string& why, bool bounded, int decimals) {
  workspace::ApaTerm t;
  t.symbol = symbol;
  t.value = value;
  t.df = std::move(df);
  t.why = why;
  t.bounded = bounded;
  t.decimals = decimals;
  return t;
}

workspace::ApaTerm apa_p_value(double p, const std::string& why) {
  workspace::ApaTerm t;
  t.kind = workspace::ApaTerm::Kind::kP;
  t.value = p;
  t.why = why;
  return t;
}

workspace::ApaTerm apa_interval(double low, double high, const std::string& why, bool bounded) {
  workspace::ApaTerm t;
  t.kind = workspace::ApaTerm::Kind::kInterval;
  t.value = low;
  t.upper = high;
  t.why = why;
  t.bounded = bounded;
  return t;
}

std::vector<workspace::ApaTerm> description_terms(std::span<const double> values,
                                                  bool with_interval) {
  const ExactSummary e = exact_summary(values);
  const std::string none = e.n < 1 ? "the set has no values" : "";
  // A set of one value thus gets M, Mdn and N, but a reason in place of SD and the interval; an
  // empty set gets a reason for everything except N.
  const std::string spread = e.n < 1 ? none : e.n < 2 ? "it needs at least two values" : "";
  std::vector<workspace::ApaTerm> terms = {
      apa_statistic("M", e.mean, {}, none), apa_statistic("SD", e.sd, {}, spread),
      apa_statistic("N", e.n, {}, "", false, 0)};
  terms.push_back(with_interval ? apa_interval(e.ci_low, e.ci_high, spread)
                                : apa_statistic("Mdn", e.median, {}, none));
  return terms;
}

void send_report(workspace::ReportRecord record, const Figures& logged,
                 const std::function<Figures()>& exact) {
  // Comes before exact is called, so its computation costs nothing when no page is wanted.
  if (!workspace::report_wanted()) return;
  record.figures = report_figures(logged);
  // exact may be an empty function; calling one would throw std::bad_function_call.
  if (exact) record.exact_figures = report_figures(exact());
  workspace::send_to_report(record);
}

}  // namespace stats
