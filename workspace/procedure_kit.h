// What every procedure's dialogue is made of: its window, opened and closed in one place,
// and the refusal that tells the user why it cannot go on.
#pragma once

#include <string>
#include <vector>

#include "ui/window.h"
#include "workspace/palette.h"

namespace workspace {

// A procedure's window for the length of a scope. The constructor opens it on the
// inclusive screen corners with the double border in 0x0F and window_attr inside, gives
// it the program's shadow, clears it, puts the cursor at row 1, column 1 and centres title
// in the top border in 0x0F; the destructor closes it, on whatever path the scope
// returns by. No exception crosses a procedure, but a test's key script that runs out
// throws one: the window then stays open, so that the test reads the screen as the user
// sees it at that wait.
class ProcedureWindow {
 public:
  ProcedureWindow(int top, int left, int bottom, int right, const char* title,
                  ui::Attr window_attr = palette::kWindow);
  ~ProcedureWindow();
  ProcedureWindow(const ProcedureWindow&) = delete;
  ProcedureWindow& operator=(const ProcedureWindow&) = delete;

 private:
  int exceptions_at_open_;
};

// Writes a refusal into the active window (the bell goes in through the format's first
// "%c", as ui::kBell) and waits for a key; while a RefusalCapture lives, hands the words to
// it instead.
void refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));

// For the length of a scope, refusals (refuse() and everything that refuses through it:
// report_cannot_open, open_file_checked, replace_file) go to this object as the words the
// window would show, with no window and no key wait, so that a procedure's run stays free
// of the terminal and hands the words on as data. The innermost capture takes them.
class RefusalCapture {
 public:
  RefusalCapture();
  ~RefusalCapture();
  RefusalCapture(const RefusalCapture&) = delete;
  RefusalCapture& operator=(const RefusalCapture&) = delete;

  // The words refused so far, in order, and forgets them.
  std::vector<std::string> take();
  void add(std::string words) { words_.push_back(std::move(words)); }

 private:
  RefusalCapture* outer_;
  std::vector<std::string> words_;
};

// Shows words a capture took, in the active window with the key wait, as refuse() would
// have shown them.
void show_refusal(const std::string& words);

}  // namespace workspace
