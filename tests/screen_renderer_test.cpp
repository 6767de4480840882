// The bytes sent to the terminal for screen updates, with ANSI-style capabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "tests/support/ansi_terminal.h"
#include "ui/cp437.h"
#include "ui/screen_renderer.h"

namespace {

using ui::ColourMode;
using ui::Screen;

std::string Csi(int n, char final) { return "\033[" + std::to_string(n) + final; }

ui::TerminalCapabilities AnsiCaps() {
  ui::TerminalCapabilities caps;
  caps.move = [](int r, int c) {
    return "\033[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
  };
  caps.foreground = [](int c) {
    return "\033[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m";
  };
  caps.background = [](int c) { return "\033[" + std::to_string(40 + c) + "m"; };
  caps.reset = "\033[m";
  caps.bold = "\033[1m";
  caps.reverse = "\033[7m";
  caps.underline = "\033[4m";
  caps.line_set_on = "\x0E";
  caps.line_set_off = "\x0F";
  caps.clear = "\033[H\033[J";
  return caps;
}

// The glyph function of a terminal without Unicode: 0xC4 in the line set as 'q'.
ui::Glyph Narrow(std::uint8_t ch) {
  if (ch == 0xC4) return {"q", true};
  return {std::string(1, static_cast<char>(ch)), false};
}

Screen Blank() {
  Screen s;
  s.Clear(0x07);
  s.cursor_visible = false;
  return s;
}

void Put(Screen& s, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    s.cells[row][col + static_cast<int>(i)] = {static_cast<std::uint8_t>(text[i]), attr};
  }
}

TEST(ScreenRendererTest, FirstUpdateClearsAndDrawsEveryCellThenOnlyChanges) {
  ui::ScreenRenderer r(AnsiCaps(), ColourMode::kSixteen, ui::Utf8Glyph);
  Screen s = Blank();
  s.cells[0][0] = {0xC9, 0x1F};
  std::string first = r.Update(s);
  EXPECT_EQ(first.rfind("\x0F\033[m\033[H\033[J", 0), 0u);
  // The frame corner in UTF-8 in bright white on blue (merged into one SGR), then the
  // 1999 blanks in light grey on black, for which only the background changes (a blank
  // shows no foreground).
  EXPECT_NE(first.find("\033[97;44m\xE2\x95\x94\033[40m "), std::string::npos) << first;
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 1999);
  EXPECT_EQ(r.Update(s), "");

  Screen t = s;
  Put(t, 3, 10, "ab", 0x07);
  Put(t, 3, 20, "c", 0x2F);
  EXPECT_EQ(r.Update(t), "\033[4;11H\033[37mab\033[4;21H\033[97;42mc");
}

// The main menu's bar moving down one item: two runs of changed attributes and the
// cursor put back after the prompt.
TEST(ScreenRendererTest, BarMoveSendsOnlyTheTwoItemsAndTheCursor) {
  ui::ScreenRenderer r(AnsiCaps(), ColourMode::kSixteen, ui::Utf8Glyph);
  Screen s = Blank();
  Put(s, 8, 24, "I = Input a data set.", 0x03);
  Put(s, 9, 24, "S = Summary statistics (Mean,SD,SEM).", 0x30);
  s.cursor_visible = true;
  s.cursor_row = 20;
  s.cursor_col = 58;
  r.Update(s);
  Put(s, 8, 24, "I = Input a data set.", 0x30);
  Put(s, 9, 24, "S = Summary statistics (Mean,SD,SEM).", 0x03);
  std::string bytes = r.Update(s);
  EXPECT_EQ(bytes,
            "\033[9;25H\033[46mI = Input a data set."
            "\033[10;25H\033[36;40mS = Summary statistics (Mean,SD,SEM)."
            "\033[21;59H");
  EXPECT_LE(bytes.size(), 100u);
}

TEST(ScreenRendererTest, BoldAndReverseAreSwitchedOffByAResetAndTheLineSetAround) {
  ui::ScreenRenderer r(AnsiCaps(), ColourMode::kMonochrome, Narrow);
  Screen s = Blank();
  r.Update(s);
  Put(s, 0, 0, "\xC4\xC4x", 0x3F);  // reverse and bold: two line pieces, a letter
  Put(s, 0, 3, "y", 0x07);
  EXPECT_EQ(r.Update(s), "\033[1;1H\033[1m\033[7m\x0Eqq\x0Fx\033[my");
  Put(s, 1, 0, "\xC4", 0x30);
  Put(s, 1, 1, "z", 0x0F);
  // The line set is left before the reset that bold needs from reverse.
  EXPECT_EQ(r.Update(s), "\033[2;1H\033[7m\x0Eq\x0F\033[m\033[1mz");
}

