// The procedures in the command language: for each, how a script's line becomes its
// choices and runs, the line the recorder writes for its choices, and the main-menu item
// that runs its dialogue with the recording hooked in.
#pragma once

#include <string>
#include <vector>

#include "app/script_commands.h"
#include "stats/anova_choices.h"
#include "stats/frequency_distribution_choices.h"
#include "stats/graphics_export_choices.h"
#include "stats/linear_regression_choices.h"
#include "stats/mann_whitney_choices.h"
#include "stats/prediction_choices.h"
#include "stats/summary_statistics_choices.h"
#include "stats/t_test_choices.h"

namespace app {

CommandOutcome run_summary_statistics(const script::Line& line, ScriptState& state);
std::string summary_statistics_line(const stats::SummaryStatisticsChoices& choices);
void summary_statistics_item();

CommandOutcome run_t_test(const script::Line& line, ScriptState& state);
std::string t_test_line(const stats::TTestChoices& choices);
void t_test_item();

CommandOutcome run_frequency_distribution(const script::Line& line, ScriptState& state);
std::string frequency_distribution_line(const stats::FrequencyDistributionChoices& choices);
void frequency_distribution_item();

// The regression and its two later phases, each on its own line: predict and export use
// the fit of the regression line right before them.
CommandOutcome run_linear_regression(const script::Line& line, ScriptState& state);
std::string linear_regression_line(const stats::LinearRegressionChoices& choices);
CommandOutcome run_prediction(const script::Line& line, ScriptState& state);
std::string prediction_line(const stats::PredictionChoices& choices);
CommandOutcome run_graphics_export(const script::Line& line, ScriptState& state);
std::string graphics_export_line(const stats::GraphicsExportChoices& choices);
void linear_regression_item();
// The words of the prediction modes, in the order of their menu (tags 1 to 4).
extern const std::vector<const char*> kPredictionModes;
extern const std::vector<const char*> kWeightings;  // menu letters A, B, C

CommandOutcome run_anova(const script::Line& line, ScriptState& state);
std::string anova_line(const stats::AnovaChoices& choices);
void anova_item();

CommandOutcome run_mann_whitney(const script::Line& line, ScriptState& state);
std::string mann_whitney_line(const stats::MannWhitneyChoices& choices);
void mann_whitney_item();

}  // namespace app
