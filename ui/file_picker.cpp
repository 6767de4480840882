// The file picker: matching names of the current folder in a scrolling bar list.
#include "ui/file_picker.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "ui/input.h"
#include "ui/input_internal.h"
#include "ui/window_stack.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Written by PickFile before each of its returns and read back by KitStatus, so it describes only
// the latest call; it reads kStatusOk before the first one.
int g_status = kStatusOk;

// The top-border title: "[ folder/pattern ]", shortened at the left to fit the border.
std::string PickerTitle(const char* pattern, int border_width) {
  std::error_code ec;
  std::string folder = fs::current_path(ec).string();
  std::string text = folder == "/" ? "/" + std::string(pattern) : folder + "/" + pattern;
  // The 4 is the room taken by "[ " and " ]": a border width of 20 leaves 16 characters of text.
  // Under 8, ShortenedAtLeft returns nothing and the title stays empty.
  std::string shown = ShortenedAtLeft(text, border_width - 4);
  return shown.empty() ? "" : "[ " + shown + " ]";
}

// Holds only a reference to the names, so the vector must outlive it; PickFile owns that vector
// for the whole run. MoveBar keeps the bar within the rows that start at top.
struct List {
  const std::vector<std::string>& names;
  int bar = 0;
  int top = 0;  // the name on the first row
};

void Draw(const List& list, Attr window_attr, Attr bar_attr) {
  const detail::Window& w = detail::Active();
  int width = std::max(1, w.cols - 2);
  for (int r = 0; r < w.rows; ++r) {
    int index = list.top + r;
    bool in_list = index < static_cast<int>(list.names.size());
    Attr attr = in_list && index == list.bar ? bar_attr : window_attr;
    // Blanking the whole row first wipes what an earlier scroll position left there, and keeps the
    // columns beside the bar in the window's own attribute.
    for (int c = 0; c < w.cols; ++c) detail::PutCell(r, c, ' ', window_attr);
    if (!in_list) continue;
    const std::string& name = list.names[index];
    for (int c = 0; c < width; ++c) {
      // Short names are padded with spaces so that the bar spans the full width; long ones are
      // cut.
      char ch = c < static_cast<int>(name.size()) ? name[c] : ' ';
      detail::PutCell(r, 1 + c, static_cast<std::uint8_t>(ch), attr);
    }
  }
}

// The next name after the bar (round the end) that starts with ch, any case; else the bar.
int NextStartingWith(const List& list, unsigned char ch) {
  int count = static_cast<int>(list.names.size());
  // Starts after the bar and ends on the bar itself: with 5 names and the bar at 3, it tries 4, 0,
  // 1, 2, 3. Repeating a letter therefore steps through all names starting with it.
  for (int step = 1; step <= count; ++step) {
    int i = (list.bar + step) % count;
    const std::string& name = list.names[i];
    if (!name.empty() && std::toupper(static_cast<unsigned char>(name[0])) == std::toupper(ch)) {
      return i;
    }
  }
  return list.bar;
}

// Moves the bar for a key; false when the key does not move it.
bool MoveBar(List& list, Key key, int rows) {
  // Needs at least one name, or last would be -1; PickFile returns before opening the window when
  // the list is empty.
  int last = static_cast<int>(list.names.size()) - 1;
  switch (key) {
    case kKeyUp: list.bar = list.bar == 0 ? last : list.bar - 1; break;
    case kKeyDown: list.bar = list.bar == last ? 0 : list.bar + 1; break;
    case kKeyPgUp: list.bar = std::max(0, list.bar - rows); break;
    case kKeyPgDn: list.bar = std::min(last, list.bar + rows); break;
    case kKeyHome: list.bar = 0; break;
    case kKeyEnd: list.bar = last; break;
    default: {
      unsigned char ch = KeyChar(key);
      if (ch <= ' ' || ch > '~') return false;
      list.bar = NextStartingWith(list, ch);
    }
  }
  // Scrolls just enough to show the bar again. With 25 names in 10 rows, Up from the first name
  // wraps the bar to 24 and top becomes 15.
  if (list.bar < list.top) list.top = list.bar;
  if (list.bar >= list.top + rows) list.top = list.bar - rows + 1;
  return true;
}

