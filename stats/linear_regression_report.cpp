/*
 * Turns a finished regression run into its outputs: the text block for the log and the screen, the
 * figures for the results file, and the record for the report page. report_linear_regression
 * writes the log block first and then serves the results file and the page if they are wanted;
 * show_linear_regression draws the same block in the window. The table-based numbers come from the
 * fit as it stands, while the exact ones are computed again from the workspace sets. The last page
 * record is kept in one static slot, where regression_page_of finds it for a later prediction.
 */
#include "stats/linear_regression_report.h"

#include <cmath>
#include <string>

#include "stats/distributions.h"
#include "stats/figure_rows.h"
#include "stats/linear_regression_exact.h"
#include "stats/report_feed.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/report_sink.h"
#include "workspace/results_log.h"

namespace stats {
namespace {

// A value that could not be computed, with its reason: "undefined (df < 1)".
std::string undefined(Undefined reason) {
  return std::string(kUndefinedWord) + " (" + undefined_reason_text(reason) + ")";
}

// The results block, for the log and then for the screen: the screen's lines carry an
// extra leading blank, its r lines break differently and its r squared is the code-page
// character. Where a value could not be computed, the words of its reason stand in place
// of the number.
void write_results(const ResultOutput& out, const workspace::Workspace& ws,
                   const RegressionFit& fit) {
  // x_set and y_set index the workspace directly, so both must be valid set numbers even when the
  // fit itself is undefined.
  const workspace::DataSet& xs = ws.sets[fit.x_set];
  const workspace::DataSet& ys = ws.sets[fit.y_set];
  // print takes the log's format first and the screen's second, with one argument list for both,
  // so the two formats must use the same conversions in the same order.
  out.print("CORRELATION ANALYSIS\n\n", "\n CORRELATION ANALYSIS\n");
  out.print("Independent variable (X)=SET %c - %s\n", " Independent variable (X)=SET %c - %s\n",
            workspace::set_letter(fit.x_set), xs.set_name);
  out.print("Dependent   variable (Y)=SET %c - %s\n", " Dependent   variable (Y)=SET %c - %s\n",
            workspace::set_letter(fit.y_set), ys.set_name);
  out.print("\nNumber of X,Y pairs = %d", "\n Number of X,Y pairs = %d", fit.n);
  if (fit.r_defined()) {
    out.print("\n\nCorrelation  Coefficient  (r)  = %g ",
              "\n Correlation  Coefficient  (r)  = %g \n", fit.r);
    // The log's line opens with the line break that its r line above lacks. In the screen's format
    // the closing bracket also ends the \xfd escape; a hex digit in that place would be read as
    // part of it.
    out.print("\n                         (r^2) = %g \n\n",
              "                           (r\xfd) = %g \n\n", fit.r * fit.r);
    // Tested before p == 0, because fit_line leaves p at 0 until a lookup fills it: in the other
    // order a table that could not be consulted would read as "Not significant."
    if (!fit.p_available) {
      out.print("t-ratio = %g    Degrees of Freedom (df) = %d    p unavailable\n\n",
                " t-ratio = %g    Degrees of Freedom (df) = %d    p unavailable\n\n", fit.t,
                fit.df);
    } else if (fit.p == 0.0f) {
      // No level reached: "p < 0.000" would claim the opposite. The window is too narrow
      // for the words at the end of the line, so there they take the blank line below.
      out.print("t-ratio = %g    Degrees of Freedom (df) = %d    Not significant.\n\n",
                " t-ratio = %g    Degrees of Freedom (df) = %d\n Not significant.\n", fit.t,
                fit.df);
    } else {
      // p is the table level that t reached, so a level of 0.05 prints as "p < 0.050".
      out.print("t-ratio = %g    Degrees of Freedom (df) = %d    p < %5.3f\n\n",
                " t-ratio = %g    Degrees of Freedom (df) = %d    p < %5.3f\n\n", fit.t, fit.df,
                fit.p);
    }
  } else {
    const std::string r = undefined(fit.r_undefined);
    out.print("\n\nCorrelation  Coefficient  (r)  = %s ",
              "\n Correlation  Coefficient  (r)  = %s \n", r.c_str());
    out.print("\n                         (r^2) = %s \n\n",
              "                           (r\xfd) = %s \n\n", r.c_str());
    // Only the bare word stands here, as the reason is already given on the r lines above; df is
    // still a valid number.
    out.print("t-ratio = %s    Degrees of Freedom (df) = %d\n\n",
              " t-ratio = %s    Degrees of Freedom (df) = %d\n\n", kUndefinedWord, fit.df);
  }
  out.print("LINEAR REGRESSION ANALYSIS: (y=a + bx)\n\n",
            " LINEAR REGRESSION ANALYSIS: (y=a + bx)\n");
  // The line is tested before the standard deviations because fit_line marks both undefined when
  // there is no line. Two unweighted pairs with different X take the middle branch: a and b are
  // printed, with "undefined (df < 1)" for SDa and SDb.
  if (!fit.line_defined()) {
    const std::string line = undefined(fit.line_undefined);
    out.print("Y-intercept (a) = %s\n", " Y-intercept (a) = %s\n", line.c_str());
    out.print("Slope       (b) = %s\n", " Slope       (b) = %s\n", line.c_str());
  } else if (!fit.sd_defined()) {
    const std::string sd = undefined(fit.sd_undefined);
    out.print("Y-intercept (a) = %-12.5g    SDa = %s\n", " Y-intercept (a) = %-12.5g    SDa = %s\n",
              fit.a, sd.c_str());
    out.print("Slope       (b) = %-12.5g    SDb = %s\n", " Slope       (b) = %-12.5g    SDb = %s\n",
              fit.b, sd.c_str());
  } else {
    out.print("Y-intercept (a) = %-12.5g    SDa = %-10.4g\n",
              " Y-intercept (a) = %-12.5g    SDa = %-10.4g\n", fit.a, fit.sda);
    out.print("Slope       (b) = %-12.5g    SDb = %-10.4g\n",
              " Slope       (b) = %-12.5g    SDb = %-10.4g\n", fit.b, fit.sdb);
  }
  out.print("\nWeighting = ", "\n Weighting = ");
  out.same("%s\n", weighting_word(fit.weighting));
  out.same("\n\n");
}

// The block's figures as the log gives them, for the results file.
Figures logged_figures(const RegressionFit& fit) {
  // The list has the same eight names in the same order whatever could be computed; a number
  // without a value becomes a missing figure with its reason and is not dropped.
  Figures f;
  f.push_back(plain_figure("N pairs", fit.n));
  const char* r_why = undefined_reason_text(fit.r_undefined);
  if (fit.r_defined()) {
    f.push_back(plain_figure("r", fit.r));
    f.push_back(plain_figure("r^2", fit.r * fit.r));
    Figure t = single_figure("t of r", fit.t);
    t.df = fit.df;
    // The level is set only if the table was consulted. It may then be 0, which means that no
    // level was reached.
    if (fit.p_available) t.level = widened(fit.p);
    f.push_back(t);
  } else {
    f.push_back(missing_figure("r", r_why));
    f.push_back(missing_figure("r^2", r_why));
    Figure t = missing_figure("t of r", r_why);
    t.df = fit.df;
    f.push_back(t);
  }
  const char* line_why = undefined_reason_text(fit.line_undefined);
  // Without a line the standard deviations take the line's reason, so the four figures of a and b
  // give one explanation.
  const char* sd_why = fit.line_defined() ? undefined_reason_text(fit.sd_undefined) : line_why;
  f.push_back(fit.line_defined() ? plain_figure("a", fit.a) : missing_figure("a", line_why));
  f.push_back(fit.line_defined() && fit.sd_defined() ? plain_figure("SDa", fit.sda)
                                                     : missing_figure("SDa", sd_why));
  f.push_back(fit.line_defined() ? plain_figure("b", fit.b) : missing_figure("b", line_why));
  f.push_back(fit.line_defined() && fit.sd_defined() ? plain_figure("SDb", fit.sdb)
                                                     : missing_figure("SDb", sd_why));
  return f;
}

std::string procedure_name(Weighting weighting) {
  if (weighting == Weighting::kNone) return "regression";
  return std::string("regression (") + weighting_word(weighting) + " weighting)";
}

// The weighting as the page names it.
std::string weighting_name(Weighting weighting, int sd_set) {
  // sd_set is read only under instrumental weighting, where it must be a real set index; otherwise
  // it may be negative.
  switch (weighting) {
    case Weighting::kInstrumental:
      return std::string(weighting_word(weighting)) + ", weights 1/SD\u00b2 from set " +
             workspace::set_letter(sd_set);
    case Weighting::kStatistical:
      return std::string(weighting_word(weighting)) + ", weights 1/|y|";
    case Weighting::kNone: break;
  }
  return weighting_word(weighting);
}

// The last regression's section, for the predictions that follow it.
struct RememberedFit {
  // False until the first page is remembered, so an empty slot cannot match a fit whose numbers
  // are all at their defaults.
  bool valid = false;
  RegressionFit fit;
  workspace::ReportRecord record;
};
// One slot for the whole program, created at the first call; each new regression page overwrites
// the one before.
RememberedFit& remembered() {
  static RememberedFit r;
  return r;
}

void remember_regression_page(const workspace::ReportRecord& r, const LinearRegressionRun& run) {
  remembered() = {true, run.fit, r};
}

// The 95 % interval of r by Fisher's z, for more than three pairs and |r| < 1.
workspace::ApaTerm r_interval(double r, int n, const std::string& why) {
  // The order of these tests matters: r is meaningless when why is set, three pairs or fewer would
  // put 0 or less under the root below, and atanh has no finite value at |r| = 1.
  if (!why.empty()) return apa_interval(0, 0, why, true);
  if (n <= 3) return apa_interval(0, 0, "it needs more than three pairs", true);
  if (std::fabs(r) >= 1.0) return apa_interval(0, 0, "r is 1 in magnitude", true);
  constexpr double kNormal975 = 1.959963984540054;
  // The interval is even on the z scale and skewed on that of r, and tanh keeps it within -1 and
  // 1. With r = 0.5 and 28 pairs, z is 0.549 and h is 1.96 / 5 = 0.392, which gives about 0.16 to
  // 0.74.
  const double z = std::atanh(r), h = kNormal975 / std::sqrt(n - 3.0);
  return apa_interval(std::tanh(z - h), std::tanh(z + h), "", true);
}

}  // namespace

workspace::ReportRecord regression_page_record(const workspace::Workspace& ws,
                                               const LinearRegressionRun& run) {
  const RegressionFit& fit = run.fit;
  const double* sd = run.sd_set >= 0 ? ws.sets[run.sd_set].set_values : nullptr;
  workspace::ReportRecord r;
  r.procedure = "Linear regression and correlation";
  r.sets = {report_set(ws, fit.x_set, false, fit.n), report_set(ws, fit.y_set, false, fit.n)};
  r.chart = workspace::ReportChart::kScatter;
  // The result owns its strings and residuals and keeps none of these pointers, so the values
  // behind them need to last only for this call.
  const ExactRegression e = exact_regression(fit, set_values(ws, fit.x_set).data(),
                                             set_values(ws, fit.y_set).data(), sd);
  r.fit.weighting = weighting_name(fit.weighting, run.sd_set);
  r.fit.why = fit.line_defined() ? "" : undefined_reason_text(fit.line_undefined);
  r.fit.a = fit.a;
  r.fit.b = fit.b;
  r.fit.band_why = e.line_why.empty() ? e.se_why : e.line_why;
  // An empty band_why also means df >= 1, so t_95_point has a row to work with. The usual
  // half-width of the band at x is t * sqrt(scale * (1/sum_w + (x - x_mean)^2 / sxx)), hence these
  // five numbers.
  if (r.fit.band_why.empty()) {
    r.fit.t = t_95_point(e.df);
    r.fit.scale = e.scale;
    r.fit.sum_w = e.sum_w;
    r.fit.x_mean = e.x_mean;
    r.fit.sxx = e.sxx;
  }
  // exact_regression returns early without a line and leaves r_why empty, so the line's reason has
  // to come first; otherwise the untouched r = 0 would pass for a result.
  const std::string& r_why = e.line_why.empty() ? e.r_why : e.line_why;
  r.sentence = {apa_statistic("r", e.r, {static_cast<double>(e.df)}, r_why, true),
                apa_p_value(e.p, r_why), r_interval(e.r, fit.n, r_why)};
  return r;
}

// Returns null when the slot is empty or holds another regression. Comparing a and b with != is
// sound because the slot keeps a copy of the fit, not a recomputed one. The pointer leads into the
// slot, so the next remembered page changes what it shows.
const workspace::ReportRecord* regression_page_of(const RegressionFit& fit) {
  const RememberedFit& r = remembered();
  if (!r.valid || r.fit.x_set != fit.x_set || r.fit.y_set != fit.y_set || r.fit.n != fit.n ||
      r.fit.a != fit.a || r.fit.b != fit.b || r.fit.weighting != fit.weighting)
    return nullptr;
  return &r.record;
}

void report_linear_regression(const workspace::Workspace& ws, const LinearRegressionRun& run) {
  const RegressionFit& fit = run.fit;
  workspace::log_printf("\n\nResults of linear regression and correlation.\n");
  workspace::log_printf("------------------------------------------------\n\n");
  write_results(kToLog, ws, fit);
  const double* sd = run.sd_set >= 0 ? ws.sets[run.sd_set].set_values : nullptr;
  // Holds ws, fit and sd by reference, so it must be run before this function returns. Each run
  // computes the exact figures afresh.
  const auto exact = [&] {
    const ExactRegression e = exact_regression(fit, set_values(ws, fit.x_set).data(),
                                               set_values(ws, fit.y_set).data(), sd);
    Figures f = exact_regression_figures(e);
    append(f, regression_check_figures(e));
    return f;
  };
  if (block_figures_wanted())
    add_block_figures(procedure_name(fit.weighting).c_str(),
                      set_letters({fit.x_set, fit.y_set}), logged_figures(fit), exact);
  if (workspace::report_wanted()) {
    workspace::ReportRecord r = regression_page_record(ws, run);
    // Must come before send_report: the slot takes its own copy here, and the next line moves the
    // record away.
    remember_regression_page(r, run);
    send_report(std::move(r), logged_figures(fit), exact);
  }
}

// Writes nothing to the log and computes nothing anew, so it can be called again to redraw the
// block.
void show_linear_regression(const workspace::Workspace& ws, const LinearRegressionRun& run) {
  ui::ClearWindow(ui::WindowAttribute());
  write_results(kToScreen, ws, run.fit);
}

}  // namespace stats
