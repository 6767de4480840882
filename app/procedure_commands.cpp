#include "app/procedure_commands.h"

#include "app/recorder.h"
#include "script/script_text.h"
#include "stats/frequency_distribution_dialogue.h"
#include "stats/frequency_distribution_report.h"
#include "stats/frequency_distribution_run.h"
#include "stats/summary_statistics_dialogue.h"
#include "stats/summary_statistics_report.h"
#include "stats/summary_statistics_run.h"
#include "stats/t_test_dialogue.h"
#include "stats/t_test_report.h"
#include "stats/t_test_run.h"
#include "workspace/workspace.h"

namespace app {
namespace {

// A procedure's run and report for choices, as the dialogue would after asking: the
// refusal, or the notices and the result reported to the log and the results file.
template <class Choices, class Result>
CommandOutcome run_and_report(
    stats::RunOutcome<Result> (*run)(const workspace::Workspace&, const Choices&),
    void (*report)(const workspace::Workspace&, const Result&), const Choices& choices) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  stats::RunOutcome<Result> outcome = run(ws, choices);
  if (!outcome) return {outcome.refusal.empty() ? "The procedure was refused.\n" : outcome.refusal,
                        outcome.notices};
  report(ws, *outcome.result);
  return {"", outcome.notices};
}

std::string letter(int set) { return std::string(1, workspace::set_letter(set)); }

}  // namespace

CommandOutcome run_summary_statistics(const script::Line& line, ScriptState&) {
  return run_and_report(stats::run_summary_statistics, stats::report_summary_statistics,
                        stats::SummaryStatisticsChoices{line.sets[0]});
}

std::string summary_statistics_line(const stats::SummaryStatisticsChoices& choices) {
  return "summary " + letter(choices.set);
}

void summary_statistics_item() {
  stats::summary_statistics_dialogue(recorded(summary_statistics_line));
}

CommandOutcome run_t_test(const script::Line& line, ScriptState&) {
  return run_and_report(stats::run_t_test, stats::report_t_test,
                        stats::TTestChoices{line.sets[0], line.sets[1]});
}

std::string t_test_line(const stats::TTestChoices& choices) {
  return "t-test " + letter(choices.first) + " " + letter(choices.second);
}

void t_test_item() { stats::t_test_dialogue(recorded(t_test_line)); }

CommandOutcome run_frequency_distribution(const script::Line& line, ScriptState&) {
  stats::FrequencyDistributionChoices choices;
  choices.set = line.sets[0];
  choices.limits = line.find("limits")->singles;
  choices.bins = static_cast<int>(choices.limits.size()) - 1;
  return run_and_report(stats::run_frequency_distribution, stats::report_frequency_distribution,
                        choices);
}

std::string frequency_distribution_line(const stats::FrequencyDistributionChoices& choices) {
  std::string text = "frequency " + letter(choices.set) + " limits=";
  for (std::size_t i = 0; i < choices.limits.size(); ++i) {
    if (i) text += ',';
    text += script::write_single(choices.limits[i]);
  }
  return text;
}

void frequency_distribution_item() {
  stats::frequency_distribution_dialogue(recorded(frequency_distribution_line));
}

}  // namespace app
