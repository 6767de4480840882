// Bar menus: items placed in the active window, a bar moved by keys or the mouse.
#include "ui/menu.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ui/help.h"
#include "ui/input.h"
#include "ui/input_internal.h"
#include "ui/window_stack.h"

namespace ui {
namespace {

struct Item {
  int row, col;
  std::string text;
  char quick;
  int tag;
  int help;
};

struct Menu {
  std::vector<Item> items;
  int initial_tag = 0;
  int type = kMenuDown;
  Attr text_attr = 0x07, quick_attr = 0x07, disabled_attr = 0x07, bar_attr = 0x70;
};

Menu g_menu;

int Upper(char c) { return std::toupper(static_cast<unsigned char>(c)); }

void DrawItem(const Item& item, bool barred) {
  const Menu& m = g_menu;
  int quick_at = -1;
  if (item.quick) {
    for (std::size_t i = 0; i < item.text.size(); ++i) {
      if (Upper(item.text[i]) == Upper(item.quick)) {
        quick_at = static_cast<int>(i);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < item.text.size(); ++i) {
    Attr attr = barred ? m.bar_attr
                       : (static_cast<int>(i) == quick_at ? m.quick_attr : m.text_attr);
    detail::PutCell(item.row, item.col + static_cast<int>(i),
                    static_cast<std::uint8_t>(item.text[i]), attr);
  }
}

// The item the bar goes to from current for an arrow key in a menu of both directions.
// Left and Right keep to the row. Up and Down keep to the column when it has another
// item (round to its far end), else go to the nearest row that way (round to the far
// side), nearest column first.
int NearestInDirection(int current, Key key) {
  const std::vector<Item>& items = g_menu.items;
  const Item& from = items[current];
  bool vertical = key == kKeyUp || key == kKeyDown;
  int sign = (key == kKeyDown || key == kKeyRight) ? 1 : -1;
  auto pick = [&](bool same_column, bool wrapped) {
    int best = -1;
    long best_score = std::numeric_limits<long>::max();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      if (i == current) continue;
      const Item& to = items[i];
      long along, across;
      if (vertical) {
        if (same_column && to.col != from.col) continue;
        along = (to.row - from.row) * sign;
        across = std::labs(to.col - from.col);
      } else {
        if (to.row != from.row) continue;
        along = (to.col - from.col) * sign;
        across = 0;
      }
      // Unwrapped: the nearest item ahead. Wrapped: round to the far end behind.
      if (wrapped ? along >= 0 : along <= 0) continue;
      long score = along * 1000 + across;
      if (score < best_score) {
        best_score = score;
        best = i;
      }
    }
    return best;
  };
  for (bool same_column : {true, false}) {
    if (!vertical && !same_column) break;
    int next = pick(same_column, false);
    if (next < 0) next = pick(same_column, true);
    if (next >= 0) return next;
  }
  return current;
}

int Move(int current, Key key) {
  int count = static_cast<int>(g_menu.items.size());
  int type = g_menu.type;
  if (key == kKeyHome) return 0;
  if (key == kKeyEnd) return count - 1;
  bool arrow = key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight;
  if (type == kMenuBoth) return arrow ? NearestInDirection(current, key) : current;
  bool forward = (type == kMenuAcross && key == kKeyRight) || (type == kMenuDown && key == kKeyDown);
  bool back = (type == kMenuAcross && key == kKeyLeft) || (type == kMenuDown && key == kKeyUp);
  if (forward) return (current + 1) % count;
  if (back) return (current + count - 1) % count;
  return current;
}

// The item under a screen position, or -1.
int ItemAt(int screen_row, int screen_col) {
  const detail::Window& w = detail::Active();
  int row = screen_row - w.in_top;
  int col = screen_col - w.in_left;
  for (int i = 0; i < static_cast<int>(g_menu.items.size()); ++i) {
    const Item& item = g_menu.items[i];
    if (item.row == row && col >= item.col &&
        col < item.col + static_cast<int>(item.text.size())) {
      return i;
    }
  }
  return -1;
}

// The item a quick-select character chooses (the last added wins), or -1.
int QuickItem(unsigned char ch) {
  if (ch == 0) return -1;
  int found = -1;
  for (int i = 0; i < static_cast<int>(g_menu.items.size()); ++i) {
    if (g_menu.items[i].quick && Upper(g_menu.items[i].quick) == Upper(static_cast<char>(ch))) {
      found = i;
    }
  }
  return found;
}

}  // namespace

void BeginMenu() { g_menu = Menu{}; }

void AddMenuItem(int row, int col, const char* text, char quick, int tag, int help) {
  g_menu.items.push_back(Item{row, col, text, quick, tag, help});
}

void AddMenuRow(const MenuRow& row, int col) {
  AddMenuItem(row.row, col, row.text, row.quick, row.tag, row.help);
}

void AddMenuRows(std::span<const MenuRow> rows, int col) {
  for (const MenuRow& row : rows) AddMenuRow(row, col);
}

void EndMenu(int initial_tag, int type, Attr text_attr, Attr quick_attr, Attr disabled_attr,
             Attr bar_attr) {
  g_menu.initial_tag = initial_tag;
  g_menu.type = type;
  g_menu.text_attr = text_attr;
  g_menu.quick_attr = quick_attr;
  g_menu.disabled_attr = disabled_attr;
  g_menu.bar_attr = bar_attr;
}

int RunMenu() {
  Menu menu = g_menu;  // a handler (help) may build menus of its own meanwhile
  if (menu.items.empty()) return -1;
  int bar = 0;
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
    if (menu.items[i].tag == menu.initial_tag) {
      bar = i;
      break;
    }
  }
  for (;;) {
    g_menu = menu;
    for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) DrawItem(menu.items[i], i == bar);
    MakeHelpCategoryCurrent(menu.items[bar].help);
    Key key = GetKey();
    g_menu = menu;
    if (key == kKeyEsc) return -1;
    if (key == kKeyEnter) {
      detail::MouseClick click = detail::LastClick();
      if (click.valid) {
        int hit = ItemAt(click.row, click.col);
        if (hit < 0) continue;  // a click beside the items chooses nothing
        bar = hit;
        DrawItem(menu.items[bar], true);
        MakeHelpCategoryCurrent(menu.items[bar].help);
      }
      return menu.items[bar].tag;
    }
    int quick = QuickItem(KeyChar(key));
    if (quick >= 0) {
      if (quick != bar) {
        DrawItem(menu.items[bar], false);
        bar = quick;
        DrawItem(menu.items[bar], true);
      }
      MakeHelpCategoryCurrent(menu.items[bar].help);
      return menu.items[bar].tag;
    }
    bar = Move(bar, key);
  }
}

}  // namespace ui
