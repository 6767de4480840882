// What the kit needs of a terminal: render the screen, deliver keys and mouse events,
// beep. Two implementations: the curses backend (the real terminal) and a scripted one
// for tests.
#pragma once

#include <optional>

#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

struct InputEvent {
  enum class Type { kKey, kMouseMove, kMouseDown, kMouseUp, kResize };
  Type type = Type::kKey;
  Key key = 0;     // for kKey
  int row = 0;     // screen row and column of a mouse event, 0-based
  int col = 0;
  int button = 0;  // 1 = left, 2 = middle, 3 = right
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the real display up to date with the screen (only changed cells need be sent).
  virtual void Render(const Screen& screen) = 0;
  // The next input event. With block false, only what has already arrived is returned;
  // with block true, waits (without using the processor) until something arrives.
  virtual std::optional<InputEvent> Read(bool block) = 0;
  virtual void Beep() = 0;
  // True when the display has no colours (attributes shown as normal, bright, reverse).
  virtual bool IsMonochrome() const = 0;
  // True when the terminal reports mouse events.
  virtual bool HasMouse() const = 0;
  // Turns mouse reporting on or off (level 0 is off).
  virtual void EnableMouse(bool on) = 0;
};

// The terminal the kit uses. Must be set before InitVideo; the caller keeps ownership.
void SetTerminal(Terminal* terminal);
Terminal& TheTerminal();
bool HasTerminal();

}  // namespace ui
