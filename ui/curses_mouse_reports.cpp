#include "ui/curses_mouse_reports.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include "ui/terminal_keys.h"

namespace ui {
namespace {

constexpr int kX10ReportKey = KEY_MAX + 1;
constexpr int kSgrReportKey = KEY_MAX + 2;

// The next byte of a report whose introducer was read: a terminal sends a report in one
// piece, so the rest is there at once or a moment later; -1 when it does not come.
int NextReportByte() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int b = wgetch(stdscr);
    if (b != ERR) return b <= 0xFF ? b : -1;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    poll(&fd, 1, 50);
  }
  return -1;
}

}  // namespace

void DefineMouseReportKeys() {
  if (key_defined("\033[M") == 0) define_key("\033[M", kX10ReportKey);
  if (key_defined("\033[<") == 0) define_key("\033[<", kSgrReportKey);
}

bool IsMouseReportKey(int code) { return code == kX10ReportKey || code == kSgrReportKey; }

std::optional<InputEvent> ReadMouseReport(int code) {
  return code == kX10ReportKey ? ReadX10MouseReport(NextReportByte)
                               : ReadSgrMouseReport(NextReportByte);
}

}  // namespace ui
