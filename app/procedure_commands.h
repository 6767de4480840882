// The procedures in the command language: for each, how a script's line becomes its
// choices and runs, the line the recorder writes for its choices, and the main-menu item
// that runs its dialogue with the recording hooked in.
#pragma once

#include <string>

#include "app/script_commands.h"
#include "stats/frequency_distribution_choices.h"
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

}  // namespace app