// A quick-select letter (yellow) among white menu text: underlined, the text bold.
TEST(ScreenRendererTest, MonochromeUnderlineIsSwitchedOffByAReset) {
  ui::ScreenRenderer r(AnsiCaps(), ColourMode::kMonochrome, Narrow);
  Screen s = Blank();
  r.Update(s);
  Put(s, 0, 0, "R", 0x2E);
  Put(s, 0, 1, " =", 0x2F);
  EXPECT_EQ(r.Update(s), "\033[1;1H\033[7m\033[4mR\033[m\033[1m\033[7m =");
}

TEST(ScreenRendererTest, EightColoursShowBrightAsBoldAndResetWhenItEnds) {
  ui::ScreenRenderer r(AnsiCaps(), ColourMode::kEight, ui::Utf8Glyph);
  Screen s = Blank();
  r.Update(s);
  Put(s, 0, 0, "A", 0x1F);
  Put(s, 0, 1, "B", 0x17);
  EXPECT_EQ(r.Update(s), "\033[1;1H\033[1m\033[37;44mA\033[m\033[37;44mB");
}

TEST(ScreenRendererTest, CursorIsPlacedOnlyWhenVisibleAndAfterTheRightMarginIsUnknown) {
  ui::ScreenRenderer r(AnsiCaps(), ColourMode::kSixteen, ui::Utf8Glyph);
  Screen s = Blank();
  r.Update(s);
  Put(s, 5, 79, "x", 0x07);
  EXPECT_EQ(r.Update(s), "\033[6;80H\033[37mx");
  Put(s, 6, 0, "y", 0x07);
  EXPECT_EQ(r.Update(s), "\033[7;1Hy");  // no guess about where the cursor went
  s.cursor_visible = true;
  s.cursor_row = 6;
  s.cursor_col = 1;
  EXPECT_EQ(r.Update(s), "");  // already there
  s.cursor_col = 5;
  EXPECT_EQ(r.Update(s), "\033[7;6H");
}

TEST(ScreenRendererTest, InvalidateRedrawsEverythingAndTheLastCellCanBeSpared) {
  ui::TerminalCapabilities caps = AnsiCaps();
  caps.last_cell_scrolls = true;
  ui::ScreenRenderer r(caps, ColourMode::kSixteen, ui::Utf8Glyph);
  Screen s = Blank();
  std::string first = r.Update(s);
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 1999);  // not row 24, column 79
  r.Invalidate();
  EXPECT_EQ(r.Update(s), first);
  // A larger terminal: the bottom-right corner of the screen is not the terminal's.
  r.SetTerminalSize(30, 100);
  std::string larger = r.Update(s);
  EXPECT_EQ(std::count(larger.begin(), larger.end(), ' '), 2000);
}

TEST(ScreenRendererTest, PaddingIsStrippedFromCapabilities) {
  EXPECT_EQ(ui::StripPadding("\033[H\033[J$<50>"), "\033[H\033[J");
  EXPECT_EQ(ui::StripPadding("\033[%i%p1%d;%p2%dH$<5>"), "\033[%i%p1%d;%p2%dH");
  EXPECT_EQ(ui::StripPadding("a$<2*/>b"), "ab");
  EXPECT_EQ(ui::StripPadding("cost $<x> stays"), "cost $<x> stays");
}

// AnsiCaps with the capabilities of an xterm: a step right, erase-characters (filling
// with the current background) and repeat-character, the wrap after the last column.
ui::TerminalCapabilities XtermCaps() {
  ui::TerminalCapabilities caps = AnsiCaps();
  caps.forward = [](int n) { return Csi(n, 'C'); };
  caps.erase = [](int n) { return Csi(n, 'X'); };
  caps.repeat = [](int n) { return Csi(n, 'b'); };
  caps.repeat_wide = true;
  caps.erase_takes_background = true;
  caps.margin_wraps = true;
  return caps;
}

const std::regex kShadeRepeated("\xE2\x96\x93\033\\[[0-9]+b");

