/*
 * Runs the script commands for sets, transformations and files on the one shared workspace, and
 * writes such commands back as text for the recorder. Each run function takes a parsed line and
 * returns a CommandOutcome, where an empty refusal means success. The set commands check the set's
 * index, change the set and then log it, so the log shows the finished state. Operations that can
 * refuse go through captured(), which sorts their words into a refusal or notices. saved_set_line
 * and file_action_line go the other way, and must keep to keys and a line order that the run
 * functions accept.
 */
#include "app/data_commands.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "editor/transform_math.h"
#include "editor/transformations.h"
#include "script/script_text.h"
#include "workspace/data_file_name.h"
#include "workspace/data_files.h"
#include "workspace/plus_zero.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace app {
namespace {

// Runs an operation that tells its failures through refuse(); a false result is a refusal
// with the words it gave.
CommandOutcome captured(const std::function<bool()>& operation) {
  // Must be alive before the operation starts, because it collects the words refused while it
  // exists.
  workspace::RefusalCapture capture;
  const bool done = operation();
  CommandOutcome outcome;
  std::vector<std::string> words = capture.take();
  if (!done) {
    for (const std::string& w : words) outcome.refusal += w;
    // run_lines in app/batch.cpp takes an empty refusal as success, so a failure that gave no
    // words needs some here, or the script would run on past it.
    if (outcome.refusal.empty()) outcome.refusal = "The command could not be completed.";
  } else {
    outcome.notices = std::move(words);
  }
  return outcome;
}

CommandOutcome refused(std::string words) { return {std::move(words), {}}; }

std::string inactive(int set) {
  return std::string("Set ") + workspace::set_letter(set) + " is not active.\n";
}

// The set's name from name= (padded to 24 as the editor pads it), when given.
void take_name(const script::Line& line, workspace::DataSet& set) {
  // Without name= the old name stays, which lets edit change the values alone.
  if (const script::Choice* name = line.find("name")) {
    // strncpy cuts the text at kNameLength and adds no terminator when the text fills that length,
    // so the whole array is zeroed first.
    std::memset(set.set_name, 0, sizeof set.set_name);
    std::strncpy(set.set_name, name->text.c_str(), workspace::kNameLength);
    editor::pad_name(set.set_name);
  }
}

// The values from values=, when given: N and the first N values.
void take_values(const script::Line& line, workspace::DataSet& set) {
  if (const script::Choice* values = line.find("values")) {
    // Entries past the new count keep their old contents and are out of use: values=3,4 over a set
    // of five gives a count of 2 and leaves the last three as they were.
    set.value_count = static_cast<std::int16_t>(values->doubles.size());
    std::transform(values->doubles.begin(), values->doubles.end(), set.set_values,
                   [](double v) { return workspace::plus_zero(v); });
  }
}

// A file named with file= (the data-file name rule, as typed at the prompt) or path=
// (exactly as given, as a picked file is used).
std::string file_of(const script::Line& line, const char* rule_key, const char* exact_key) {
  // The rule key wins when both are given. One of the two must be in the line, since the exact key
  // is read below without a test.
  if (const script::Choice* typed = line.find(rule_key)) {
    return workspace::data_file_name(typed->text);
  }
  return line.find(exact_key)->text;
}

// Gives the values in use, joined by commas with none at the end. A set without values gives an
// empty string, so its line ends in a bare values=.
std::string values_text(const workspace::DataSet& set) {
  std::string text;
  for (int i = 0; i < set.value_count; ++i) {
    if (i) text += ',';
    text += script::write_double(set.set_values[i]);
  }
  return text;
}

std::string name_text(const workspace::DataSet& set) {
  // A name of full length may have no zero within kNameLength, so the search for the end is
  // bounded.
  std::string name(set.set_name, strnlen(set.set_name, workspace::kNameLength));
  // For a name of blanks only the search gives npos, which wraps to 0 when 1 is added, and the
  // whole name is erased.
  name.erase(name.find_last_not_of(' ') + 1);  // the padding comes back when it is read
  return script::quote_text(name);
}

}  // namespace

// Sets can only be appended. With two sets active only index 2 is accepted, so the active sets
// stay in one run from 0.
CommandOutcome run_input(const script::Line& line, ScriptState&) {
  workspace::Workspace& ws = workspace::TheWorkspace();
  const int index = line.sets.front();
  // Comes before the index test, because in a full workspace the next index would lie past the
  // last set allowed.
  if (ws.set_count >= workspace::kMaxSets) {
    return refused("\n\aOops! No room for additional sets.\n\r");
  }
  if (index != ws.set_count) {
    return refused(std::string("Set ") + workspace::set_letter(index) +
                   " cannot be input: the next new set is " +
                   workspace::set_letter(ws.set_count) + ".\n");
  }
  workspace::DataSet& set = ws.sets[index];
  // The slot is cleared before the line is applied, so a missing name= gives a blank name and a
  // missing values= gives no values.
  std::memset(set.set_name, 0, sizeof set.set_name);
  editor::pad_name(set.set_name);
  set.value_count = 0;
  take_name(line, set);
  take_values(line, set);
  // The set is counted once it is filled, and before it is logged, so that it is already active
  // when the log lists it.
  ++ws.set_count;
  workspace::log_data_set(index);
  return {};
}

