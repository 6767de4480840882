// The main menu's items: their rows in the menu window, texts, quick-select letters, tags
// and help categories. The menu draws them, and the tests that drive the real program
// (the start-up test, the key storm) take the items from here.
#pragma once

#include "ui/menu.h"
#include "workspace/help_categories.h"

namespace app {

// The column of the items in the menu window.
constexpr int kMainMenuItemColumn = 18;

// The items' tags, which the menu returns (and remembers as the last choice).
enum MainMenuTag : int {
  kTagInput = 1,
  kTagSummary,
  kTagTTest,
  kTagRegression,
  kTagUtilities,
  kTagFrequency,
  kTagAnova,
  kTagMannWhitney,
  kTagEdit,
  kTagExit,
};

namespace help = workspace::help;
inline constexpr ui::MenuRow kMainMenuItems[] = {
    {6, "I = Input a data set.", 'I', kTagInput, help::kEnteringData},
    {7, "S = Summary statistics (Mean,SD,SEM).", 'S', kTagSummary, help::kSummaryStatistics},
    {8, "T = t-test between two data sets.", 'T', kTagTTest, help::kTTest},
    {9, "L = Linear regression & correlation.", 'L', kTagRegression, help::kLinearRegression},
    {10, "U = Utilities (data & output files).", 'U', kTagUtilities, help::kDataFilesAndUtilities},
    {11, "F = Frequency distribution.", 'F', kTagFrequency, help::kFrequencyDistribution},
    {12, "A = Analysis of Variance.", 'A', kTagAnova, help::kAnalysisOfVariance},
    {13, "M = Mann-Whitney 'U'-test.", 'M', kTagMannWhitney, help::kMannWhitney},
    {14, "E = Edit a data set.", 'E', kTagEdit, help::kEnteringData},
    {16, "X = Exit.", 'X', kTagExit, help::kLeaving},
};

}  // namespace app
