#include "editor/editor_keys.h"

#include <cstring>

#include "editor/data_set_editor.h"
#include "editor/editor_screen.h"
#include "editor/transformations.h"
#include "editor/value_entry.h"
#include "ui/kit.h"

namespace editor {
namespace {

constexpr ui::Key as_key(char ch) { return static_cast<ui::Key>(static_cast<unsigned char>(ch)); }

bool is_ascii_letter(unsigned char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool is_ascii_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool is_ascii_punct(unsigned char ch) {
  return ch > 32 && ch < 127 && !is_ascii_letter(ch) && !is_ascii_digit(ch);
}
bool starts_entry(ui::Key key) {
  return key < 128 && key != 0 && std::strchr("1234567890-+.", static_cast<char>(key)) != nullptr;
}

// The loop's wait: drops typed-ahead input, then waits for a key without taking it.
// F1 goes to the key reader, which shows the editor's help and returns a further key that
// is ignored. Returns the next key, taken from the keyboard, or 0 after help.
ui::Key next_key() {
  ui::ClearKeyQueue();
  while (ui::KeyWaiting()) ui::ReadRawKey();
  if (ui::PeekKey() == ui::kKeyF1) {
    ui::ReadKeyEcho();
    return 0;
  }
  return ui::ReadRawKey();
}

// The N key: a new name read over the key legend; an empty reply keeps the old one.
void rename_set(EditorState& ed) {
  ui::PlaceCursor(23, 1);
  ui::ClearToLineEnd();
  ui::PrintFormatted("Enter new name (or RETURN to skip): ........................");
  ui::PrintFormatted("\r Enter new name (or RETURN to skip): ");
  char reply[workspace::kNameLength + 1];
  if (ui::ReadLine(reply, sizeof reply) > 0) std::memcpy(ed.name, reply, sizeof reply);
  pad_name(ed.name);
  draw_header(ed);
  draw_legend();
}

// A typed value, begun with first. Returns the note to show when it was refused.
const char* enter_value(EditorState& ed, char first) {
  const std::optional<std::string> text = read_value_entry(first);
  if (!text) {
    ui::PutChar(ui::kBell);
    return "Too long: not stored.";
  }
  const std::optional<double> value = convert_entry(*text);
  if (!value) {
    ui::PutChar(ui::kBell);
    return "Too large: not stored.";
  }
  const int position = cursor_position(ed);
  ed.grid[position - 1] = *value;
  draw_cell(ed, ed.row, ed.col);
  if (position > ed.value_count) {
    ed.value_count = static_cast<std::int16_t>(position);
    draw_header(ed);
  }
  if (auto_mode()) {
    EditorState next = ed;
    advance_cursor(next);
    move_cursor_to(ed, next.row, next.col);
  }
  return nullptr;
}

// The Q key. Returns true when the user confirms with y or Y.
bool confirm_abandon() {
  ui::PrintFormatted("%c%c Abandon edit without saving changes (y/n)? ", 13, ui::kBell);
  const unsigned char answer = ui::KeyChar(ui::ReadKeyEcho());
  return answer == 'y' || answer == 'Y';
}

// Moves the cursor as the move does to a copy of the state.
void move_with(EditorState& ed, void (*move)(EditorState&)) {
  EditorState next = ed;
  move(next);
  move_cursor_to(ed, next.row, next.col);
}

}  // namespace

ui::Key normalize_key(ui::Key key) {
  const unsigned char ch = ui::KeyChar(key);
  if (is_ascii_letter(ch)) return as_key(static_cast<char>(ch & ~0x20));
  if (is_ascii_digit(ch) || is_ascii_punct(ch)) return ch;
  return key;
}

LoopEnd run_key_loop(EditorState& ed) {
  const char* note = nullptr;
  for (;;) {
    draw_entry_line(note);
    note = nullptr;
    const ui::Key key = normalize_key(next_key());
    switch (key) {
      case ui::kKeyUp: move_with(ed, move_up); break;
      case ui::kKeyDown: move_with(ed, move_down); break;
      case ui::kKeyLeft: move_with(ed, move_left); break;
      case ui::kKeyRight: move_with(ed, move_right); break;
      case ui::kKeyHome: move_cursor_to(ed, 0, 0); break;
      case ui::kKeyEnd: move_cursor_to(ed, kGridRows - 1, kPageColumns - 1); break;
      case as_key('D'):
      case ui::kKeyDel:
        delete_value(ed, cursor_position(ed));
        draw_columns_from(ed, ed.col);
        draw_header(ed);
        break;
      case as_key('I'):
      case ui::kKeyIns:
        insert_value(ed, cursor_position(ed));
        draw_columns_from(ed, ed.col);
        draw_header(ed);
        break;
      case as_key('N'): rename_set(ed); break;
      case as_key('T'):
        if (transform_values(ed.grid, ed.value_count)) draw_whole_screen(ed);
        break;
      case as_key('P'):
        ed.page = 3 - ed.page;
        draw_whole_screen(ed);
        break;
      case as_key('X'): return LoopEnd::kSaved;
      case as_key('Q'):
        if (confirm_abandon()) return LoopEnd::kAbandoned;
        break;
      case as_key('A'):
        set_auto_mode(!auto_mode());
        draw_header(ed);
        break;
      case ui::kKeyEnter:
        if (auto_mode()) move_with(ed, advance_cursor);
        break;
      default:
        if (starts_entry(key)) note = enter_value(ed, static_cast<char>(key));
        break;
    }
  }
}

}  // namespace editor
