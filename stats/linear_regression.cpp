// Linear regression and correlation: the dialogue, the results blocks, and the hand-over
// to prediction and export.
#include "stats/linear_regression.h"

#include <optional>
#include <string>

#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/graphics_export.h"
#include "stats/prediction.h"
#include "stats/regression_math.h"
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

const workspace::DataSet& set_at(int index) { return workspace::TheWorkspace().sets[index]; }

// Asks for the X and then the Y set. False on Esc at either.
bool choose_x_and_y(RegressionFit& fit) {
  ui::PrintFormatted(" Two data sets must be selected for linear regression.\n\n");
  ui::PrintFormatted(" Enter set to be used as INDEPENDENT (X) variable. ==>");
  int x = workspace::choose_set();
  if (x < 0) return false;
  ui::PrintFormatted("%c\n", workspace::set_letter(x));
  ui::PrintFormatted(" Enter set to be used as DEPENDENT (Y) variable. ==>");
  int y = workspace::choose_set();
  if (y < 0) return false;
  ui::PrintFormatted("%c\n", workspace::set_letter(y));
  fit.x_set = static_cast<std::int16_t>(x);
  fit.y_set = static_cast<std::int16_t>(y);
  return true;
}

// The pairs in use: both counts when equal, else the smaller after a notice and a key.
int pair_count(const RegressionFit& fit) {
  int nx = set_at(fit.x_set).value_count;
  int ny = set_at(fit.y_set).value_count;
  if (nx == ny) return nx;
  ui::PrintFormatted("\n\n Number of X's & Y's not equal.....\n");
  ui::PrintFormatted(" Using X,Y pairs for N of smaller set only!\n");
  workspace::wait_for_key();
  return nx < ny ? nx : ny;
}

// The weightings, each with its own help.
constexpr ui::MenuRow kWeightingRows[] = {
    {8, "A = No weighting", 'A', 1, 11},
    {9, "B = Instrumental weighting", 'B', 2, 12},
    {10, "C = Statistical weighting", 'C', 3, 13},
};

// The weighting menu. False on Esc.
bool choose_weighting(RegressionFit& fit) {
  ui::PlaceCursor(7, 1);
  ui::ClearToWindowEnd();
  ui::BeginMenu();
  ui::AddMenuRows(kWeightingRows, 2);
  ui::PlaceCursor(12, 2);
  ui::PrintFormatted(" Please enter method of weighting the fit ==> ");
  ui::EndMenu(1, ui::kMenuDown, 0x2F, 0x2F, 0x27, 0x70);
  int tag = ui::RunMenu();
  if (tag < 1) return false;
  ui::PrintFormatted("%c\n", tag + 64);
  fit.weighting = static_cast<Weighting>(tag);
  return true;
}

// Asks for the set of standard deviations until one with n values is chosen. Returns its
// index, or -1 on Esc.
int choose_sd_set(int n) {
  for (;;) {
    ui::PrintFormatted("\n  Enter set containing\n  the Standard Deviations\n  for the 'Y' values: ");
    int sd = workspace::choose_set();
    if (sd < 0) return -1;
    ui::PrintFormatted("%c\n", workspace::set_letter(sd));
    if (set_at(sd).value_count == n) return sd;
    ui::PrintFormatted("\n\n Number of Y's and Std. Dev's NOT equal!!...try again: ");
    ui::PrintFormatted("%c%c", ui::kBell, ui::kBell);
  }
}

// Compares t with the table when there is a row for df.
void look_up_p(RegressionFit& fit) {
  if (!needs_t_lookup(fit)) return;
  std::optional<float> p = lookup_t_level(fit.t, fit.df);
  if (p) {
    fit.p = *p;
  } else {
    fit.p_available = false;
  }
}

const char* weighting_word(Weighting weighting) {
  switch (weighting) {
    case Weighting::kInstrumental: return "instrumental\n";
    case Weighting::kStatistical: return "statistical\n";
    case Weighting::kNone: break;
  }
  return "none\n";
}

// A value that could not be computed, with its reason: "undefined (df < 1)".
std::string undefined(Undefined reason) {
  return std::string(kUndefinedWord) + " (" + undefined_reason_text(reason) + ")";
}

// The results block, for the log and then for the screen: the screen's lines carry an
// extra leading blank, its r lines break differently and its r squared is the code-page
// character. Where a value could not be computed, the words of its reason stand in place
// of the number.
void write_results(const ResultOutput& out, const RegressionFit& fit) {
  const workspace::DataSet& xs = set_at(fit.x_set);
  const workspace::DataSet& ys = set_at(fit.y_set);
  out.print("CORRELATION ANALYSIS\n\n", "\n CORRELATION ANALYSIS\n");
  out.print("Independent variable (X)=SET %c - %s\n", " Independent variable (X)=SET %c - %s\n",
            workspace::set_letter(fit.x_set), xs.set_name);
  out.print("Dependent   variable (Y)=SET %c - %s\n", " Dependent   variable (Y)=SET %c - %s\n",
            workspace::set_letter(fit.y_set), ys.set_name);
  out.print("\nNumber of X,Y pairs = %d", "\n Number of X,Y pairs = %d", fit.n);
  if (fit.r_defined()) {
    out.print("\n\nCorrelation  Coefficient  (r)  = %g ",
              "\n Correlation  Coefficient  (r)  = %g \n", fit.r);
    out.print("\n                         (r^2) = %g \n\n",
              "                           (r\xfd) = %g \n\n", fit.r * fit.r);
    if (!fit.p_available) {
      out.print("t-ratio = %g    Degrees of Freedom (df) = %d    p unavailable\n\n",
                " t-ratio = %g    Degrees of Freedom (df) = %d    p unavailable\n\n", fit.t,
                fit.df);
    } else {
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
    out.print("t-ratio = %s    Degrees of Freedom (df) = %d\n\n",
              " t-ratio = %s    Degrees of Freedom (df) = %d\n\n", kUndefinedWord, fit.df);
  }
  out.print("LINEAR REGRESSION ANALYSIS: (y=a + bx)\n\n",
            " LINEAR REGRESSION ANALYSIS: (y=a + bx)\n");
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
  out.same("%s", weighting_word(fit.weighting));
  out.same("\n\n");
}

// Everything between the open and the close of the window.
void run_in_window() {
  if (workspace::TheWorkspace().set_count < 2) {
    workspace::refuse("\n%c You do not have 2 data sets!\n\n", ui::kBell);
    return;
  }
  RegressionFit fit;
  if (!choose_x_and_y(fit)) return;
  int n = pair_count(fit);
  if (!choose_weighting(fit)) return;
  const double* sd = nullptr;
  if (fit.weighting == Weighting::kInstrumental) {
    int sd_set = choose_sd_set(n);
    if (sd_set < 0) return;
    sd = set_at(sd_set).set_values;
  }
  fit_line(fit, set_at(fit.x_set).set_values, set_at(fit.y_set).set_values, sd, n);
  look_up_p(fit);
  // The log's heading, its block, then the block on the cleared window (rows 1 to 16; row
  // 17 is for the questions that follow).
  workspace::log_printf("\n\nResults of linear regression and correlation.\n");
  workspace::log_printf("------------------------------------------------\n\n");
  write_results(kToLog, fit);
  add_regression_extras(fit, sd);
  ui::ClearWindow(ui::WindowAttribute());
  write_results(kToScreen, fit);
  predict_from_fit(fit);
  export_for_graphics(fit);
}

}  // namespace

void linear_regression() {
  workspace::ProcedureWindow window(2, 6, 22, 74, "[ VARNEX Linear Regression ]");
  run_in_window();
}

}  // namespace stats
