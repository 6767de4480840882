#include "app/batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/report_session.h"
#include "app/script_commands.h"
#include "app/startup.h"
#include "ui/kit.h"
#include "ui/terminal.h"
#include "workspace/data_files.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace app {
namespace {

// The kit's terminal in a batch run: the screen is drawn in memory only, and a key is
// never there to be read. Every refusal is taken by a RefusalCapture before it could
// wait, so a read here is a fault of the program, which ends it rather than hang.
class NoTerminal : public ui::Terminal {
 public:
  void Render(const ui::Screen&) override {}
  std::optional<ui::InputEvent> Read(bool) override {
    throw std::logic_error("a batch run asked for a key");
  }
  void Beep() override {}
  bool IsMonochrome() const override { return false; }
  bool HasMouse() const override { return false; }
  void EnableMouse(bool) override {}
};

void tell(const std::string& where, const std::string& words) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), words_on_one_line(words).c_str());
}

std::string place(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// The start of the session without its screens: the log (and /I) as the interactive
// start has them. False when the log cannot be opened.
bool start_session(const std::vector<std::string>& args) {
  workspace::reset_workspace();
  const CommandLine line = parse_command_line(args);
  workspace::set_results_file_name(line.results_file.empty() ? workspace::kDefaultResultsFile
                                                             : line.results_file);
  workspace::RefusalCapture capture;
  if (!workspace::open_results_log()) {
    for (const std::string& words : capture.take()) tell("varnex", words);
    return false;
  }
  if (!line.input_file.empty()) {
    // As at the interactive start: a file that cannot be read is told, and the run goes
    // on with the sets it has.
    std::optional<std::string> name = workspace::existing_data_file(line.input_file);
    workspace::FilePtr file = name ? workspace::open_data_file(*name) : nullptr;
    if (file) workspace::read_data_file(file.get(), false, *name);
    for (const std::string& words : capture.take()) tell("varnex: /I" + line.input_file, words);
  }
  return true;
}

int run_lines(const script::Script& script) {
  ScriptState state;
  for (const script::Line& line : script.lines) {
    const ScriptCommand* command = find_script_command(line.spec);
    const CommandOutcome outcome = command->run(line, state);
    workspace::flush_results_log();
    for (const std::string& notice : outcome.notices) {
      tell(place(script.file_name, line.number), notice);
    }
    if (!outcome.refusal.empty()) {
      tell(place(script.file_name, line.number), outcome.refusal);
      return kExitCommandRefused;
    }
  }
  return 0;
}

}  // namespace

std::string words_on_one_line(const std::string& words) {
  std::string out;
  std::size_t start = 0;
  while (start <= words.size()) {
    const std::size_t end = std::min(words.find_first_of("\n\r", start), words.size());
    std::string part = words.substr(start, end - start);
    std::erase(part, '\a');
    const std::size_t first = part.find_first_not_of(" \t");
    if (first != std::string::npos) {
      part = part.substr(first, part.find_last_not_of(" \t") + 1 - first);
      if (!out.empty()) out += ' ';
      out += part;
    }
    start = end + 1;
  }
  return out;
}

bool read_script_text(const std::string& script_file, std::string& text, std::string& error) {
  std::FILE* in = script_file == "-" ? stdin : std::fopen(script_file.c_str(), "rb");
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  text.clear();
  errno = 0;
  char buffer[65536];
  bool too_big = false;
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    if (text.size() + n > script::kMaxScriptSize + 1) {
      too_big = true;  // the reader says so; the rest need not be held
      break;
    }
    text.append(buffer, n);
  }
  const bool failed = std::ferror(in) != 0;
  const int reason = errno;
  if (in != stdin) std::fclose(in);
  if (failed && !too_big) {
    error = reason ? std::strerror(reason) : "it could not be read to its end";
    return false;
  }
  return true;
}

int run_batch(const std::string& script_file, const std::vector<std::string>& args,
              const std::string& results_file, const std::string& report_file) {
  const std::string name = script_file == "-" ? "<stdin>" : script_file;
  std::string text, error;
  if (!read_script_text(script_file, text, error)) {
    std::fprintf(stderr, "varnex: cannot read the script %s: %s\n", name.c_str(), error.c_str());
    return kExitScriptRejected;
  }
  const script::Script script = script::read_script(text, name, script_command_specs());
  if (!script.errors.empty()) {
    for (const script::Error& e : script.errors) {
      std::fputs(script::format_error(name, e).c_str(), stderr);
    }
    std::fprintf(stderr, "varnex: %s has %zu mistake%s; nothing was run\n", name.c_str(),
                 script.errors.size(), script.errors.size() == 1 ? "" : "s");
    return kExitScriptRejected;
  }
  if (!results_file.empty() && !workspace::open_results_csv(results_file, &error)) {
    std::fprintf(stderr, "varnex: cannot open the results file %s: %s\n", results_file.c_str(),
                 error.c_str());
    return 2;
  }
  if (!open_report_page(report_file)) return 2;
  NoTerminal terminal;
  // The terminal that was set before comes back (none in the program; a test's own).
  struct Restore {
    ui::Terminal* previous = ui::HasTerminal() ? &ui::TheTerminal() : nullptr;
    ~Restore() { ui::SetTerminal(previous); }
  } restore;
  ui::SetTerminal(&terminal);
  ui::InitVideo();
  int status = kExitCommandRefused;
  workspace::set_log_flush_each_write(false);
  if (start_session(args)) status = run_lines(script);
  workspace::set_log_flush_each_write(true);
  const bool saved = workspace::close_results_log();
  if (!saved && status == 0) status = kExitLogNotSaved;
  close_report_page(report_file);
  return status;
}

}  // namespace app
