/*
 * Turns a finished Mann-Whitney run into the text block, a list of figures and a page record. One
 * writer serves log and screen, taking two formats where the lines differ and one where they
 * agree. Reporting writes the log block first, then hands the figures to whichever outputs are
 * wanted; showing clears the window and writes the block alone. The printed block relies on the
 * run's single-precision ranking, while the exact results are worked out afresh from the
 * workspace's values, so the sets must still be those that were ranked.
 */
#include "stats/mann_whitney_report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "stats/figure_rows.h"
#include "stats/report_feed.h"
#include "stats/mann_whitney_exact.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/report_sink.h"

namespace stats {
namespace {

constexpr const char* kUnavailable = "unavailable";
// The median column starts after " A        %3d       %5.1f            " on the screen.
constexpr int kMedianColumn = 37;

// A median as the log prints it: "%8.3f", or the words for one beyond single range.
std::string logged_median(float median) {
  // The test also catches NaN, which the mean of two middle values gives when they are infinities
  // of opposite sign.
  if (!std::isfinite(median)) return kUndefinedOverflow;
  // The largest finite float has 39 digits before the point; with a sign, the point and three
  // decimals that makes 44 characters, well within the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "%8.3f", static_cast<double>(median));
  return text;
}

// A median on the screen: "%8.3f" when it ends before the window's right edge, else a
// shorter form; the words for one beyond single range.
std::string shown_median(float median) {
  if (!std::isfinite(median)) return kUndefinedOverflow;
  // An 80-column window leaves 80 - 37 - 1 = 42 columns for the number.
  return ui::FitNumber("%8.3f", static_cast<double>(median),
                       ui::WindowCols() - kMedianColumn - 1, 8);
}

// A median as the log or the screen prints it.
std::string median_text(const ResultOutput& out, float median) {
  // Both forms come back as text, so the table rows can use %s for a number and for the overflow
  // words alike.
  return out.on_screen() ? shown_median(median) : logged_median(median);
}

// The result block, for the log and then for the screen: the screen's lines carry an
// extra leading blank, and its U' takes the left-aligned form.
void write_result(const ResultOutput& out, const workspace::Workspace& ws,
                  const MannWhitneyRun& r) {
  const URanking& k = r.ranking;
  const char a = workspace::set_letter(r.smaller), b = workspace::set_letter(r.larger);
  out.print("\n\nResults of U-test.\n", "\n Results of U-test.\n");
  out.print("  %c - %s\n  %c - %s\n", "   %c - %s\n   %c - %s\n", a, ws.sets[r.smaller].set_name,
            b, ws.sets[r.larger].set_name);
  out.print("================================================\n",
            " ================================================\n");
  out.print("Set        N       Mean rank        Median\n",
            " Set        N       Mean rank        Median\n");
  out.print("------------------------------------------------\n",
            " ------------------------------------------------\n");
  // The division needs n1 above 0, which the run's refusal of an empty smaller set ensures. Ranks
  // 1, 2 and 4 sum to 7 and show as a mean rank of 2.3.
  out.print("%c        %3d       %5.1f            %s\n",
            " %c        %3d       %5.1f            %s\n", a, k.n1,
            k.r1 / static_cast<float>(k.n1), median_text(out, k.median1).c_str());
  out.print("%c        %3d       %5.1f            %s\n",
            " %c        %3d       %5.1f            %s\n", b, k.n2,
            k.r2 / static_cast<float>(k.n2), median_text(out, k.median2).c_str());
  out.print("------------------------------------------------\n",
            " ------------------------------------------------\n");
  out.print("               U = %-9.3f   U' = %9.3f\n",
            "                U = %-9.3f   U' = %-9.3f\n", k.u, k.u_prime);
  // Just one branch has meaningful fields: level is looked up in the table case, z, area and
  // significant in the normal case.
  if (!r.normal) {
    if (r.level.available) {
      out.print("  critical value = %-3.0f\n", "   critical value = %-3.0f\n", r.level.critical);
    } else {
      out.print("  critical value = %s\n", "   critical value = %s\n", kUnavailable);
    }
    out.print("     significance: ", "      significance: ");
    // Availability is tested before the level, because a level of 0 stands for "not significant"
    // and must not be confused with a table that was not read.
    if (!r.level.available) {
      out.same("%s (the table file could not be read)", kUnavailable);
    } else if (r.level.level != 0.0f) {
      out.same("at p < %4.3f   (two-tailed test)", r.level.level);
    } else {
      out.same("Not Significant using critical values of U");
    }
  } else {
    out.print("\n----    The critical-ratio or 'z'= %6.4f",
              "\n ----    The critical-ratio or 'z'= %6.4f", r.z);
    if (r.area) {
      out.print("\nproportional area FROM mean to z = %6.4f",
                "\n proportional area FROM mean to z = %6.4f", *r.area);
      // Half of the curve lies on each side of the mean, so an area of 0.4750 from the mean leaves
      // 0.0250 beyond z, in one tail.
      out.print("\n      proportional area BEYOND z = %6.4f",
                "\n       proportional area BEYOND z = %6.4f", 0.5f - *r.area);
    } else {
      out.print("\nproportional area FROM mean to z = %s",
                "\n proportional area FROM mean to z = %s", kUnavailable);
      out.print("\n      proportional area BEYOND z = %s",
                "\n       proportional area BEYOND z = %s", kUnavailable);
    }
    // The verdict comes from comparing z with 1.96, not from the area, so it is printed even when
    // the area is unavailable.
    out.same("\n                     significance: ");
    if (r.significant) {
      out.same("p < .05  (or less)");
    } else {
      out.same("NOT SIGNIFICANT");
    }
  }
  out.same("\n\n");
}

// The block's figures as the log gives them: the normal case (z, area and significance)
// or the table case.
Figures logged_figures(const MannWhitneyRun& r) {
  const char letter1 = workspace::set_letter(r.smaller), letter2 = workspace::set_letter(r.larger);
  const URanking& k = r.ranking;
  const ULevel& level = r.level;
  const std::optional<float>& area = r.area;
  Figures f;
  // Adds three figures for one set, with the same single-precision mean rank that the block
  // prints.
  const auto set_rows = [&](char letter, int n, float rank_sum, float median) {
    f.push_back(for_set(letter, plain_figure("N", n)));
    f.push_back(for_set(letter, single_figure("mean rank", rank_sum / static_cast<float>(n))));
    f.push_back(for_set(letter, single_figure("median", median)));
  };
  set_rows(letter1, k.n1, k.r1, k.median1);
  set_rows(letter2, k.n2, k.r2, k.median2);
  f.push_back(single_figure("U", k.u));
  f.push_back(single_figure("U'", k.u_prime));
  if (!r.normal) {
    Figure critical = level.available
                          ? single_figure("critical value", level.critical)
                          : missing_figure("critical value", "the table could not be read");
    // The level is attached only when the table was read; otherwise the figure carries just its
    // reason for being missing.
    if (level.available) critical.level = widened(level.level);
    f.push_back(critical);
    // The table case ends here with nine figures: three for each set, U, U' and the critical
    // value. The normal case goes on to eleven, with z and two areas in place of the critical
    // value.
    return f;
  }
  Figure zf = single_figure("z", r.z);
  // 0.0 marks a z that is not significant, the same convention as the table's level.
  zf.level = r.significant ? 0.05 : 0.0;
  f.push_back(zf);
  const char* unread = "the table could not be read";
  f.push_back(area ? single_figure("area from mean to z", *area)
                   : missing_figure("area from mean to z", unread));
  f.push_back(area ? single_figure("area beyond z", 0.5f - *area)
                   : missing_figure("area beyond z", unread));
  return f;
}

// The page's section: both sets side by side on one axis, and "U = 20, p = .002, z = −3.04"
// (p exact given the ties where it can be counted; z corrected for ties).
workspace::ReportRecord page_record(const workspace::Workspace& ws, const MannWhitneyRun& run) {
  workspace::ReportRecord r = box_record(ws, "Mann-Whitney U-test", {run.smaller, run.larger});
  const ExactU e = exact_mann_whitney(set_values(ws, run.smaller), set_values(ws, run.larger));
  // Shared ranks can make U end in a half: 20 is written without decimals, 20.5 with one.
  const int u_decimals = e.u == std::floor(e.u) ? 0 : 1;
  r.sentence = {apa_statistic("U", e.u, {}, "", false, u_decimals), apa_p_value(e.p, e.p_why),
                apa_statistic("z", e.z, {}, e.z_why)};
  // The note follows e.counted, so it names the method that actually gave p.
  r.notes = {e.counted ? "p is exact, counted over the rankings given the ties."
                       : "p is from the normal approximation with tie and continuity corrections."};
  return r;
}

}  // namespace

void report_mann_whitney(const workspace::Workspace& ws, const MannWhitneyRun& run) {
  write_result(kToLog, ws, run);
  // Kept as a callable so that the exact count is made only if a receiver asks for it.
  const auto exact = [&] {
    const auto first = set_values(ws, run.smaller);
    const auto second = set_values(ws, run.larger);
    Figures f = exact_mann_whitney_figures(exact_mann_whitney(first, second));
    append(f, mann_whitney_shift_figures(first, second));
    return f;
  };
  if (block_figures_wanted())
    add_block_figures("mann-whitney", set_letters({run.smaller, run.larger}), logged_figures(run),
                      exact);
  // The page record makes its own exact count while it is built, so it is built only when a report
  // is wanted.
  if (workspace::report_wanted()) send_report(page_record(ws, run), logged_figures(run), exact);
}

void show_mann_whitney(const workspace::Workspace& ws, const MannWhitneyRun& run) {
  ui::ClearWindow();
  write_result(kToScreen, ws, run);
}

}  // namespace stats
