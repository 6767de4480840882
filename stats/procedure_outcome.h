// What a procedure's run gives back, for every procedure alike: its result, or the refusal
// that stopped it, with the notices it gave on the way. Refusal and notices are the words
// the procedure's window shows for them, byte for byte (the bell as "\a", line ends as
// the window takes them), so that the interactive dialogue shows them there and a run
// without a terminal can print them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stats {

template <class Result>
struct RunOutcome {
  std::optional<Result> result;  // empty: refused, for the words in refusal
  std::string refusal;
  // Words told on the way that did not stop the run (the critical-value table file
  // missing): the window shows each with a key wait before the result.
  std::vector<std::string> notices;

  explicit operator bool() const { return result.has_value(); }
};

// Takes the refusal words of a check into outcome; true when there were any.
template <class Result>
bool refused(const std::optional<std::string>& words, RunOutcome<Result>& outcome) {
  if (!words) return false;
  outcome.refusal = *words;
  return true;
}

// Called by an interactive dialogue when one of its phases has completed: its choices
// ran and the result went to the log. Never called for an Esc-ed dialogue or a refusal.
template <class Choices>
using Completed = std::function<void(const Choices&)>;

}  // namespace stats