CommandOutcome run_edit(const script::Line& line, ScriptState&) {
  workspace::Workspace& ws = workspace::TheWorkspace();
  const int index = line.sets.front();
  if (index >= ws.set_count) return refused(inactive(index));
  take_name(line, ws.sets[index]);
  take_values(line, ws.sets[index]);
  workspace::log_data_set(index);
  return {};
}

CommandOutcome run_transform(const script::Line& line, ScriptState&) {
  struct Op {
    const char* key;
    editor::Operation op;
  };
  static constexpr Op kOps[] = {
      {"add", editor::Operation::kAdd},           {"subtract", editor::Operation::kSubtract},
      {"multiply", editor::Operation::kMultiply}, {"divide", editor::Operation::kDivide},
      {"power", editor::Operation::kPower},       {"log", editor::Operation::kLog},
      {"exp", editor::Operation::kExp},
  };
  workspace::Workspace& ws = workspace::TheWorkspace();
  const int index = line.sets.front();
  if (index >= ws.set_count) return refused(inactive(index));
  // The first key of the table found in the line decides; a second transformation in the same line
  // would be ignored.
  for (const Op& op : kOps) {
    const script::Choice* given = line.find(op.key);
    if (!given) continue;
    // A key given without a number passes 0 as the constant.
    const float c = given->singles.empty() ? 0.0f : given->singles.front();
    workspace::DataSet& set = ws.sets[index];
    const editor::TransformOutcome outcome =
        editor::apply_transformation(op.op, c, set.set_values, set.value_count);
    // Returning here leaves out the log entry, so only a completed transformation is listed.
    if (outcome.trouble != editor::Trouble::kNone) {
      return refused(editor::trouble_words(outcome, c));
    }
    workspace::log_data_set(index);
    return {};
  }
  return refused("No transformation was given.\n");
}

CommandOutcome run_read(const script::Line& line, ScriptState&) {
  const std::string name = file_of(line, "file", "path");
  return captured([&] { return workspace::read_data_file_named(name); });
}

CommandOutcome run_write(const script::Line& line, ScriptState&) {
  const std::string name = file_of(line, "file", "path");
  return captured([&] { return workspace::write_data_file_named(name); });
}

CommandOutcome run_copy(const script::Line& line, ScriptState&) {
  const std::string from = file_of(line, "from", "from-path");
  const std::string to = file_of(line, "to", "to-path");
  return captured([&] {
    // The copy is tried only when the source was found. Otherwise the result is false, and the
    // words captured during the search become the refusal.
    std::optional<std::string> found = workspace::existing_data_file(from);
    return found && workspace::copy_file_named(*found, to);
  });
}

CommandOutcome run_delete(const script::Line& line, ScriptState&) {
  workspace::delete_file_named(file_of(line, "file", "path"));
  return {};
}

CommandOutcome run_print_log(const script::Line&, ScriptState&) {
  return captured([] { return workspace::print_results_log(); });
}

CommandOutcome run_new_log(const script::Line& line, ScriptState&) {
  // Taken as typed, without the data-file name rule that file= gets in read and write.
  const std::string name = line.find("file")->text;
  return captured([&] { return workspace::start_results_log(name); });
}

// A new set is written as input and any other as edit. A replay needs the input lines in the order
// the sets were made, since run_input accepts only the next free index.
std::string saved_set_line(int index, editor::EditMode mode) {
  const workspace::DataSet& set = workspace::TheWorkspace().sets[index];
  return std::string(mode == editor::EditMode::kNew ? "input " : "edit ") +
         workspace::set_letter(index) + " name=" + name_text(set) + " values=" + values_text(set);
}

// Names are written under the path keys because they are already final; file= would put them
// through the data-file name rule again. new-log has only file=, which run_new_log uses unchanged.
std::string file_action_line(const workspace::FileAction& action) {
  const std::string name = script::quote_text(action.name);
  switch (action.kind) {
    case workspace::FileAction::kRead: return "read path=" + name;
    case workspace::FileAction::kWrite: return "write path=" + name;
    case workspace::FileAction::kCopy:
      return "copy from-path=" + name + " to-path=" + script::quote_text(action.to);
    case workspace::FileAction::kDelete: return "delete path=" + name;
    case workspace::FileAction::kPrintLog: return "print-log";
    case workspace::FileAction::kNewLog: return "new-log file=" + name;
  }
  return "";
}

}  // namespace app
