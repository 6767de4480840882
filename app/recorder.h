// --record FILE: every completed action of the interactive session, appended to FILE as
// one line of the command language and flushed at once, so that a session killed later
// keeps its script up to the last result. Esc-ed dialogues and refusals record nothing.
#pragma once

#include <functional>
#include <string>

#include "stats/procedure_outcome.h"

namespace app {

// Starts the recording: empties FILE (or makes it), writes a comment line naming the
// program and the command that replays it (with the session's other arguments, such as
// /Isample or --exact, in replay_arguments), and hooks the editor's saves and the
// utilities' operations. False, with the reason in error, when FILE cannot be written.
bool start_recording(const std::string& file, std::string& error,
                     const std::string& replay_arguments = "");
// Ends it and unhooks. False when a line could not be written.
bool stop_recording();
bool recording();
// Appends line and a line end, and flushes.
void record_line(const std::string& line);

// A procedure dialogue's completion hook that records the choices as format writes them;
// empty (nothing to call) when no recording runs.
template <class Choices>
stats::Completed<Choices> recorded(std::string (*format)(const Choices&)) {
  if (!recording()) return {};
  return [format](const Choices& choices) { record_line(format(choices)); };
}

}  // namespace app
