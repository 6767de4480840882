// The kit's key reader and everything built on it: the pushed-back key queue, temporary
// key handlers, line input, formatted input, single keys, the mouse, and the raw
// keyboard-buffer access that the data-set editor uses.
//
// The keyboard buffer holds what the terminal has delivered and nobody has read yet.
// No wait uses the processor: every wait blocks in the terminal.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>

#include "ui/keys.h"

namespace ui {

// The kit's key reader: returns the next key from the pushed-back queue, else from the
// keyboard buffer, else waits for the terminal. On the way it runs the help key's
// handler and any temporary handler installed for a key (those keys are not returned),
// turns mouse events into keys as the mouse support level says, and redraws the screen
// after a resize.
Key GetKey();

// Pushed-back keys, read by GetKey before the keyboard.
void PushKey(Key key);
void ClearKeyQueue();

// A temporary handler for a key: while installed, GetKey runs it instead of returning
// the key. A handler may remove itself and push keys back.
void InstallKeyHandler(Key key, std::function<void()> handler);
void RemoveKeyHandler(Key key);

// While one lives, the handlers installed before it are put aside: a wait that runs
// inside another input's wait (help) neither runs that input's handlers nor loses them.
// When it ends they come back, and handlers installed meanwhile are gone.
class KeyHandlerScope {
 public:
  KeyHandlerScope();
  ~KeyHandlerScope();
  KeyHandlerScope(const KeyHandlerScope&) = delete;
  KeyHandlerScope& operator=(const KeyHandlerScope&) = delete;

 private:
  std::map<Key, std::function<void()>> aside_;
};

// Reads a line into buffer (size bytes with the terminating zero): echoes and keeps codes
// 32-126, Backspace erases the last character (nothing at the start), Enter ends it and
// moves to a new line. A key past the room beeps and is ignored. Returns the length.
int ReadLine(char* buffer, std::size_t size);
// ReadLine for a reply that is read as a whole (a number, say): none when a key past the
// room was typed and not followed by a Backspace, since the line kept is then not what
// the user typed (1.5e+0000003 cut to 1.5e+000 is another number) and must be refused
// as too long, not read. A Backspace after the bell means the user mends the line seen.
std::optional<int> ReadReply(char* buffer, std::size_t size);
// ReadReply, then converts the line with the scanf format. Returns what sscanf returns,
// or 0 for a reply too long for the line (nothing converted); targets that were not
// converted keep their values.
int ScanFormatted(const char* format, ...) __attribute__((format(scanf, 1, 2)));
// Reads one key through the key reader and echoes it when its character is printable.
Key ReadKeyEcho();

// True when a key is in the queue or the keyboard buffer, or a mouse button was pressed.
// Does not wait and does not remove anything.
bool KeyOrButtonWaiting();
// Waits until KeyOrButtonWaiting would be true.
void WaitForKeyOrButton();

// Raw keyboard-buffer access, below the key reader (no help key, no queue, no mouse).
// KeyWaiting: a key is in the buffer (does not wait). PeekKey: waits for a key and
// returns it without removing it. ReadRawKey: waits for a key and removes it.
// DiscardKeyboard: drops every key and mouse event in the buffer.
bool KeyWaiting();
Key PeekKey();
Key ReadRawKey();
void DiscardKeyboard();

// The mouse. InitMouse: true when the terminal reports a mouse. SetMouseSupport: level
// 0 off; at 1 and above, moves act as arrow keys, the left button as Enter and the right
// button as Esc; at 2 and above, a left click on a menu item also moves the bar there.
bool InitMouse();
void SetMouseSupport(int level);
int MouseSupport();
// Forgets the counts of button presses and releases.
void ClearMouseButtons();

// Forgets queued and buffered input, temporary handlers and mouse state (InitVideo).
void ResetInput();

}  // namespace ui
