#include "ui/screen_renderer.h"

#include <algorithm>
#include <array>
#include <optional>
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
  row_ = col_ = wrap_row_ = -1;
  style_known_ = false;
}

// An absolute move, or a step right along the row where that is shorter. A character
// about to be printed at the start of the row after one just filled to the margin needs
// no move on a terminal that wraps there.
void ScreenRenderer::MoveTo(int row, int col, bool printing, std::string* out) {
  const bool wrapped = printing && wrap_row_ == row && col == 0;
  wrap_row_ = -1;
  if (wrapped || (row == row_ && col == col_)) {
    row_ = row;
    col_ = col;
    return;
  }
  std::string jump = caps_.move(row, col);
  if (caps_.forward && row == row_ && col_ >= 0 && col > col_) {
    std::string step = caps_.forward(col - col_);
    if (!step.empty() && step.size() < jump.size()) jump = step;
  }
  *out += jump;
  row_ = row;
  col_ = col;
}

// After writing up to col: at the right margin the cursor's place depends on the
// terminal, so it is taken as unknown; only the next character printed has a known
// place where the margin wraps.
void ScreenRenderer::Advance(int col) {
  if (col < cols_) {
    col_ = col;
    return;
  }
  if (caps_.margin_wraps) wrap_row_ = row_ + 1;
  row_ = col_ = -1;
}

// Blanks whose look is their background alone.
bool ScreenRenderer::PlainBlank(const Glyph& glyph, const TerminalStyle& style) {
  return glyph.bytes == " " && !glyph.line_set && !style.reverse && !style.underline;
}

// Draws the cells col .. end - 1 of a row, which all hold cell (alone: no cell of its
// attribute is drawn right after them): erased or repeated when that takes fewer bytes,
// else the first one alone. Returns the column to go on from.
int ScreenRenderer::DrawRun(int row, int col, int end, const Cell& cell, bool alone,
                            std::string* out) {
  TerminalStyle style = StyleForAttribute(cell.attr, mode_);
  const Glyph glyph = glyph_(cell.ch);
  const bool blank = PlainBlank(glyph, style);
  // When nothing of their attribute follows, blanks keep the foreground the terminal
  // has, which saves switching it twice.
  if (alone && blank && style_known_ && !style_.reverse && !style_.underline) {
    style.fg = style_.fg;
    style.bold = style_.bold;
  }
  const int n = end - col;
  const std::size_t plain = glyph.bytes.size() * static_cast<std::size_t>(n);
  // Erasing leaves the cursor where it is, so the next cell on the row costs a move.
  std::string erase, again;
  if (n > 1 && blank && caps_.erase && (caps_.erase_takes_background || style.bg < 0)) {
    erase = caps_.erase(n);
    const std::string after = caps_.forward ? caps_.forward(n) : caps_.move(row, end);
    if (erase.size() + after.size() >= plain) erase.clear();
  }
  if (erase.empty() && n > 1 && caps_.repeat && (glyph.bytes.size() == 1 || caps_.repeat_wide)) {
    again = caps_.repeat(n - 1);
    if (glyph.bytes.size() + again.size() >= plain) again.clear();
  }
  MoveTo(row, col, erase.empty(), out);
  SetStyle(style, out);
  SetLineSet(glyph.line_set, out);
  if (!erase.empty()) {
    *out += erase;
    return end;
  }
  *out += glyph.bytes;
  if (!again.empty()) {
    *out += again;
    Advance(end);
    return end;
  }
  Advance(col + 1);
  return col + 1;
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

// A short gap of unchanged cells right at the cursor, before a changed one, is cheaper
// written again than stepped over, when its cells need no change of style.
bool ScreenRenderer::WriteThrough(const Screen& screen, int row, int col, int row_end,
                                  const std::function<bool(int)>& changed) const {
  if (row != row_ || col != col_ || !style_known_) return false;
  constexpr int kLongestGap = 3;  // a step right costs at least four bytes
  for (int c = col; c < row_end && c < col + kLongestGap + 1; ++c) {
    if (changed(c)) return c > col;
    const Cell& cell = screen.cells[row][c];
    const Glyph glyph = glyph_(cell.ch);
    const TerminalStyle style = StyleForAttribute(cell.attr, mode_);
    const bool same = style == style_ || (PlainBlank(glyph, style) && !style_.reverse &&
                                          !style_.underline && style.bg == style_.bg);
    if (!same || glyph.bytes.size() != 1 || glyph.line_set != line_set_) return false;
  }
  return false;
}

// The attribute of the most cells that are plain blanks (those a clear can give), if any.
std::optional<std::uint8_t> ScreenRenderer::CommonestBlank(const Screen& screen) const {
  std::array<int, 256> count{};
  for (const auto& row : screen.cells) {
    for (const Cell& cell : row) {
      if (PlainBlank(glyph_(cell.ch), StyleForAttribute(cell.attr, mode_))) ++count[cell.attr];
    }
  }
  const auto most = std::max_element(count.begin(), count.end());
  if (*most == 0) return std::nullopt;
  return static_cast<std::uint8_t>(most - count.begin());
}

std::string ScreenRenderer::Update(const Screen& screen) {
  std::string out;
  bool all = !valid_;
  if (all) {
    out += Plain();
    // Where clearing fills with the current background, the terminal is cleared in the
    // commonest blank of the screen, and those blanks need not be drawn. Only when the
    // screen is the whole terminal: the rest of a larger one keeps its own colours.
    const std::optional<std::uint8_t> fill =
        caps_.erase_takes_background && mode_ != ColourMode::kMonochrome &&
                rows_ == kScreenRows && cols_ == kScreenCols
            ? CommonestBlank(screen)
            : std::nullopt;
    if (fill) SetStyle(StyleForAttribute(*fill, mode_), &out);
    out += caps_.clear;
    row_ = col_ = 0;
    wrap_row_ = -1;
    if (fill) {
      shown_.Clear(*fill);
      all = false;
    }
  }
  int rows = std::min(rows_, kScreenRows), cols = std::min(cols_, kScreenCols);
  for (int r = 0; r < rows; ++r) {
    // Writing the terminal's bottom-right cell would scroll it on some terminals.
    const int row_end = caps_.last_cell_scrolls && r == rows_ - 1 ? std::min(cols, cols_ - 1) : cols;
    const auto changed = [&](int c) { return all || !(screen.cells[r][c] == shown_.cells[r][c]); };
    for (int c = 0; c < row_end;) {
      if (!changed(c) && !WriteThrough(screen, r, c, row_end, changed)) {
        ++c;
        continue;
      }
      // The run of this same cell, up to the last changed one in it.
      const Cell& cell = screen.cells[r][c];
      int end = c + 1;
      for (int e = c + 1; e < row_end && screen.cells[r][e] == cell; ++e) {
        if (changed(e)) end = e + 1;
      }
      const bool alone = end == row_end || screen.cells[r][end].attr != cell.attr || !changed(end);
      c = DrawRun(r, c, end, cell, alone, &out);
    }
  }
  if (screen.cursor_visible) {
    MoveTo(std::clamp(screen.cursor_row, 0, rows - 1), std::clamp(screen.cursor_col, 0, cols - 1),
           false, &out);
  }
  wrap_row_ = -1;  // what others write between updates may move the cursor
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
