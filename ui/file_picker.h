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

// Lists the matching names (MatchingFileNames) in a window with the inclusive screen
// corners, border and attributes given, calls open_routine (when not null) once the
// window has opened, and puts the current folder and the pattern in the top border when
// title_flag is non-zero. One name a row; the bar (bar_attr) moves with the arrows
// (wrapping), PgUp, PgDn, Home and End, a letter moves it to the next name starting so,
// and the list scrolls when there are more names than rows. Keys come through the kit's
// key reader, so F1 shows the current help category.
// Enter (or a left click on a name) returns the full path of the barred name, with
// KitStatus kStatusOk. Esc returns nothing with kStatusEscape. When no name matches, or
// the folder cannot be read, no window opens and nothing is returned, with kStatusNoMatch
// or kStatusFailed (also when the window cannot be opened).
std::optional<std::string> PickFile(int top, int left, int bottom, int right, int border,
                                    Attr border_attr, Attr window_attr, Attr bar_attr,
                                    int title_flag, const char* pattern,
                                    void (*open_routine)());

}  // namespace ui
