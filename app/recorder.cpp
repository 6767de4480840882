/*
 * Writes the session's script through one open file, which also serves as the sign that a
 * recording runs. Starting installs hooks that turn saved sets and file actions into lines, while
 * procedure dialogues reach record_line through recorded(). A failed write only sets a flag, which
 * stop_recording reports at the end.
 */
#include "app/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/data_commands.h"
#include "app/version.h"
#include "editor/data_set_editor.h"
#include "workspace/file_utilities.h"
#include "workspace/same_file.h"
#include "workspace/shared_ops.h"

namespace app {
namespace {

workspace::FilePtr g_file;
bool g_failed = false;

}  // namespace

bool start_recording(const std::string& file, std::string& error,
                     const std::string& replay_arguments) {
  g_file.reset(std::fopen(file.c_str(), "w"));
  // Held, so that no command of the session writes over it (a new log, a data file).
  if (g_file) workspace::hold_output("the --record file", file);
  // Reset for each recording, since an earlier one may have left it set.
  g_failed = false;
  if (!g_file) {
    error = std::strerror(errno);
    return false;
  }
  char version[16];
  std::snprintf(version, sizeof version, "%2.1f", kVersion);
  record_line(std::string("# recorded by VARNEX ") + version + "; to run it again: varnex " +
              (replay_arguments.empty() ? "" : replay_arguments + " ") + "--batch " + file);
  editor::set_saved_set_hook([](int index, editor::EditMode mode) {
    record_line(saved_set_line(index, mode));
  });
  workspace::set_file_action_hook(
      [](const workspace::FileAction& action) { record_line(file_action_line(action)); });
  return !g_failed;
}

bool stop_recording() {
  workspace::release_output("the --record file");
  // The hooks are removed before the file is closed, so no later save or file action reaches the
  // recorder.
  editor::set_saved_set_hook({});
  workspace::set_file_action_hook({});
  if (!g_file) return true;
  bool ok = !g_failed && std::fflush(g_file.get()) == 0;
  // Closing can fail too, so its result counts; release() keeps the pointer from closing the file
  // twice.
  if (std::fclose(g_file.release()) != 0) ok = false;
  return ok;
}

bool recording() { return g_file != nullptr; }

void record_line(const std::string& line) {
  if (!g_file) return;
  if (std::fputs(line.c_str(), g_file.get()) == EOF || std::fputc('\n', g_file.get()) == EOF ||
      std::fflush(g_file.get()) != 0) {
    g_failed = true;
  }
}

}  // namespace app
