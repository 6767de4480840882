/*
 * Keeps one pointer that SetTerminal must fill before TheTerminal is called.
 */
#include "ui/terminal.h"

#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {
Terminal* g_terminal = nullptr;
}

void SetTerminal(Terminal* terminal) { g_terminal = terminal; }

Terminal& TheTerminal() {
  // Aborts rather than dereference null; HasTerminal lets callers check first.
  if (!g_terminal) {
    std::fputs("varnex: no terminal set up\n", stderr);
    std::abort();
  }
  return *g_terminal;
}

bool HasTerminal() { return g_terminal != nullptr; }

}  // namespace ui
