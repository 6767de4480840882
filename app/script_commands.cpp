// The command table. A new procedure adds its row here (with its example), besides its row
// in the main menu's table and its help text.
#include "app/script_commands.h"

#include "app/data_commands.h"
#include "app/procedure_commands.h"

namespace app {
namespace {

using script::ChoiceSpec;
using script::CommandSpec;
using script::ValueKind;

// A command whose words are set letters, min to max of them.
CommandSpec on_sets(const char* name, int min, int max, const char* what,
                    std::vector<ChoiceSpec> choices = {}) {
  CommandSpec spec{name};
  spec.min_positional = min;
  spec.max_positional = max;
  spec.positional_what = what;
  spec.choices = std::move(choices);
  return spec;
}

// For commands without positional words; those bounds keep the defaults of CommandSpec.
CommandSpec with_choices(const char* name, std::vector<ChoiceSpec> choices) {
  CommandSpec spec{name};
  spec.choices = std::move(choices);
  return spec;
}

// Choices with the same non-zero group are alternatives, such as file and path of read; group 0
// stands for a choice on its own. The lower bound of 1 applies to texts made here, while name in
// set_contents has only an upper bound.
ChoiceSpec text(const char* key, const char* what, int group = 0, bool required = false) {
  ChoiceSpec spec{key, ValueKind::kText, what, required, group};
  spec.min_count = 1;
  return spec;
}

// Shares group 1 with the flags below, so that transform takes one operation out of add, subtract,
// multiply, divide, power, log and exp.
ChoiceSpec constant(const char* key) {
  return {key, ValueKind::kSingle, "the constant C, a number read in single precision", false, 1};
}

ChoiceSpec flag(const char* key) { return {key, ValueKind::kFlag, "", false, 1}; }

// Serves both input and edit. Neither choice is marked required, which lets edit change the name
// or the values alone.
std::vector<ChoiceSpec> set_contents() {
  ChoiceSpec name{"name", ValueKind::kText, "the set's name"};
  name.max_count = 24;
  ChoiceSpec values{"values", ValueKind::kDoubles, "the set's values, separated by commas"};
  values.max_count = 200;
  return {name, values};
}

CommandSpec regression_spec() {
  ChoiceSpec weighting{"weighting", ValueKind::kWord, "a weighting", true};
  // This is the very list that run_linear_regression searches, so a word accepted here has a
  // proper index there.
  weighting.words = kWeightings;
  ChoiceSpec sd{"sd", ValueKind::kSet, "the set of the Y values' standard deviations"};
  // Ties sd to weighting=instrumental, the one case in which linear_regression_line writes it.
  sd.with_key = "weighting";
  sd.with_word = "instrumental";
  return with_choices("regression", {{"x", ValueKind::kSet, "the X (independent) set", true},
                                     {"y", ValueKind::kSet, "the Y (dependent) set", true},
                                     weighting, sd});
}

CommandSpec predict_spec() {
  CommandSpec spec{"predict"};
  spec.texts = true;
  spec.max_positional = 100000;
  spec.positional_what = "a reply";
  spec.modes = kPredictionModes;
  // Prediction dereferences the stored fit, so the line has to follow a regression.
  spec.after = {"regression"};
  return spec;
}

CommandSpec export_spec() {
  CommandSpec spec = with_choices(
      "export", {text("file", "the export file's name, used exactly as given", 0, true)});
  // predict is allowed here as well because run_prediction leaves the regression's fit in place.
  spec.after = {"regression", "predict"};
  return spec;
}

// Stands beside kExactPath in read, write, copy and delete: each pair shares a group, so a file is
// named in one of the two ways. copy uses group 1 for its source and group 2 for its target.
constexpr const char* kDataFile = "a data file's name, given the name rule of the prompt";
constexpr const char* kExactPath = "a file's path, used exactly as given";

// The order of the rows matters, because the examples run one after another: write makes doses,
// copy turns it into backup, and delete removes backup. A new row needs an example that works
// after those above it.
std::vector<ScriptCommand> make_table() {
  ChoiceSpec limits{"limits", ValueKind::kSingles,
                    "the bin limits in ascending order, one more than the bins", true};
  // Two limits make the smallest case of 1 bin, and 21 limits make the largest of 20.
  limits.min_count = 2;
  limits.max_count = 21;
  return {
      {on_sets("input", 1, 1, "the new set", set_contents()), run_input,
       "input E name=WEIGHTS values=12.5,13,11.8,12.2,14",
       "a new set (the next letter), with its name and values, as I leaves it"},
      {on_sets("edit", 1, 1, "the set to edit", set_contents()), run_edit,
       "edit A values=1,2,3,4,6", "an active set's new name or values, as E leaves them"},
      {on_sets("transform", 1, 1, "the set to transform",
               {constant("add"), constant("subtract"), constant("multiply"), constant("divide"),
                constant("power"), flag("log"), flag("exp")}),
       run_transform, "transform A multiply=2",
       "one of add=C subtract=C multiply=C divide=C power=C log exp, then saved"},
      {on_sets("summary", 1, 1, "the set"), run_summary_statistics, "summary A",
       "summary statistics (S)"},
      {on_sets("t-test", 2, 2, "the first and the second set"), run_t_test, "t-test A B",
       "the t-test between two sets (T)"},
      {on_sets("frequency", 1, 1, "the set", {limits}), run_frequency_distribution,
       "frequency A limits=0,3,10", "the frequency distribution (F) over the bins"},
      {regression_spec(), run_linear_regression, "regression x=A y=B weighting=none",
       "linear regression (L): weighting=none, statistical, instrumental sd=SET"},
      {predict_spec(), run_prediction, "predict y-given-x 5 5,*2 3",
       "prediction from the regression before it: a mode, the replies as typed"},
      {export_spec(), run_graphics_export, "export file=dose.txt",
       "the pairs for Harvard Graphics, after regression or predict"},
      {on_sets("anova", 2, 26, "the sets of the groups, 2 to 26"), run_anova, "anova A B C",
       "the one-way analysis of variance (A), one set a group"},
      {on_sets("mann-whitney", 2, 2, "the smaller and the larger set"), run_mann_whitney,
       "mann-whitney A D", "the Mann-Whitney U-test (M)"},
      {with_choices("read", {text("file", kDataFile, 1), text("path", kExactPath, 1)}), run_read,
       "read file=sample", "read a data file into the workspace (U R)"},
      {with_choices("write", {text("file", kDataFile, 1), text("path", kExactPath, 1)}),
       run_write, "write file=doses", "write every set to a data file (U W)"},
      {with_choices("copy", {text("from", kDataFile, 1), text("from-path", kExactPath, 1),
                             text("to", kDataFile, 2), text("to-path", kExactPath, 2)}),
       run_copy, "copy from=doses to=backup", "copy a file (U C)"},
      {with_choices("delete", {text("file", kDataFile, 1), text("path", kExactPath, 1)}),
       run_delete, "delete file=backup", "delete a file (U D)"},
      {with_choices("print-log", {}), run_print_log, "print-log",
       "print the results log (U P)"},
      {with_choices("new-log",
                    {text("file", "the new results log's name, used exactly as given", 0, true)}),
       run_new_log, "new-log file=second.out", "start a new results log (U S)"},
  };
}

// Built on the first call and never changed afterwards, so spans and pointers into it stay valid
// until the program ends.
const std::vector<ScriptCommand>& table() {
  static const std::vector<ScriptCommand> commands = make_table();
  return commands;
}

}  // namespace

std::span<const ScriptCommand> script_commands() { return table(); }

// Copies the specs into a vector of their own, because a span needs them side by side while the
// table keeps them inside larger rows. Position i here matches row i of the table, which
// find_script_command relies on.
std::span<const script::CommandSpec> script_command_specs() {
  static const std::vector<CommandSpec> specs = [] {
    std::vector<CommandSpec> all;
    for (const ScriptCommand& command : table()) all.push_back(command.spec);
    return all;
  }();
  return specs;
}

// Compares addresses, not names: spec must point into script_command_specs(), and a copy of a spec
// finds nothing. A pointer to the fourth spec, index 3, gives the table's row 3, summary.
const ScriptCommand* find_script_command(const script::CommandSpec* spec) {
  const std::span<const CommandSpec> specs = script_command_specs();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    if (&specs[i] == spec) return &table()[i];
  }
  return nullptr;
}

}  // namespace app
