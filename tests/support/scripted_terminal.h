// A terminal for tests: input comes from a script, the screen is read from ui::TheScreen().
// Scripted events are delivered only when the program waits for input (a blocking read),
// as if the user typed each one just then; events marked as typed ahead are already
// pending for non-blocking reads. When the script runs out while the program waits, the
// read throws ScriptExhausted, so a test fails instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "ui/terminal.h"

namespace testsupport {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited") {}
};

class ScriptedTerminal : public ui::Terminal {
 public:
  // Script building. Type: each character as its key ('\r' or '\n' is Enter,
  // '\x1b' Esc, '\b' Backspace).
  ScriptedTerminal& Key(ui::Key key);
  ScriptedTerminal& Type(const std::string& text);
  ScriptedTerminal& Click(int row, int col, int button = 1);  // press and release
  ScriptedTerminal& MouseDown(int row, int col, int button = 1);
  ScriptedTerminal& MouseUp(int row, int col, int button = 1);
  ScriptedTerminal& MouseMove(int row, int col);
  ScriptedTerminal& Resize();
  // A key that is already waiting in the keyboard buffer (seen by non-blocking reads).
  ScriptedTerminal& TypeAhead(ui::Key key);
  // A step that runs check when the program next waits for input at this point of the
  // script (the screen is then fully drawn), and then goes on to the next step. Use it
  // to look at the screen in the middle of a procedure.
  ScriptedTerminal& Then(std::function<void()> check);

  int beeps() const { return beeps_; }
  int renders() const { return renders_; }
  std::size_t remaining() const { return script_.size(); }
  void set_monochrome(bool on) { monochrome_ = on; }
  void set_mouse(bool on) { mouse_ = on; }
  bool mouse_enabled() const { return mouse_enabled_; }

  // ui::Terminal
  void Render(const ui::Screen& screen) override;
  std::optional<ui::InputEvent> Read(bool block) override;
  void Beep() override { ++beeps_; }
  bool IsMonochrome() const override { return monochrome_; }
  bool HasMouse() const override { return mouse_; }
  void EnableMouse(bool on) override { mouse_enabled_ = on; }

 private:
  struct Entry {
    ui::InputEvent event;
    bool ahead = false;
    std::function<void()> check;  // a Then step when set
  };
  std::deque<Entry> script_;
  int beeps_ = 0;
  int renders_ = 0;
  bool monochrome_ = false;
  bool mouse_ = false;
  bool mouse_enabled_ = false;
};

}  // namespace testsupport
