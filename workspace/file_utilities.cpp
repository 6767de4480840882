// The utilities menu and its file operations.
#include "workspace/file_utilities.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "ui/file_picker.h"
#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/no_yes_question.h"
#include "workspace/data_files.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/shared_ops.h"

namespace workspace {
namespace {

// The tags tie the menu to the dispatch: run_menu returns one and file_utilities switches on it. A
// new operation needs a tag here, a row in kItems and a case in that switch.
enum Tag { kRead = 1, kWrite, kCopy, kDelete, kPrint, kStart, kExit };

constexpr ui::MenuRow kItems[] = {
    {2, "R = Read data file", 'R', kRead, help::kDataFilesAndUtilities},
    {4, "W = Write data file", 'W', kWrite, help::kDataFilesAndUtilities},
    {6, "C = Copy a file", 'C', kCopy, help::kDataFilesAndUtilities},
    {8, "D = Delete a file", 'D', kDelete, help::kDataFilesAndUtilities},
    {10, "P = Print output (results) file.", 'P', kPrint, help::kDataFilesAndUtilities},
    {12, "S = Start a new output file.", 'S', kStart, help::kDataFilesAndUtilities},
    {15, "X = Exit to main menu", 'X', kExit, help::kDataFilesAndUtilities},
};

// Tells the hook (when one is set) that an operation completed.
std::function<void(const FileAction&)> g_action_hook;

// The test is needed because calling an empty std::function throws std::bad_function_call, and the
// hook is empty until one is set.
void completed(FileAction action) {
  if (g_action_hook) g_action_hook(action);
}

void read_operation() {
  ui::PrintFormatted("\n *Read data file*\n\n");
  std::optional<std::string> name = ask_file_name("\n Enter file name? ", true);
  // The action carries the name as asked for, not the one found on disk: typing lower where only
  // lower.vds exists reads that file but reports LOWER.VDS. The search by letter case happens
  // inside read_data_file_named.
  if (name && read_data_file_named(*name)) completed({FileAction::kRead, *name, ""});
}

void write_operation() {
  ui::PrintFormatted("\n *Write data file*\n\n");
  std::optional<std::string> name = ask_file_name("\n Enter file name? ", true);
  // Unlike reading, writing makes no search by letter case: the name is used exactly as
  // ask_file_name returned it, so an existing sample.vds is not the target when SAMPLE.VDS is
  // typed.
  if (name && write_data_file_named(*name)) completed({FileAction::kWrite, *name, ""});
}

void copy_operation() {
  ui::PrintFormatted("\n *Copy data file*\n\n");
  // No line end is asked for after a pick, because the next prompt begins with its own.
  std::optional<std::string> from = ask_file_name("\n File to copy from? ", false);
  // The source is resolved before the second question, so an ambiguous name is refused before the
  // user types a destination. It also means that copy_file_named and the hook both get the name as
  // found on disk.
  if (from) from = existing_data_file(*from);
  if (!from) return;
  std::optional<std::string> to = ask_file_name("\n File to copy to? ", true);
  if (to && copy_file_named(*from, *to)) completed({FileAction::kCopy, *from, *to});
}

void delete_operation() {
  ui::PrintFormatted("\n *Delete data file*\n\n");
  std::optional<std::string> name = ask_file_name("\n File to Delete? ", true);
  if (!name) return;
  // The question starts on N and takes Esc as no, so deleting needs a deliberate Y.
  if (ask_no_yes(8, " Delete file - Are you sure?", 30, help::kDataFilesAndUtilities)) {
    delete_file_named(*name);
    completed({FileAction::kDelete, *name, ""});
  }
}

void print_operation() {
  ui::PrintFormatted("\n *Print output file*\n\n");
  if (print_results_log()) completed({FileAction::kPrintLog, "", ""});
}

void start_operation() {
  ui::PrintFormatted("\n *Start another output file*\n\n");
  ui::PrintFormatted("\n\n Name for output file? ");
  char name[PATH_MAX];  // any path the system accepts
  // An empty line abandons the operation. Any other text goes to start_results_log as typed,
  // without the upper-casing and .VDS ending that data files get.
  if (ui::ReadLine(name, sizeof name) == 0) return;
  if (start_results_log(name)) completed({FileAction::kNewLog, name, ""});
}

// The menu in the utilities window; the chosen tag (Esc as X).
int run_menu() {
  ui::PrintFormatted("\n");
  ui::HideCursor();
  ui::BeginMenu();
  ui::AddMenuRows(kItems, 2);
  ui::EndMenu(kRead, ui::kMenuDown, palette::kWindow, palette::kQuickLetter, palette::kWindow,
              palette::kFrameBar);
  int tag = ui::RunMenu();
  // Esc comes back from the menu as -1; as kExit it reaches the default case of the switch, which
  // does nothing.
  return tag == -1 ? kExit : tag;
}

}  // namespace

// Gets a name in one of two ways. A picked path is returned untouched, so a file whose name breaks
// the upper-case rule can still be chosen; a typed name goes through data_file_name. Existence is
// not checked here, since the same question also asks for files yet to be written.
std::optional<std::string> ask_file_name(const char* prompt, bool line_end_after_pick) {
  ui::PrintFormatted("%s", prompt);
  ui::HideCursor();
  std::optional<std::string> picked = ui::PickFile({.top = 10,
                                                    .left = 33,
                                                    .bottom = 21,
                                                    .right = 72,
                                                    .border = ui::kBorderDouble,
                                                    .border_attr = palette::kFrame,
                                                    .window_attr = palette::kListWindow,
                                                    .bar_attr = palette::kFrameBar,
                                                    .title_flag = 1,
                                                    .pattern = "*.VDS",
                                                    .open_routine = shadow_window});
  ui::ShowCursor();
  if (picked) {
    // Shortened to the rest of the row: a full path would wrap onto the next one.
    const std::string shown = ui::ShortenedAtLeft(*picked, ui::WindowCols() - ui::CursorCol() - 1);
    // The shortened text is for the screen only; the return below hands back the full path.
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
  // The test must see the text as typed: once the rule has run, dir/ has become dir/.VDS, which
  // looks like an ordinary name.
  if (names_no_data_file(typed)) {  // ".", "dir/": the rule would give a hidden ".VDS"
    report_cannot_open(data_file_name(typed).c_str(), "it names no file");
    return std::nullopt;
  }
  return data_file_name(typed);
}

bool read_data_file_named(const std::string& typed) {
  std::optional<std::string> name = existing_data_file(typed);
  // existing_data_file has already shown its message when it returns nothing, and open_data_file
  // likewise for null, so both exits are silent.
  if (!name) return false;
  FilePtr file = open_data_file(*name);
  if (!file) return false;
  ui::PrintFormatted("\n Reading file %s\n\r", name->c_str());
  // Passing true clears all counts and values first, so sets from before the read do not linger
  // beside those of the file. The name found on disk, not the typed one, becomes the results
  // file's data file.
  return read_data_file(file.get(), true, *name);
}

bool write_data_file_named(const std::string& name) {
  ui::PrintFormatted("\n Writing file %s\n\r", name.c_str());
  return write_data_file(name);
}

bool copy_file_named(const std::string& from, const std::string& to) {
  ui::PrintFormatted("\n Copying file %s to %s.\n\r", from.c_str(), to.c_str());
  // The source is opened before the destination is touched, so a source that cannot be opened
  // leaves an existing destination as it was.
  FilePtr in = open_data_file(from);
  if (!in) return false;
  // Through a temporary file, so that a failed copy, or a copy onto itself, loses nothing.
  return replace_file(to, [&](std::FILE* out) -> std::optional<std::string> {
    // ch must be an int: in a char, a 0xFF byte could be mistaken for EOF and end the copy early.
    // The bytes are passed on unparsed, so the content need not be a well-formed data file.
    for (int ch; (ch = std::fgetc(in.get())) != EOF;) {
      if (std::fputc(ch, out) == EOF) return std::string(std::strerror(errno));
    }
    // fgetc returns EOF for a read error as well as at the end. Without this check a partly read
    // source would count as complete, and the shortened copy would replace the destination.
    if (std::ferror(in.get())) return from + " could not be read to its end";
    return std::nullopt;
  });
}

void delete_file_named(const std::string& name) {
  std::remove(name.c_str());  // a failed deletion is not reported
}

// There is one hook at a time: a new one replaces the last, and an empty function turns reporting
// off.
void set_file_action_hook(std::function<void(const FileAction&)> hook) {
  g_action_hook = std::move(hook);
}

void file_utilities() {
  // The window lives as long as this scope, so the chosen operation runs its dialogue inside it
  // and it closes on return.
  ProcedureWindow window(2, 8, 20, 51, "[ VARNEX Data file Utilities ]");
  int tag = run_menu();
  // The menu's text is wiped and the cursor, which run_menu hid, is brought back, because the
  // operations write their prompts into this same window.
  ui::ClearWindow();
  ui::ShowCursor();
  switch (tag) {
    case kRead: read_operation(); break;
    case kWrite: write_operation(); break;
    case kCopy: copy_operation(); break;
    case kDelete: delete_operation(); break;
    case kPrint: print_operation(); break;
    case kStart: start_operation(); break;
    default: break;
  }
}

}  // namespace workspace
