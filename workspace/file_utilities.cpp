// The utilities menu and its file operations.
#include "workspace/file_utilities.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "ui/file_picker.h"
#include "ui/kit.h"
#include "workspace/no_yes_question.h"
#include "workspace/data_files.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/shared_ops.h"

namespace workspace {
namespace {

constexpr int kHelpUtilities = 5;

enum Tag { kRead = 1, kWrite, kCopy, kDelete, kPrint, kStart, kExit };

constexpr ui::MenuRow kItems[] = {
    {2, "R = Read data file", 'R', kRead, kHelpUtilities},
    {4, "W = Write data file", 'W', kWrite, kHelpUtilities},
    {6, "C = Copy a file", 'C', kCopy, kHelpUtilities},
    {8, "D = Delete a file", 'D', kDelete, kHelpUtilities},
    {10, "P = Print output (results) file.", 'P', kPrint, kHelpUtilities},
    {12, "S = Start a new output file.", 'S', kStart, kHelpUtilities},
    {15, "X = Exit to main menu", 'X', kExit, kHelpUtilities},
};

void read_operation() {
  ui::PrintFormatted("\n *Read data file*\n\n");
  std::optional<std::string> name = ask_file_name("\n Enter file name? ", true);
  if (name) name = existing_data_file(*name);
  if (!name) return;
  FilePtr file = open_data_file(*name);
  if (!file) return;
  ui::PrintFormatted("\n Reading file %s\n\r", name->c_str());
  read_data_file(file.get(), true, *name);
}

void write_operation() {
  ui::PrintFormatted("\n *Write data file*\n\n");
  std::optional<std::string> name = ask_file_name("\n Enter file name? ", true);
  if (!name) return;
  ui::PrintFormatted("\n Writing file %s\n\r", name->c_str());
  write_data_file(*name);
}

void copy_operation() {
  ui::PrintFormatted("\n *Copy data file*\n\n");
  std::optional<std::string> from = ask_file_name("\n File to copy from? ", false);
  if (from) from = existing_data_file(*from);
  if (!from) return;
  std::optional<std::string> to = ask_file_name("\n File to copy to? ", true);
  if (!to) return;
  ui::PrintFormatted("\n Copying file %s to %s.\n\r", from->c_str(), to->c_str());
  FilePtr in = open_data_file(*from);
  if (!in) return;
  // Through a temporary file, so that a failed copy, or a copy onto itself, loses nothing.
  replace_file(*to, [&](std::FILE* out) -> std::optional<std::string> {
    for (int ch; (ch = std::fgetc(in.get())) != EOF;) {
      if (std::fputc(ch, out) == EOF) return std::string(std::strerror(errno));
    }
    if (std::ferror(in.get())) return *from + " could not be read to its end";
    return std::nullopt;
  });
}

void delete_operation() {
  ui::PrintFormatted("\n *Delete data file*\n\n");
  std::optional<std::string> name = ask_file_name("\n File to Delete? ", true);
  if (!name) return;
  if (ask_no_yes(8, " Delete file - Are you sure?", 30, kHelpUtilities)) {
    std::remove(name->c_str());  // a failed deletion is not reported
  }
}

// The menu in the utilities window; the chosen tag (Esc as X).
int run_menu() {
  ui::PrintFormatted("\n");
  ui::HideCursor();
  ui::BeginMenu();
  ui::AddMenuRows(kItems, 2);
  ui::EndMenu(kRead, ui::kMenuDown, 0x2F, 0x2E, 0x2F, 0x0F);
  int tag = ui::RunMenu();
  return tag == -1 ? kExit : tag;
}

}  // namespace

std::optional<std::string> ask_file_name(const char* prompt, bool line_end_after_pick) {
  ui::PrintFormatted("%s", prompt);
  ui::HideCursor();
  std::optional<std::string> picked = ui::PickFile(10, 33, 21, 72, ui::kBorderDouble, 0x0F, 0x6F,
                                                   0x0F, 1, "*.VDS", shadow_window);
  ui::ShowCursor();
  if (picked) {
    // Shortened to the rest of the row: a full path would wrap onto the next one.
    const std::string shown = ui::ShortenedAtLeft(*picked, ui::WindowCols() - ui::CursorCol() - 1);
    if (line_end_after_pick) {
      ui::PrintFormatted("%s\n", shown.c_str());
    } else {
      ui::PrintFormatted("%s", shown.c_str());
    }
    return picked;
  }
  // Esc, no matching file, or a folder that cannot be listed: the name is typed.
  char typed[PATH_MAX];  // any path the system accepts
  if (ui::ReadLine(typed, sizeof typed) == 0) return std::nullopt;
  if (names_no_data_file(typed)) {  // ".", "dir/": the rule would give a hidden ".VDS"
    report_cannot_open(data_file_name(typed).c_str(), "it names no file");
    return std::nullopt;
  }
  return data_file_name(typed);
}

void file_utilities() {
  ProcedureWindow window(2, 8, 20, 51, "[ VARNEX Data file Utilities ]");
  int tag = run_menu();
  ui::ClearWindow();
  ui::ShowCursor();
  switch (tag) {
    case kRead: read_operation(); break;
    case kWrite: write_operation(); break;
    case kCopy: copy_operation(); break;
    case kDelete: delete_operation(); break;
    case kPrint: print_results_log(); break;
    case kStart: start_new_results_log(); break;
    default: break;
  }
}

}  // namespace workspace
