// The command table of the command language: every command, what it takes (for the
// reader), how a script runs it and an example. The only list of commands; the reader
// (script/), the batch run, the recorder, --help and the tests all read it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/script_reader.h"
#include "stats/linear_regression_fit.h"

namespace app {

// What a command left behind for the commands after it.
struct ScriptState {
  // The last regression's fit, for the predict and export lines right after it.
  std::optional<stats::RegressionFit> fit;
};

// How a command ran: refusal holds the words the screen would show when it was refused
// (the bell and line ends included; empty when it ran), notices the words told on the way
// that did not stop it.
struct CommandOutcome {
  std::string refusal;
  std::vector<std::string> notices;
};

struct ScriptCommand {
  script::CommandSpec spec;
  CommandOutcome (*run)(const script::Line& line, ScriptState& state);
  const char* example;  // a line that runs after the examples before it
  const char* purpose;  // one line, for --help
};

std::span<const ScriptCommand> script_commands();
// The specs alone, in the table's order, for script::read_script.
std::span<const script::CommandSpec> script_command_specs();
const ScriptCommand* find_script_command(const script::CommandSpec* spec);

}  // namespace app
