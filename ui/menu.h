// Bar menus over the active window.
//
// BeginMenu starts a menu; AddMenuItem places items at window-relative positions;
// EndMenu sets its look and movement; RunMenu draws it and waits for a choice.
#pragma once

#include <span>

#include "ui/window.h"

namespace ui {

constexpr int kMenuAcross = 1;  // Left and Right move the bar
constexpr int kMenuDown = 2;    // Up and Down move the bar
constexpr int kMenuBoth = 7;    // all four arrows, by position

void BeginMenu();
// quick is the quick-select character (0 for none); help is the help category made
// current while the bar rests on the item.
void AddMenuItem(int row, int col, const char* text, char quick, int tag, int help);

// One item of a menu table, as AddMenuItem takes it; the column is the table's.
struct MenuRow {
  int row;
  const char* text;
  char quick;
  int tag;
  int help;
};
// Adds the row's item at column col.
void AddMenuRow(const MenuRow& row, int col);
// Adds every row of a table at column col, in order.
void AddMenuRows(std::span<const MenuRow> rows, int col);
// The bar starts on the item with initial_tag, else on the first item.
void EndMenu(int initial_tag, int type, Attr text_attr, Attr quick_attr, Attr disabled_attr,
             Attr bar_attr);
// Runs the menu: arrows move the bar (wrapping), Home and End go to the first and last
// item, Enter chooses the barred item, a quick-select character (either case) chooses its
// item at once (the last added wins ties). Returns the chosen tag, or -1 on Esc.
// The barred item's help category is current while waiting and stays so afterwards.
int RunMenu();

}  // namespace ui
