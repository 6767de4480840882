// The program's attributes, named by what they colour. A PC attribute byte holds the
// background in bits 4-6 and the foreground in bits 0-3 (blue = 1, green = 2, red = 4,
// bright = 8); how a terminal without colours shows each is ui/terminal_colours.cpp's.
#pragma once

#include "ui/window.h"

namespace workspace::palette {

// The screen.
constexpr ui::Attr kScreen = 0x07;    // light grey on black: the screen as cleared
constexpr ui::Attr kBackdrop = 0x03;  // cyan on black: the shaded screen behind the windows

// The banner and the main menu.
constexpr ui::Attr kBannerFrame = 0x1F;     // bright white on blue
constexpr ui::Attr kBannerText = 0x03;      // cyan on black
constexpr ui::Attr kMainBackground = 0x3F;  // bright white on cyan: the window behind all
constexpr ui::Attr kMainFrame = 0x3F;       // the menu's half-block frame
constexpr ui::Attr kMainItem = 0x30;        // black on cyan: the menu's text and items
constexpr ui::Attr kMainBar = 0x03;         // cyan on black

// Procedure windows and their menus.
constexpr ui::Attr kFrame = 0x0F;         // bright white on black: frames and titles
constexpr ui::Attr kWindow = 0x2F;        // bright white on green: text and menu items
constexpr ui::Attr kQuickLetter = 0x2E;   // yellow on green: a menu item's letter
constexpr ui::Attr kUnavailable = 0x27;   // light grey on green: an item not to be chosen
constexpr ui::Attr kBar = 0x70;           // black on light grey: the bar of a question
constexpr ui::Attr kFrameBar = 0x0F;      // the bar of the utilities and transformations
constexpr ui::Attr kListWindow = 0x6F;    // bright white on brown: set chooser, file list
constexpr ui::Attr kListQuickLetter = 0x6E;  // yellow on brown
constexpr ui::Attr kListBar = 0x76;       // brown on light grey: the set chooser's bar
constexpr ui::Attr kShadow = 0x08;        // dark grey on black
constexpr ui::Attr kMonochromeShadow = 0x70;  // reverse video on a monochrome display

// Help.
constexpr ui::Attr kHelpWindow = 0x71;     // blue on light grey: frame and text
constexpr ui::Attr kHelpReference = 0x70;  // black on light grey: a cross-reference
constexpr ui::Attr kHelpBar = 0x1F;        // bright white on blue: the chosen reference

// The data-set editor.
constexpr ui::Attr kEditorCell = 0x30;    // black on cyan: the grid and its screen
constexpr ui::Attr kEditorHeader = 0x31;  // blue on cyan: the set's header line
constexpr ui::Attr kEditorLegend = 0x34;  // red on cyan: the key legend
constexpr ui::Attr kEditorCursor = 0x03;  // cyan on black: the highlighted cell

}  // namespace workspace::palette
