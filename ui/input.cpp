// The key reader: pushed-back queue, keyboard buffer, handlers, mouse, line input.
#include "ui/input.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>

#include "ui/help.h"
#include "ui/help_viewer.h"
#include "ui/input_internal.h"
#include "ui/terminal.h"
#include "ui/window.h"

namespace ui {
namespace {

std::deque<Key> g_queue;                  // pushed-back keys
std::deque<InputEvent> g_keyboard;        // delivered by the terminal, not yet read
std::map<Key, std::function<void()>> g_handlers;
int g_mouse_level = 0;
// Pump counts presses as they arrive, and NextKeyboardKey takes one off when it turns the press
// into a key. KeyOrButtonWaiting reports true while the count is above 0.
int g_button_presses = 0;
int g_button_releases = 0;
// -1 means no position is known yet, so the first move only sets it and gives no key.
int g_mouse_row = -1, g_mouse_col = -1;   // last reported mouse position
detail::MouseClick g_last_click;

bool IsKey(const InputEvent& e) { return e.type == InputEvent::Type::kKey; }

// Moves what the terminal has already delivered (or, when block, the next thing it
// delivers) into the keyboard buffer.
void Pump(bool block) {
  if (block) Refresh();
  for (;;) {
    std::optional<InputEvent> e = TheTerminal().Read(block);
    if (!e) return;
    // Only the first read may wait; the later ones take what is already there. If that first event
    // is a resize, Pump can return with the buffer still empty, so callers that need a key call it
    // in a loop.
    block = false;
    switch (e->type) {
      case InputEvent::Type::kResize:
        Refresh();
        continue;
      case InputEvent::Type::kMouseDown:
        ++g_button_presses;
        break;
      case InputEvent::Type::kMouseUp:
        ++g_button_releases;
        break;
      default:
        break;
    }
    g_keyboard.push_back(*e);
  }
}

// Turns a mouse event into a key as the support level says; 0 when it gives none.
Key MouseToKey(const InputEvent& e) {
  // At level 0 the event gives no key and is dropped, but a press stays counted for
  // KeyOrButtonWaiting.
  if (g_mouse_level < 1) return 0;
  switch (e.type) {
    case InputEvent::Type::kMouseMove: {
      Key key = 0;
      // Rows are compared before columns, so a diagonal move gives one vertical key: from row 5,
      // column 10 to row 6, column 20 is Down.
      if (g_mouse_row >= 0) {
        if (e.row < g_mouse_row) key = kKeyUp;
        else if (e.row > g_mouse_row) key = kKeyDown;
        else if (e.col < g_mouse_col) key = kKeyLeft;
        else if (e.col > g_mouse_col) key = kKeyRight;
      }
      g_mouse_row = e.row;
      g_mouse_col = e.col;
      return key;
    }
    case InputEvent::Type::kMouseDown:
      g_mouse_row = e.row;
      g_mouse_col = e.col;
      if (e.button == 1) {
        // RunMenu reads this through LastClick to tell a click from a typed Enter and to find the
        // item under it.
        if (g_mouse_level >= 2) g_last_click = {true, e.row, e.col};
        return kKeyEnter;
      }
      if (e.button == 3) return kKeyEsc;
      return 0;
    default:
      return 0;
  }
}

// The next key from the keyboard, waiting for it; mouse events are translated.
Key NextKeyboardKey() {
  for (;;) {
    while (g_keyboard.empty()) Pump(true);  // a resize delivers nothing
    InputEvent e = g_keyboard.front();
    g_keyboard.pop_front();
    if (IsKey(e)) return e.key;
    Key key = MouseToKey(e);
    if (!key) continue;
    // A press read as a key is spent: it must not also end a later key-or-button wait.
    if (e.type == InputEvent::Type::kMouseDown && g_button_presses > 0) --g_button_presses;
    return key;
  }
}

}  // namespace

namespace detail {
MouseClick LastClick() { return g_last_click; }
}  // namespace detail

Key GetKey() {
  for (;;) {
    // Cleared on each round, so a typed or pushed-back Enter never carries the position of an
    // earlier click.
    g_last_click = {};
    // Pushed-back keys return before the help key and handler checks. A handler can therefore push
    // its own key without being run again, as the help viewer's do with Esc and PgDn.
    if (!g_queue.empty()) {
      Key key = g_queue.front();
      g_queue.pop_front();
      return key;
    }
    Key key = NextKeyboardKey();
    if (HelpDefined() && HelpKeyActive() && key == TheHelpDefinition().key) {
      ShowHelp();
      continue;
    }
    auto handler = g_handlers.find(key);
    if (handler != g_handlers.end()) {
      // Erasing the map entry would destroy the function while it runs, so a copy is run.
      std::function<void()> run = handler->second;  // it may remove itself
      run();
      continue;
    }
    return key;
  }
}

void PushKey(Key key) { g_queue.push_back(key); }
void ClearKeyQueue() { g_queue.clear(); }

void InstallKeyHandler(Key key, std::function<void()> handler) {
  g_handlers[key] = std::move(handler);
}
void RemoveKeyHandler(Key key) { g_handlers.erase(key); }

// A moved-from map holds unspecified contents, so it is cleared to start the scope with no
// handlers.
KeyHandlerScope::KeyHandlerScope() : aside_(std::move(g_handlers)) { g_handlers.clear(); }
KeyHandlerScope::~KeyHandlerScope() { g_handlers = std::move(aside_); }

namespace {

// ReadLine's loop; *dropped tells whether a key past the room was typed after the last
// Backspace.
int ReadLineInto(char* buffer, std::size_t size, bool* dropped) {
  std::size_t length = 0;
  *dropped = false;
  if (size == 0) return 0;
  buffer[0] = '\0';
  for (;;) {
    Key key = GetKey();
    unsigned char ch = KeyChar(key);
    if (key == kKeyEnter || ch == '\r') {
      PutChar('\n');
      break;
    }
    if (ch == '\b') {
      *dropped = false;
      if (length > 0) {
        buffer[--length] = '\0';
        PutText("\b \b");
      }
    } else if (ch >= 32 && ch <= 126) {
      // One byte is kept for the terminating zero: a size of 4 takes three characters, and a
      // fourth beeps.
      if (length + 1 < size) {
        buffer[length++] = static_cast<char>(ch);
        buffer[length] = '\0';
        PutChar(static_cast<char>(ch));
      } else {
        TheTerminal().Beep();
        *dropped = true;
      }
    }
  }
  return static_cast<int>(length);
}

}  // namespace

int ReadLine(char* buffer, std::size_t size) {
  bool dropped = false;
  return ReadLineInto(buffer, size, &dropped);
}

std::optional<int> ReadReply(char* buffer, std::size_t size) {
  bool dropped = false;
  int length = ReadLineInto(buffer, size, &dropped);
  // The buffer still holds the shortened line here; only the empty result tells the caller not to
  // use it.
  if (dropped) return std::nullopt;
  return length;
}

int ScanFormatted(const char* format, ...) {
  char line[256];
  if (!ReadReply(line, sizeof line)) return 0;
  va_list args;
  va_start(args, format);
  int converted = std::vsscanf(line, format, args);
  va_end(args);
  return converted;
}

Key ReadKeyEcho() {
  Key key = GetKey();
  unsigned char ch = KeyChar(key);
  if (ch >= 32 && ch <= 126) PutChar(static_cast<char>(ch));
  return key;
}

bool KeyOrButtonWaiting() {
  Pump(false);
  if (!g_queue.empty() || g_button_presses > 0) return true;
  for (const InputEvent& e : g_keyboard) {
    if (IsKey(e)) return true;
  }
  return false;
}

void WaitForKeyOrButton() {
  while (!KeyOrButtonWaiting()) Pump(true);
}

// Pushed-back keys are not looked at, and mouse events are passed over but stay in the buffer.
bool KeyWaiting() {
  Pump(false);
  for (const InputEvent& e : g_keyboard) {
    if (IsKey(e)) return true;
  }
  return false;
}

// Mouse events ahead of the first key are thrown away, so looking does change the buffer.
Key PeekKey() {
  for (;;) {
    Pump(false);
    while (!g_keyboard.empty() && !IsKey(g_keyboard.front())) g_keyboard.pop_front();
    if (!g_keyboard.empty()) return g_keyboard.front().key;
    Pump(true);
  }
}

Key ReadRawKey() {
  Key key = PeekKey();
  // PeekKey returns only with a key at the front, so there is always one to remove.
  g_keyboard.pop_front();
  return key;
}

void DiscardKeyboard() {
  // Pumping first also catches what the terminal has delivered but nobody has fetched. The
  // pushed-back queue is left alone, so keys handed on by a handler survive the help viewer's
  // WaitForKey.
  Pump(false);
  g_keyboard.clear();
}

bool InitMouse() {
  g_mouse_row = g_mouse_col = -1;
  return TheTerminal().HasMouse();
}

void SetMouseSupport(int level) {
  g_mouse_level = level;
  TheTerminal().EnableMouse(level > 0 && TheTerminal().HasMouse());
}

int MouseSupport() { return g_mouse_level; }

void ClearMouseButtons() {
  g_button_presses = 0;
  g_button_releases = 0;
  // Buffered presses must go with the counts, or GetKey could still turn one into Enter or Esc
  // later. Keys and moves keep their order.
  std::erase_if(g_keyboard, [](const InputEvent& e) {
    return e.type == InputEvent::Type::kMouseDown || e.type == InputEvent::Type::kMouseUp;
  });
}

void ResetInput() {
  g_queue.clear();
  g_keyboard.clear();
  g_handlers.clear();
  g_mouse_level = 0;
  g_button_presses = g_button_releases = 0;
  g_mouse_row = g_mouse_col = -1;
  g_last_click = {};
}

}  // namespace ui
