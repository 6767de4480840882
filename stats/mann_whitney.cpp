#include "stats/mann_whitney.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/rank_math.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/procedure_kit.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr int kSmallestLargerSet = 9;
constexpr int kLargestTabulated = 20;
constexpr const char* kUnavailable = "unavailable";
// The median column starts after " A        %3d       %5.1f            " on the screen.
constexpr int kMedianColumn = 37;

// A median as the log prints it: "%8.3f", or the words for one beyond single range.
std::string logged_median(float median) {
  if (!std::isfinite(median)) return kUndefinedOverflow;
  char text[64];
  std::snprintf(text, sizeof text, "%8.3f", static_cast<double>(median));
  return text;
}

// A median on the screen: "%8.3f" when it ends before the window's right edge, else a
// shorter form; the words for one beyond single range.
std::string shown_median(float median) {
  if (!std::isfinite(median)) return kUndefinedOverflow;
  return ui::FitNumber("%8.3f", static_cast<double>(median),
                       ui::WindowCols() - kMedianColumn - 1, 8);
}

// Everything the result block prints.
struct UResult {
  int first = 0, second = 0;  // set indices
  URanking ranking;
  bool normal = false;  // the normal approximation (larger set above 20)
  // Table case.
  ULevel level;
  // Normal case.
  float z = 0.0f;
  std::optional<float> area;
  bool significant = false;
};

// The set choice after a prompt: the cursor hidden while the chooser is up, then the
// chosen set's letter and name after the prompt. Returns the index, negative on Esc.
int ask_set() {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  ui::HideCursor();
  int index = workspace::choose_set();
  ui::ShowCursor();
  if (index >= 0) {
    ui::PrintFormatted("%c - %s\n", workspace::set_letter(index), ws.sets[index].set_name);
  }
  return index;
}

// A median as the log or the screen prints it.
std::string median_text(const ResultOutput& out, float median) {
  return out.on_screen() ? shown_median(median) : logged_median(median);
}

// The result block, for the log and then for the screen: the screen's lines carry an
// extra leading blank, and its U' takes the left-aligned form.
void write_result(const ResultOutput& out, const UResult& r) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const URanking& k = r.ranking;
  const char a = workspace::set_letter(r.first), b = workspace::set_letter(r.second);
  out.print("\n\nResults of U-test.\n", "\n Results of U-test.\n");
  out.print("  %c - %s\n  %c - %s\n", "   %c - %s\n   %c - %s\n", a, ws.sets[r.first].set_name,
            b, ws.sets[r.second].set_name);
  out.print("================================================\n",
            " ================================================\n");
  out.print("Set        N       Mean rank        Median\n",
            " Set        N       Mean rank        Median\n");
  out.print("------------------------------------------------\n",
            " ------------------------------------------------\n");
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
  if (!r.normal) {
    if (r.level.available) {
      out.print("  critical value = %-3.0f\n", "   critical value = %-3.0f\n", r.level.critical);
    } else {
      out.print("  critical value = %s\n", "   critical value = %s\n", kUnavailable);
    }
    out.print("     significance: ", "      significance: ");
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
      out.print("\n      proportional area BEYOND z = %6.4f",
                "\n       proportional area BEYOND z = %6.4f", 0.5f - *r.area);
    } else {
      out.print("\nproportional area FROM mean to z = %s",
                "\n proportional area FROM mean to z = %s", kUnavailable);
      out.print("\n      proportional area BEYOND z = %s",
                "\n       proportional area BEYOND z = %s", kUnavailable);
    }
    out.same("\n                     significance: ");
    if (r.significant) {
      out.same("p < .05  (or less)");
    } else {
      out.same("NOT SIGNIFICANT");
    }
  }
  out.same("\n\n");
}

}  // namespace

void mann_whitney_test() {
  const workspace::Workspace& ws = workspace::TheWorkspace();

  // Eighteen rows inside: the length of the normal-approximation block with its key
  // prompt (with seventeen it scrolled the first row away).
  workspace::ProcedureWindow window(2, 4, 21, 74, "[ VARNEX Mann-Whitney U-test ]");
  ui::PrintFormatted("\n");
  if (ws.set_count < 2) {
    workspace::refuse("%c You must have two data sets!\n\n", ui::kBell);
    return;
  }

  // The two sets, asked again until the smaller (or an equal) one comes first.
  UResult r;
  for (;;) {
    ui::ClearWindow();
    ui::PrintFormatted(" Two data sets must be selected for 'U'-test.\n");
    ui::PrintFormatted("\n Enter SMALLER set  ==> ");
    r.first = ask_set();
    if (r.first < 0) break;
    ui::PrintFormatted("\n Enter LARGER set   ==> ");
    r.second = ask_set();
    if (r.second < 0) break;
    const int n1 = ws.sets[r.first].value_count, n2 = ws.sets[r.second].value_count;
    if (n2 < kSmallestLargerSet) {
      workspace::refuse("\n\n%c Sorry. You cannot use this test...Set size is too small!\n\n",
                        ui::kBell);
      return;
    }
    if (n1 > n2) {
      workspace::refuse("\n\n%c Enter SMALLER set FIRST!\n\n", ui::kBell);
      continue;
    }
    // Mean rank, median and the U table all need values in the smaller set.
    if (n1 == 0) {
      workspace::refuse(
          "\n\n%c Sorry. You cannot use this test...the SMALLER set has no values!\n\n",
          ui::kBell);
      return;
    }
    break;
  }
  if (r.first < 0 || r.second < 0) return;

  // Ranks, U and the verdict.
  const workspace::DataSet& s1 = ws.sets[r.first];
  const workspace::DataSet& s2 = ws.sets[r.second];
  r.ranking = rank_two_samples(
      std::span<const double>(s1.set_values, static_cast<std::size_t>(s1.value_count)),
      std::span<const double>(s2.set_values, static_cast<std::size_t>(s2.value_count)));
  const URanking& k = r.ranking;
  r.normal = k.n2 > kLargestTabulated;
  if (r.normal) {
    r.z = normal_z(k.u, k.n1, k.n2);
    r.area = lookup_normal_area(r.z);
    r.significant = z_significant(r.z);
  } else {
    r.level = lookup_u_level(u_min(k.u, k.u_prime), k.n1, k.n2);
  }

  // The log, then the cleared window.
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  write_result(kToLog, r);
  add_u_test_extras(r.first, r.second, r.ranking, r.normal, r.level, r.z, r.area, r.significant);
  ui::ClearWindow();
  write_result(kToScreen, r);
  workspace::wait_for_key();
}

}  // namespace stats
