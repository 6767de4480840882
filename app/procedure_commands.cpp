/*
 * Ties each statistical procedure to the command language in both directions: a script line
 * becomes choices and runs, and choices become the line that would repeat them. Procedures that
 * neither make nor need a regression fit go through run_and_report, which reports only after a
 * successful run. Regression, prediction and export share the fit in ScriptState instead:
 * regression stores it and the other two dereference it, so a successful regression has to come
 * first. The menu items open the dialogues with the line writers as completion hooks, which are
 * empty when no recording runs.
 */
#include "app/procedure_commands.h"

#include "app/recorder.h"
#include "script/script_text.h"
#include "stats/anova_dialogue.h"
#include "stats/anova_report.h"
#include "stats/anova_run.h"
#include "stats/frequency_distribution_dialogue.h"
#include "stats/frequency_distribution_report.h"
#include "stats/frequency_distribution_run.h"
#include "stats/graphics_export_run.h"
#include "stats/linear_regression_dialogue.h"
#include "stats/linear_regression_report.h"
#include "stats/linear_regression_run.h"
#include "stats/mann_whitney_dialogue.h"
#include "stats/mann_whitney_report.h"
#include "stats/mann_whitney_run.h"
#include "stats/prediction_report.h"
#include "stats/prediction_run.h"
#include "stats/summary_statistics_dialogue.h"
#include "stats/summary_statistics_report.h"
#include "stats/summary_statistics_run.h"
#include "stats/t_test_dialogue.h"
#include "stats/t_test_report.h"
#include "stats/t_test_run.h"
#include "workspace/workspace.h"

namespace app {
namespace {

// The words of a refusal; a run that gives none still stops the script.
template <class Result>
std::string refusal_words(const stats::RunOutcome<Result>& outcome) {
  // CommandOutcome takes an empty refusal to mean that the command ran, so a failed run without
  // words needs this text to count as refused.
  return outcome.refusal.empty() ? "The procedure was refused.\n" : outcome.refusal;
}

// A procedure's run and report for choices, as the dialogue would after asking: the
// refusal, or the notices and the result reported to the log and the results file.
template <class Choices, class Result>
CommandOutcome run_and_report(
    stats::RunOutcome<Result> (*run)(const workspace::Workspace&, const Choices&),
    void (*report)(const workspace::Workspace&, const Result&), const Choices& choices) {
  const workspace::Workspace& ws = workspace::TheWorkspace();
  stats::RunOutcome<Result> outcome = run(ws, choices);
  // Nothing is reported for a refused run, but the notices gathered before the refusal are still
  // handed back.
  if (!outcome) return {refusal_words(outcome), outcome.notices};
  report(ws, *outcome.result);
  return {"", outcome.notices};
}

std::string letter(int set) { return std::string(1, workspace::set_letter(set)); }

// Puts a blank before every letter, the first included, so the result joins straight onto a
// command word: sets A and B give " A B". No sets give "".
std::string letters(const std::vector<int>& sets) {
  std::string text;
  for (int set : sets) text += " " + letter(set);
  return text;
}

// The index of word in words, or 0.
int index_of(const std::vector<const char*>& words, const std::string& word) {
  // An unknown word gives 0 as well, just like the first word, so callers cannot tell the two
  // apart. The command specs hand the reader these same lists of words.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (word == words[i]) return static_cast<int>(i);
  }
  return 0;
}

// Taking the hook by reference lets the compiler deduce Choices for both sides, so a formatter for
// the wrong kind of choices does not compile.
template <class Choices>
void record_choices(std::string (*format)(const Choices&), stats::Completed<Choices>& hook) {
  hook = recorded(format);
}

}  // namespace

// Indexing sets[0] relies on the command table, which asks for exactly one set.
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

// The order of the two letters is kept: the first becomes choices.first, and t_test_line writes
// them back in that order.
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
  // The table marks limits as required, so the pointer from find is used without a test.
  choices.limits = line.find("limits")->singles;
  // Each bin lies between two neighbouring limits: limits=0,3,10 holds three limits and makes 2
  // bins.
  choices.bins = static_cast<int>(choices.limits.size()) - 1;
  return run_and_report(stats::run_frequency_distribution, stats::report_frequency_distribution,
                        choices);
}

// Writes the limits but not the number of bins, which run_frequency_distribution works out again
// from them.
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

// The position in this list plus 1 is the PredictMode value, so the order must follow the enum.
// The list is filled during static initialisation and copied when the command table is first
// built, so that first use must not come from another file's static initialiser.
const std::vector<const char*> kPredictionModes = {"y-given-x", "y-given-x-range", "x-given-y",
                                                   "x-given-y-range"};
// The same rule of position plus 1 holds here for Weighting. Taking the words from weighting_word
// keeps one spelling for both reading and recording.
const std::vector<const char*> kWeightings = {stats::weighting_word(stats::Weighting::kNone),
                                              stats::weighting_word(stats::Weighting::kInstrumental),
                                              stats::weighting_word(stats::Weighting::kStatistical)};

