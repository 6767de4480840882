// Stacked text windows on the screen and formatted output into the active one.
//
// OpenWindow takes inclusive screen corners (rows 0-24, columns 0-79; larger values are
// clipped to the screen). Every other position is relative to the active window's
// interior, counted from 0. Each window saves what lies beneath it, its shadow included,
// and CloseWindow puts that back.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace ui {

using Attr = std::uint8_t;

constexpr int kBorderSingle = 0;
constexpr int kBorderDouble = 1;
constexpr int kBorderHalfBlock = 4;
constexpr int kBorderNone = 5;

constexpr int kTitleLeft = 0;
constexpr int kTitleRight = 1;
constexpr int kTitleCentre = 2;

// The bell: PrintFormatted and PutChar beep on it; the messages that ring it take it
// through their first "%c".
constexpr char kBell = 7;

constexpr int kEdgeTop = 0;
constexpr int kEdgeBottom = 1;

// Resets the kit (window stack, queue, help state, mouse) and clears the screen.
// A terminal must have been set with SetTerminal.
void InitVideo();
// True when the terminal shows no colours.
bool IsMonochrome();

// A window to open: its inclusive screen corners, its border (kBorderNone, ...) and the
// attributes of the border and of the interior.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
  int border = 0;
  Attr border_attr = 0x07;
  Attr window_attr = 0x07;
};

// Opens a window and makes it active: saves the screen beneath, draws the border, clears
// the interior in window_attr, puts the cursor at 0,0 and sets the text attribute to
// window_attr. Returns a handle (> 0), or 0 when the corners leave no interior.
int OpenWindow(const WindowFrame& frame);
// Closes the active window: restores the screen beneath it and makes the previous
// window active (with its cursor and text attribute). Does nothing with no window open.
void CloseWindow();
void CloseAllWindows();
// Number of open windows.
int WindowDepth();

// Clears the interior in attr and puts the cursor at 0,0.
void ClearWindow(Attr attr);
void ClearWindow();
// The attribute the active window was opened with.
Attr WindowAttribute();
// Fills the interior rectangle (inclusive, window-relative, clipped) with ch in attr.
void FillRegion(int top, int left, int bottom, int right, std::uint8_t ch, Attr attr);
// Interior size of the active window.
int WindowRows();
int WindowCols();

// Formatted output at the cursor in the text attribute. "\n" goes to the next row's left
// edge, "\r" to the left edge, TAB to the next stop (every 8 columns), backspace one
// column left, BEL beeps; the text wraps at the right edge and scrolls the window at the
// bottom. At most 255 characters are produced.
void PrintFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// PrintFormatted with the arguments in a va_list.
void VPrintFormatted(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
void PutText(const char* text);
void PutChar(char ch);

void PlaceCursor(int row, int col);
int CursorRow();
int CursorCol();
// Blanks from the cursor to the end of its row / of the window, in the text attribute;
// the cursor does not move.
void ClearToLineEnd();
void ClearToWindowEnd();
void SetTextAttribute(Attr attr);
Attr TextAttribute();

// Writes text into the top border: kTitleCentre centres it.
void SetTitle(const char* text, int position, Attr attr);
// Writes text into the top (kEdgeTop) or bottom (kEdgeBottom) border, starting offset
// columns right of the window's left edge. Nothing when there is no border or no room.
void PutBorderText(const char* text, int edge, int offset, Attr attr);
// Gives the active window a shadow 2 columns right and 1 row below: those cells keep
// their characters and take attr.
void AddShadow(Attr attr);

void HideCursor();
void ShowCursor();
bool CursorShown();

// Sends the screen to the terminal (the key reader does this before every wait).
void Refresh();

}  // namespace ui
