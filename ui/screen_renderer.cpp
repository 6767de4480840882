#include "ui/screen_renderer.h"

#include <algorithm>
#include <utility>

#include "ui/cp437.h"

namespace ui {
namespace {

// The parameters of a lone SGR sequence "ESC [ params m", or none.
bool SgrParameters(const std::string& s, std::string* params) {
  if (s.size() < 4 || s.compare(0, 2, "\033[") != 0 || s.back() != 'm') return false;
  std::string p = s.substr(2, s.size() - 3);
  if (p.empty() || p.find_first_not_of("0123456789;") != std::string::npos) return false;
  *params = p;
  return true;
}

// Two SGR sequences as one ("ESC[30m" and "ESC[46m" as "ESC[30;46m") when both are plain
// SGR; otherwise one after the other.
std::string MergeSgr(const std::string& a, const std::string& b) {
  std::string pa, pb;
  if (SgrParameters(a, &pa) && SgrParameters(b, &pb)) return "\033[" + pa + ";" + pb + "m";
  return a + b;
}

}  // namespace

Glyph Utf8Glyph(std::uint8_t ch) {
  char32_t c = Cp437ToUnicode(ch);
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return {s, false};
}

std::string StripPadding(const std::string& capability) {
  std::string out;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      std::size_t end = capability.find('>', i + 2);
      if (end != std::string::npos &&
          capability.find_first_not_of("0123456789.*/", i + 2) == end) {
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

ScreenRenderer::ScreenRenderer(TerminalCapabilities caps, ColourMode mode, GlyphFunction glyph)
    : caps_(std::move(caps)), mode_(mode), glyph_(std::move(glyph)) {}

void ScreenRenderer::SetTerminalSize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  Invalidate();
}

void ScreenRenderer::Invalidate() {
  valid_ = false;
  row_ = col_ = -1;
  style_known_ = false;
}

void ScreenRenderer::MoveTo(int row, int col, std::string* out) {
  if (row == row_ && col == col_) return;
  *out += caps_.move(row, col);
  row_ = row;
  col_ = col;
}

void ScreenRenderer::SetLineSet(bool on, std::string* out) {
  if (on == line_set_) return;
  *out += on ? caps_.line_set_on : caps_.line_set_off;
  line_set_ = on;
}

void ScreenRenderer::SetStyle(const TerminalStyle& target, std::string* out) {
  if (style_known_ && style_ == target) return;
  // Bold, reverse and underline can only be switched off by switching everything off.
  if (!style_known_ || (style_.bold && !target.bold) || (style_.reverse && !target.reverse) ||
      (style_.underline && !target.underline)) {
    SetLineSet(false, out);
    *out += caps_.reset;
    style_ = TerminalStyle{};
    style_known_ = true;
  }
  if (target.bold && !style_.bold) *out += caps_.bold;
  if (target.reverse && !style_.reverse) *out += caps_.reverse;
  if (target.underline && !style_.underline) *out += caps_.underline;
  if (mode_ != ColourMode::kMonochrome) {
    std::string fg = target.fg != style_.fg ? caps_.foreground(target.fg) : "";
    std::string bg = target.bg != style_.bg ? caps_.background(target.bg) : "";
    *out += MergeSgr(fg, bg);
  }
  style_ = target;
}

std::string ScreenRenderer::Update(const Screen& screen) {
  std::string out;
  bool all = !valid_;
  if (all) {
    out += Plain();
    out += caps_.clear;
    row_ = col_ = 0;
  }
  int rows = std::min(rows_, kScreenRows), cols = std::min(cols_, kScreenCols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Cell& cell = screen.cells[r][c];
      if (!all && cell == shown_.cells[r][c]) continue;
      if (caps_.last_cell_scrolls && r == rows_ - 1 && c == cols_ - 1) continue;
      MoveTo(r, c, &out);
      SetStyle(StyleForAttribute(cell.attr, mode_), &out);
      Glyph glyph = glyph_(cell.ch);
      SetLineSet(glyph.line_set, &out);
      out += glyph.bytes;
      if (c + 1 < cols_) {
        col_ = c + 1;
      } else {
        row_ = col_ = -1;  // at the right margin the cursor's place depends on the terminal
      }
    }
  }
  if (screen.cursor_visible) {
    MoveTo(std::clamp(screen.cursor_row, 0, rows - 1), std::clamp(screen.cursor_col, 0, cols - 1),
           &out);
  }
  shown_ = screen;
  valid_ = true;
  return out;
}

std::string ScreenRenderer::Plain() {
  std::string out = caps_.line_set_off;  // whatever state the terminal was left in
  line_set_ = false;
  out += caps_.reset;
  style_ = TerminalStyle{};
  style_known_ = true;
  return out;
}

}  // namespace ui
