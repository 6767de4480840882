#include "stats/mann_whitney.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "stats/critical_values.h"
#include "stats/extra_results.h"
#include "stats/rank_math.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "ui/number_field.h"
#include "workspace/results_log.h"
#include "workspace/set_chooser.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace stats {
namespace {

constexpr char kBell = 7;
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

// The result block in the results log; show_result puts the same block on the screen.
void log_result(const UResult& r) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const URanking& k = r.ranking;
  const char a = workspace::set_letter(r.first), b = workspace::set_letter(r.second);
  workspace::log_printf("\n\nResults of U-test.\n");
  workspace::log_printf("  %c - %s\n  %c - %s\n", a, ws.sets[r.first].set_name, b,
                        ws.sets[r.second].set_name);
  workspace::log_printf("================================================\n");
  workspace::log_printf("Set        N       Mean rank        Median\n");
  workspace::log_printf("------------------------------------------------\n");
  workspace::log_printf("%c        %3d       %5.1f            %s\n", a, k.n1,
                        k.r1 / static_cast<float>(k.n1), logged_median(k.median1).c_str());
  workspace::log_printf("%c        %3d       %5.1f            %s\n", b, k.n2,
                        k.r2 / static_cast<float>(k.n2), logged_median(k.median2).c_str());
  workspace::log_printf("------------------------------------------------\n");
  workspace::log_printf("               U = %-9.3f   U' = %9.3f\n", k.u, k.u_prime);
  if (!r.normal) {
    if (r.level.available) {
      workspace::log_printf("  critical value = %-3.0f\n", r.level.critical);
    } else {
      workspace::log_printf("  critical value = %s\n", kUnavailable);
    }
    workspace::log_printf("     significance: ");
    if (!r.level.available) {
      workspace::log_printf("%s (the table file could not be read)", kUnavailable);
    } else if (r.level.level != 0.0f) {
      workspace::log_printf("at p < %4.3f   (two-tailed test)", r.level.level);
    } else {
      workspace::log_printf("Not Significant using critical values of U");
    }
  } else {
    workspace::log_printf("\n----    The critical-ratio or 'z'= %6.4f", r.z);
    if (r.area) {
      workspace::log_printf("\nproportional area FROM mean to z = %6.4f", *r.area);
      workspace::log_printf("\n      proportional area BEYOND z = %6.4f", 0.5f - *r.area);
    } else {
      workspace::log_printf("\nproportional area FROM mean to z = %s", kUnavailable);
      workspace::log_printf("\n      proportional area BEYOND z = %s", kUnavailable);
    }
    workspace::log_printf("\n                     significance: ");
    if (r.significant) {
      workspace::log_printf("p < .05  (or less)");
    } else {
      workspace::log_printf("NOT SIGNIFICANT");
    }
  }
  workspace::log_printf("\n\n");
}

void show_result(const UResult& r) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  const URanking& k = r.ranking;
  const char a = workspace::set_letter(r.first), b = workspace::set_letter(r.second);
  ui::PrintFormatted("\n Results of U-test.\n");
  ui::PrintFormatted("   %c - %s\n   %c - %s\n", a, ws.sets[r.first].set_name, b,
                     ws.sets[r.second].set_name);
  ui::PrintFormatted(" ================================================\n");
  ui::PrintFormatted(" Set        N       Mean rank        Median\n");
  ui::PrintFormatted(" ------------------------------------------------\n");
  ui::PrintFormatted(" %c        %3d       %5.1f            %s\n", a, k.n1,
                     k.r1 / static_cast<float>(k.n1), shown_median(k.median1).c_str());
  ui::PrintFormatted(" %c        %3d       %5.1f            %s\n", b, k.n2,
                     k.r2 / static_cast<float>(k.n2), shown_median(k.median2).c_str());
  ui::PrintFormatted(" ------------------------------------------------\n");
  ui::PrintFormatted("                U = %-9.3f   U' = %-9.3f\n", k.u, k.u_prime);
  if (!r.normal) {
    if (r.level.available) {
      ui::PrintFormatted("   critical value = %-3.0f\n", r.level.critical);
    } else {
      ui::PrintFormatted("   critical value = %s\n", kUnavailable);
    }
    ui::PrintFormatted("      significance: ");
    if (!r.level.available) {
      ui::PrintFormatted("%s (the table file could not be read)", kUnavailable);
    } else if (r.level.level != 0.0f) {
      ui::PrintFormatted("at p < %4.3f   (two-tailed test)", r.level.level);
    } else {
      ui::PrintFormatted("Not Significant using critical values of U");
    }
  } else {
    ui::PrintFormatted("\n ----    The critical-ratio or 'z'= %6.4f", r.z);
    if (r.area) {
      ui::PrintFormatted("\n proportional area FROM mean to z = %6.4f", *r.area);
      ui::PrintFormatted("\n       proportional area BEYOND z = %6.4f", 0.5f - *r.area);
    } else {
      ui::PrintFormatted("\n proportional area FROM mean to z = %s", kUnavailable);
      ui::PrintFormatted("\n       proportional area BEYOND z = %s", kUnavailable);
    }
    ui::PrintFormatted("\n                     significance: ");
    if (r.significant) {
      ui::PrintFormatted("p < .05  (or less)");
    } else {
      ui::PrintFormatted("NOT SIGNIFICANT");
    }
  }
  ui::PrintFormatted("\n\n");
}

}  // namespace

void mann_whitney_test() {
  const workspace::Workspace& ws = workspace::TheWorkspace();

  // 1. The window: eighteen rows inside, the length of the normal-approximation block
  // with its key prompt (with seventeen it scrolled the first row away).
  ui::OpenWindow(2, 4, 21, 74, ui::kBorderDouble, 0x0F, 0x2F);
  workspace::shadow_window();
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  ui::SetTitle("[ VARNEX Mann-Whitney U-test ]", ui::kTitleCentre, 0x0F);
  ui::PrintFormatted("\n");
  if (ws.set_count < 2) {
    ui::PrintFormatted("%c You must have two data sets!\n\n", kBell);
    workspace::wait_for_key();
    ui::CloseWindow();
    return;
  }

  // 2. The two sets, asked again until the smaller (or an equal) one comes first.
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
      ui::PrintFormatted("\n\n%c Sorry. You cannot use this test...Set size is too small!\n\n",
                         kBell);
      workspace::wait_for_key();
      ui::CloseWindow();
      return;
    }
    if (n1 > n2) {
      ui::PrintFormatted("\n\n%c Enter SMALLER set FIRST!\n\n", kBell);
      workspace::wait_for_key();
      continue;
    }
    // Mean rank, median and the U table all need values in the smaller set.
    if (n1 == 0) {
      ui::PrintFormatted(
          "\n\n%c Sorry. You cannot use this test...the SMALLER set has no values!\n\n", kBell);
      workspace::wait_for_key();
      ui::CloseWindow();
      return;
    }
    break;
  }
  if (r.first < 0 || r.second < 0) {
    ui::CloseWindow();
    return;
  }

  // 3. Ranks, U and the verdict.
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

  // 4. The log, then the screen.
  ui::ClearWindow();
  ui::PlaceCursor(1, 1);
  log_result(r);
  add_u_test_extras(r.first, r.second, r.ranking, r.normal, r.level, r.z, r.area, r.significant);
  ui::ClearWindow();
  show_result(r);
  workspace::wait_for_key();
  ui::CloseWindow();
}

}  // namespace stats
