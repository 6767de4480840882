/*
 * Queues input steps through chainable calls and hands them to the program from Read. Steps leave
 * strictly from the front, so one that is not marked ahead also hides later typed-ahead keys from
 * a non-blocking read. Checks run inside a blocking read, at the point where the program would
 * wait.
 */
#include "tests/support/scripted_terminal.h"

namespace testsupport {

using ui::InputEvent;

ScriptedTerminal& ScriptedTerminal::Key(ui::Key key) {
  script_.push_back({InputEvent{InputEvent::Type::kKey, key}, false, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Type(const std::string& text) {
  for (char c : text) {
    // Enter is '\r' to the kit, so a newline in the text is turned into it.
    if (c == '\n') c = '\r';
    Key(ui::KeyForChar(static_cast<unsigned char>(c)));
  }
  return *this;
}

ScriptedTerminal& ScriptedTerminal::MouseDown(int row, int col, int button) {
  script_.push_back({InputEvent{InputEvent::Type::kMouseDown, 0, row, col, button}, false, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::MouseUp(int row, int col, int button) {
  script_.push_back({InputEvent{InputEvent::Type::kMouseUp, 0, row, col, button}, false, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Click(int row, int col, int button) {
  MouseDown(row, col, button);
  // The release comes with the press, as a terminal reports a click.
  script_.push_back({InputEvent{InputEvent::Type::kMouseUp, 0, row, col, button}, true, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::MouseMove(int row, int col) {
  script_.push_back({InputEvent{InputEvent::Type::kMouseMove, 0, row, col, 0}, false, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Resize() {
  script_.push_back({InputEvent{InputEvent::Type::kResize}, false, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::TypeAhead(ui::Key key) {
  script_.push_back({InputEvent{InputEvent::Type::kKey, key}, true, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Then(std::function<void()> check) {
  script_.push_back({InputEvent{}, false, std::move(check)});
  return *this;
}

void ScriptedTerminal::Render(const ui::Screen&) { ++renders_; }

std::optional<InputEvent> ScriptedTerminal::Read(bool block) {
  while (block && !script_.empty() && script_.front().check) {
    // The step is taken off the queue before its check runs, so remaining() no longer counts it
    // and the check may queue further steps. Several checks in a row all run in this one read.
    std::function<void()> check = std::move(script_.front().check);
    script_.pop_front();
    check();
  }
  if (script_.empty()) {
    if (block) throw ScriptExhausted();
    return std::nullopt;
  }
  // A Then step is not marked ahead, so polling leaves it for the next blocking read.
  if (!block && !script_.front().ahead) return std::nullopt;
  InputEvent e = script_.front().event;
  script_.pop_front();
  return e;
}

}  // namespace testsupport