// The name under a left click, or -1 when the click is beside the names.
int NameClicked(const List& list) {
  detail::MouseClick click = detail::LastClick();
  // With no click recorded, the choice is the barred name.
  if (!click.valid) return list.bar;
  const detail::Window& w = detail::Active();
  // Turns the click's position into one relative to the window's interior, where row 0 shows the
  // name at top.
  int row = click.row - w.in_top, col = click.col - w.in_left;
  if (row < 0 || row >= w.rows || col < 0 || col >= w.cols) return -1;
  int index = list.top + row;
  return index < static_cast<int>(list.names.size()) ? index : -1;
}

// Runs the bar list in the open window; the index chosen, or -1 on Esc.
int RunList(const std::vector<std::string>& names, Attr window_attr, Attr bar_attr) {
  List list{names};
  for (;;) {
    Draw(list, window_attr, bar_attr);
    Key key = GetKey();
    if (key == kKeyEsc) return -1;
    if (key == kKeyEnter) {
      int chosen = NameClicked(list);
      // A click beside the names gives -1 and leaves the list open.
      if (chosen >= 0) return chosen;
      continue;
    }
    MoveBar(list, key, detail::Active().rows);
  }
}

}  // namespace

std::string ShortenedAtLeft(const std::string& text, int width) {
  if (width < 4) return "";
  const auto room = static_cast<std::size_t>(width);
  if (text.size() <= room) return text;
  // The dots count towards the width: for width 10, a 15-character text becomes "..." plus its
  // last 7 characters.
  return "..." + text.substr(text.size() - (room - 3));
}

int KitStatus() { return g_status; }

std::optional<std::vector<std::string>> MatchingFileNames(const char* pattern) {
  std::error_code ec;
  fs::directory_iterator it(".", ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::nullopt;
    // A separate error code, so an entry whose type cannot be read is skipped without failing the
    // whole listing.
    std::error_code kind_ec;
    if (!it->is_regular_file(kind_ec)) continue;
    std::string name = it->path().filename().string();
    if (fnmatch(pattern, name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) names.push_back(name);
  }
  // A failed increment turns the iterator into the end one and leaves the loop, so the error has
  // to be checked here too, or a partial list would pass as complete.
  if (ec) return std::nullopt;
  std::sort(names.begin(), names.end());  // char_traits<char> compares as unsigned bytes
  return names;
}

std::optional<std::string> PickFile(const FilePicker& p) {
  std::optional<std::vector<std::string>> names = MatchingFileNames(p.pattern);
  if (!names) {
    g_status = kStatusFailed;
    return std::nullopt;
  }
  if (names->empty()) {
    g_status = kStatusNoMatch;
    return std::nullopt;
  }
  std::error_code ec;
  // Taken before open_routine runs, so the returned path does not depend on a folder change made
  // there.
  fs::path folder = fs::current_path(ec);
  if (ec || OpenWindow({p.top, p.left, p.bottom, p.right, p.border, p.border_attr,
                       p.window_attr}) == 0) {
    g_status = kStatusFailed;
    return std::nullopt;
  }
  if (p.open_routine) p.open_routine();
  if (p.title_flag) {
    const detail::Window& w = detail::Active();
    std::string title = PickerTitle(p.pattern, w.right - w.left - 1);
    SetTitle(title.c_str(), kTitleCentre, p.border_attr);
  }
  int chosen = RunList(*names, p.window_attr, p.bar_attr);
  // Closed before the choice is looked at, so Esc and a pick both remove the window.
  CloseWindow();
  if (chosen < 0) {
    g_status = kStatusEscape;
    return std::nullopt;
  }
  g_status = kStatusOk;
  return (folder / (*names)[chosen]).string();
}

}  // namespace ui
