// The file picker: a window listing the names in the current folder that match a pattern,
// with a bar to choose one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace ui {

// What the last PickFile did.
constexpr int kStatusOk = 0;
constexpr int kStatusEscape = 1;         // the user left the picker with Esc
constexpr int kStatusFailed = 2;         // the folder could not be read, or no window
constexpr int kStatusNoMatch = 24;       // no name matched the pattern
int KitStatus();

// text as it fits in width characters: whole when it fits, else its end after "..." (a
// long path keeps its file name). Nothing for a width below 4.
std::string ShortenedAtLeft(const std::string& text, int width);

// The regular files of the current folder whose names match pattern ("*" and "?";
// letters without regard to case, as files copied from other systems are often in lower
// case; names starting with "." only when the pattern does), sorted in byte order.
// Returns nothing when the folder cannot be read.
std::optional<std::vector<std::string>> MatchingFileNames(const char* pattern);

// What PickFile shows: the window's inclusive screen corners, border and attributes, the
// pattern, whether the current folder and the pattern go in the top border, and what to
// call (when not null) once the window has opened.
struct FilePicker {
  int top = 0, left = 0, bottom = 0, right = 0;
  int border = 0;
  Attr border_attr = 0x07, window_attr = 0x07, bar_attr = 0x70;
  int title_flag = 0;
  const char* pattern = "*";
  void (*open_routine)() = nullptr;
};

// Lists the matching names (MatchingFileNames) in a window as the picker says, calls its
// open_routine once the window has opened, and puts the current folder and the pattern in
// the top border when title_flag is non-zero. One name a row; the bar (bar_attr) moves with the arrows
// (wrapping), PgUp, PgDn, Home and End, a letter moves it to the next name starting so,
// and the list scrolls when there are more names than rows. Keys come through the kit's
// key reader, so F1 shows the current help category.
// Enter (or a left click on a name) returns the full path of the barred name, with
// KitStatus kStatusOk. Esc returns nothing with kStatusEscape. When no name matches, or
// the folder cannot be read, no window opens and nothing is returned, with kStatusNoMatch
// or kStatusFailed (also when the window cannot be opened).
std::optional<std::string> PickFile(const FilePicker& picker);

}  // namespace ui