// A screen like the program's: a shaded background, a framed window with runs of blanks
// and text, a bar; then changes of the kind a session makes.
Screen Framed(int variant) {
  Screen s;
  s.Clear(0x03);
  for (auto& row : s.cells) {
    for (ui::Cell& cell : row) cell = {0xB2, 0x03};  // dark shade
  }
  const std::uint8_t frame = variant % 2 ? 0x1F : 0x3F;
  for (int r = 2; r < 20; ++r) {
    for (int c = 10 + variant; c < 70; ++c) {
      const bool edge = r == 2 || r == 19 || c == 10 + variant || c == 69;
      s.cells[r][c] = {static_cast<std::uint8_t>(edge ? (r == 2 || r == 19 ? 0xCD : 0xBA) : ' '),
                       frame};
    }
  }
  Put(s, 5, 20, "Number of data sets currently active = " + std::to_string(variant), 0x30);
  Put(s, 8 + variant % 5, 20, "S = Summary statistics (Mean,SD,SEM).  ", 0x70);
  Put(s, 24, 0, std::string(80, ' '), 0x07);
  Put(s, 24, 3, "----------", 0x0E);
  s.cursor_visible = false;
  return s;
}

// What the terminal shows against what the screen holds: the character and its style,
// and for a blank, the background alone (its foreground does not show).
void ExpectShows(const testsupport::AnsiTerminal& t, const Screen& s, const std::string& when) {
  for (int r = 0; r < ui::kScreenRows; ++r) {
    for (int c = 0; c < ui::kScreenCols; ++c) {
      const ui::Cell& cell = s.cells[r][c];
      const ui::TerminalStyle want = ui::StyleForAttribute(cell.attr, ColourMode::kSixteen);
      const testsupport::AnsiCell& got = t.At(r, c);
      const std::string text = ui::Utf8Glyph(cell.ch).bytes;
      ASSERT_EQ(got.text, text) << when << " at " << r << "," << c;
      ASSERT_EQ(got.bg, want.bg) << when << " at " << r << "," << c;
      if (text != " ") {
        ASSERT_EQ(got.fg, want.fg) << when << " at " << r << "," << c;
        ASSERT_EQ(got.bold, want.bold) << when << " at " << r << "," << c;
      }
    }
  }
}

// The same screens through a terminal with erase and repeat, one without, and one whose
// erase leaves the default colours: each shows exactly the screen after every update,
// the first with fewer bytes, and its bytes do erase and repeat.
TEST(ScreenRendererTest, ErasedAndRepeatedRunsShowTheSameScreensAsPlainCharacters) {
  struct Way {
    const char* name;
    ui::TerminalCapabilities caps;
    bool erase_takes_background;
  };
  ui::TerminalCapabilities default_erase = XtermCaps();  // erased cells get no colour
  default_erase.erase_takes_background = false;
  std::size_t bytes[3] = {0, 0, 0};
  std::string sent_by_xterm;
  const Way ways[3] = {{"xterm", XtermCaps(), true},
                       {"plain", AnsiCaps(), false},
                       {"erase in the default colours", default_erase, false}};
  for (int w = 0; w < 3; ++w) {
    ui::ScreenRenderer r(ways[w].caps, ColourMode::kSixteen, ui::Utf8Glyph);
    testsupport::AnsiTerminal t(ways[w].erase_takes_background);
    for (int variant = 0; variant < 8; ++variant) {
      if (variant == 4) r.Invalidate();  // a full redraw in the middle
      const std::string out = r.Update(Framed(variant));
      t.Feed(out);
      bytes[w] += out.size();
      if (w == 0) sent_by_xterm += out;
      ExpectShows(t, Framed(variant), std::string(ways[w].name) + " update " +
                                          std::to_string(variant));
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_LT(bytes[0] * 2, bytes[1]);
  EXPECT_NE(sent_by_xterm.find("X"), std::string::npos);  // blanks erased
  EXPECT_TRUE(std::regex_search(sent_by_xterm, kShadeRepeated));
  EXPECT_NE(sent_by_xterm.find("-\033[9b"), std::string::npos);  // an ASCII run repeated
}

// Without repeat for characters of several bytes (inside tmux), only ASCII runs repeat.
TEST(ScreenRendererTest, WideCharactersAreRepeatedOnlyWhereTheTerminalCan) {
  ui::TerminalCapabilities caps = XtermCaps();
  caps.repeat_wide = false;
  ui::ScreenRenderer r(caps, ColourMode::kSixteen, ui::Utf8Glyph);
  testsupport::AnsiTerminal t(true);
  const std::string out = r.Update(Framed(1));
  t.Feed(out);
  ExpectShows(t, Framed(1), "ASCII repeats only");
  EXPECT_FALSE(std::regex_search(out, kShadeRepeated));
  EXPECT_NE(out.find("-\033[9b"), std::string::npos);
}

}  // namespace