CommandOutcome run_linear_regression(const script::Line& line, ScriptState& state) {
  stats::LinearRegressionChoices choices;
  choices.x_set = line.find("x")->set;
  choices.y_set = line.find("y")->set;
  // The third word has index 2 and so becomes the Weighting with value 3; linear_regression_line
  // subtracts the 1 again.
  choices.weighting =
      static_cast<stats::Weighting>(1 + index_of(kWeightings, line.find("weighting")->text));
  // Without an sd choice, sd_set keeps its default.
  if (const script::Choice* sd = line.find("sd")) choices.sd_set = sd->set;
  const workspace::Workspace& ws = workspace::TheWorkspace();
  stats::RunOutcome<stats::LinearRegressionRun> outcome = stats::run_linear_regression(ws, choices);
  // Cleared before the outcome is tested, so that a refused regression cannot leave an earlier fit
  // behind for predict or export.
  state.fit.reset();
  if (!outcome) return {refusal_words(outcome), outcome.notices};
  stats::report_linear_regression(ws, *outcome.result);
  state.fit = outcome.result->fit;
  return {"", outcome.notices};
}

std::string linear_regression_line(const stats::LinearRegressionChoices& choices) {
  std::string text = "regression x=" + letter(choices.x_set) + " y=" + letter(choices.y_set) +
                     " weighting=" + kWeightings[static_cast<int>(choices.weighting) - 1];
  // The sd choice belongs to instrumental weighting alone in the command's spec, so it is left out
  // for the other weightings.
  if (choices.weighting == stats::Weighting::kInstrumental) text += " sd=" + letter(choices.sd_set);
  return text;
}

// Needs state.fit to hold a value, since it is dereferenced without a test; the spec of predict
// names regression as the command before it. The fit stays in place for a later export.
CommandOutcome run_prediction(const script::Line& line, ScriptState& state) {
  stats::PredictionChoices choices;
  choices.mode = static_cast<stats::PredictMode>(1 + index_of(kPredictionModes, line.mode));
  // The replies go on as texts, not parsed here, just as the dialogue's choices hold them for
  // prediction_line.
  choices.replies = line.texts;
  stats::RunOutcome<stats::PredictionRun> outcome = stats::run_prediction(*state.fit, choices);
  if (!outcome) return {refusal_words(outcome), outcome.notices};
  stats::report_prediction(*state.fit, *outcome.result);
  return {"", outcome.notices};
}

std::string prediction_line(const stats::PredictionChoices& choices) {
  std::string text = std::string("predict ") + kPredictionModes[static_cast<int>(choices.mode) - 1];
  for (const std::string& reply : choices.replies) text += " " + script::quote_text(reply);
  return text;
}

CommandOutcome run_graphics_export(const script::Line& line, ScriptState& state) {
  stats::GraphicsExportChoices choices{line.find("file")->text};
  stats::RunOutcome<stats::GraphicsExportRun> outcome =
      stats::run_graphics_export(workspace::TheWorkspace(), *state.fit, choices);
  // There is no report step here: success is simply an empty refusal.
  return {outcome ? "" : refusal_words(outcome), outcome.notices};
}

std::string graphics_export_line(const stats::GraphicsExportChoices& choices) {
  return "export file=" + script::quote_text(choices.file_name);
}

// One dialogue covers three phases, so it gets three hooks, and each completed phase can record
// its own line.
void linear_regression_item() {
  stats::LinearRegressionHooks hooks;
  record_choices(linear_regression_line, hooks.fitted);
  record_choices(prediction_line, hooks.predicted);
  record_choices(graphics_export_line, hooks.exported);
  stats::linear_regression_dialogue(hooks);
}

// The whole list of sets is passed on, so the number of letters on the line decides the number of
// groups.
CommandOutcome run_anova(const script::Line& line, ScriptState&) {
  return run_and_report(stats::run_anova, stats::report_anova, stats::AnovaChoices{line.sets});
}

std::string anova_line(const stats::AnovaChoices& choices) { return "anova" + letters(choices.sets); }

void anova_item() { stats::anova_dialogue(recorded(anova_line)); }

CommandOutcome run_mann_whitney(const script::Line& line, ScriptState&) {
  return run_and_report(stats::run_mann_whitney, stats::report_mann_whitney,
                        stats::MannWhitneyChoices{line.sets[0], line.sets[1]});
}

// Position alone tells the sets apart: the smaller is written first and run_mann_whitney reads it
// back from sets[0].
std::string mann_whitney_line(const stats::MannWhitneyChoices& choices) {
  return "mann-whitney " + letter(choices.smaller) + " " + letter(choices.larger);
}

void mann_whitney_item() { stats::mann_whitney_dialogue(recorded(mann_whitney_line)); }

}  // namespace app
