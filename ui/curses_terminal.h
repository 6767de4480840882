// The real terminal, driven by ncursesw: renders the screen's PC cells (sending only the
// cells that changed), reads keys and the mouse as PC key codes and events, beeps.
// curses sets the terminal up, reads and decodes input and handles resizing; the screen
// is drawn by ScreenRenderer with the terminal's own capability strings, which sends
// fewer bytes than curses' refresh (it always ends an update by resetting attributes).
//
// While it is open it owns the terminal and the signals:
// - every signal whose default action ends the process and that comes from outside
//   (SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, ...) is noticed
//   at the next read (which it interrupts), or at once when it interrupts a write that
//   the terminal does not take; the terminal then runs the program's shutdown hook
//   (which closes the results log), restores the terminal and exits with 128 + the
//   signal number;
// - Ctrl-S and Ctrl-Q are keys, not the terminal's output flow control;
// - a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) restores the
//   terminal in the handler and then ends the process with the signal's default action;
//   the results log has every result already, since it is flushed at each write;
// - Ctrl-Z (SIGTSTP) gives the terminal back and stops; after SIGCONT (fg) the whole
//   screen is drawn again at once, with no key needed;
// - SIGXFSZ is ignored: a write past the file-size limit fails and is reported.
// A terminal smaller than 80x25 shows a notice instead of the screen until it is made
// large enough; input typed meanwhile is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/screen.h"
#include "ui/screen_renderer.h"
#include "ui/terminal.h"
#include "ui/terminal_colours.h"
#include "ui/terminal_keys.h"

namespace ui {

class CursesTerminal final : public Terminal {
 public:
  // Takes over the process's terminal (standard input and output). Returns null, with a
  // one-line reason in *error, when it cannot (no TERM, an unknown or too simple type).
  static std::unique_ptr<CursesTerminal> Open(std::string* error);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // What the program must do before a signal from outside ends it (the terminal is
  // restored afterwards). The terminal knows nothing of the program above it, so the
  // program passes this in; none by default.
  void SetShutdownHook(std::function<void()> hook) { shutdown_hook_ = std::move(hook); }

  // Puts the terminal back as it was before Open. Safe to call more than once.
  void Restore();
  // True when the program is shown on the terminal's alternate screen, so that its last
  // frame disappears once the terminal is restored.
  bool UsesAlternateScreen() const { return alternate_screen_; }

  void Render(const Screen& screen) override;
  std::optional<InputEvent> Read(bool block) override;
  void Beep() override;
  bool IsMonochrome() const override { return colour_mode_ == ColourMode::kMonochrome; }
  bool HasMouse() const override { return has_mouse_; }
  void EnableMouse(bool on) override;

 private:
  CursesTerminal() = default;
  bool Start(std::string* error);
  void MakeRenderer();
  void Write(const std::string& bytes);
  void SetCursorVisible(bool visible);
  bool TooSmall() const;
  void ShowSizeNotice();
  bool HandleResize();
  std::optional<InputEvent> NextEvent(bool* got_something);
  void WaitForInput();
  [[noreturn]] void ShutDownOnSignal(int signal_number);
  void PrepareFatalRestore();
  void Suspend();
  void RedrawAll();

  bool open_ = false;
  bool unicode_ = false;
  bool alternate_screen_ = false;
  bool has_mouse_ = false;
  bool mouse_on_ = false;
  bool xterm_mouse_ = false;   // mouse reports in xterm's form (moves can be asked for)
  ColourMode colour_mode_ = ColourMode::kMonochrome;
  MouseButtonMasks mouse_masks_{};
  std::unique_ptr<ScreenRenderer> renderer_;
  std::function<void()> shutdown_hook_;
  Screen screen_;              // the last screen given to Render
  int cursor_shown_ = -1;      // last cursor visibility set (-1: none yet)
};

}  // namespace ui
