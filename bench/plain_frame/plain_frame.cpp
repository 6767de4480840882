// The baseline of make bench's byte counts: the program's own banner or main menu, made
// by the program's code on a terminal that only keeps the screen, then drawn as plain
// ncursesw draws it (every cell with mvadd_wch, one refresh). Waits for a key and ends.
//   varnex_plain_frame banner|menu   (in a folder with VARNEX2.HLP)
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/startup.h"
#include "ui/cp437.h"
#include "ui/terminal.h"
#include "ui/terminal_colours.h"

namespace {

struct Grabbed {};

// Keeps the last screen; the n-th wait for a key (the banner is the first, the main menu
// the second) ends the session there.
class FrameGrabber : public ui::Terminal {
 public:
  explicit FrameGrabber(int waits) : waits_(waits) {}
  void Render(const ui::Screen& screen) override { screen_ = screen; }
  std::optional<ui::InputEvent> Read(bool block) override {
    if (!block) return std::nullopt;
    if (--waits_ == 0) throw Grabbed{};
    ui::InputEvent e;
    e.key = 0x1E61;  // a
    return e;
  }
  void Beep() override {}
  bool IsMonochrome() const override { return false; }
  bool HasMouse() const override { return true; }
  void EnableMouse(bool) override {}
  const ui::Screen& screen() const { return screen_; }

 private:
  int waits_;
  ui::Screen screen_;
};

void Draw(const ui::Screen& screen) {
  std::map<std::pair<int, int>, short> pairs;
  for (int r = 0; r < ui::kScreenRows; ++r) {
    for (int c = 0; c < ui::kScreenCols; ++c) {
      const ui::Cell& cell = screen.cells[r][c];
      const ui::TerminalStyle style = ui::StyleForAttribute(cell.attr, ui::ColourMode::kSixteen);
      auto [it, added] = pairs.try_emplace({style.fg, style.bg}, static_cast<short>(pairs.size() + 1));
      if (added) init_pair(it->second, static_cast<short>(style.fg), static_cast<short>(style.bg));
      const wchar_t text[2] = {static_cast<wchar_t>(ui::Cp437ToUnicode(cell.ch)), L'\0'};
      cchar_t shown;
      setcchar(&shown, text, style.bold ? A_BOLD : A_NORMAL, it->second, nullptr);
      mvadd_wch(r, c, &shown);
    }
  }
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "banner") != 0 && std::strcmp(argv[1], "menu") != 0)) {
    std::fprintf(stderr, "usage: varnex_plain_frame banner|menu\n");
    return 2;
  }
  FrameGrabber grabber(std::strcmp(argv[1], "banner") == 0 ? 1 : 2);
  ui::SetTerminal(&grabber);
  try {
    app::run_session({});
  } catch (const Grabbed&) {
  }
  ui::SetTerminal(nullptr);
  std::setlocale(LC_CTYPE, "");
  initscr();
  start_color();
  noecho();
  cbreak();
  curs_set(0);
  Draw(grabber.screen());
  getch();
  endwin();
  return 0;
}
