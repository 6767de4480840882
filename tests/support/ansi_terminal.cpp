/*
 * Feed splits the bytes into escape sequences and characters, passing the former to Csi and the
 * latter to Print. Both work on one cursor, and Print stamps each cell with the pen that Sgr last
 * set. The wrap after column 80 is delayed until another character arrives, so a full row can be
 * drawn without moving the cursor down. Failures are reported through gtest, so Feed must run
 * inside a test.
 */
#include "tests/support/ansi_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace testsupport {
namespace {

constexpr int kRows = 25, kCols = 80;

// An empty field between semicolons counts as 0, so "5;;7" gives 5, 0, 7; an empty string gives no
// numbers.
std::vector<int> Numbers(const std::string& params) {
  std::vector<int> numbers;
  std::istringstream in(params);
  for (std::string part; std::getline(in, part, ';');) {
    numbers.push_back(part.empty() ? 0 : std::stoi(part));
  }
  return numbers;
}

// A count of 0 means the same as none, so both fall back to missing.
int First(const std::string& params, int missing) {
  const std::vector<int> n = Numbers(params);
  return n.empty() || n[0] == 0 ? missing : n[0];
}

}  // namespace

AnsiTerminal::AnsiTerminal(bool erase_takes_background)
    : erase_takes_background_(erase_takes_background),
      cells_(kRows, std::vector<AnsiCell>(kCols)) {}

AnsiCell AnsiTerminal::Blank() const {
  AnsiCell blank;
  if (erase_takes_background_) blank.bg = pen_.bg;
  return blank;
}

void AnsiTerminal::Feed(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char ch = static_cast<unsigned char>(bytes[i]);
    if (ch == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // The first byte that is neither a digit nor a semicolon ends the sequence: "12;5H" splits
      // into parameters "12;5" and final H.
      const std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
      ASSERT_NE(end, std::string::npos) << "a sequence cut short";
      Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (ch == 0x0E || ch == 0x0F) {
      ++i;  // the line set: these tests draw in UTF-8
    } else {
      ASSERT_GE(ch, 0x20) << "control character " << static_cast<int>(ch);
      // The lead byte gives the length of the UTF-8 character, so 0xE2 takes three bytes into one
      // cell.
      const std::size_t n = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC0 ? 2 : 1;
      Print(bytes.substr(i, n));
      i += n;
    }
  }
}

void AnsiTerminal::Print(const std::string& character) {
  if (wrap_pending_) {
    wrap_pending_ = false;
    col_ = 0;
    // There is no scrolling: on the bottom row the text wraps onto the same row.
    if (row_ + 1 < kRows) ++row_;
  }
  AnsiCell cell = pen_;
  cell.text = character;
  cells_[row_][col_] = cell;
  last_ = character;
  if (col_ + 1 < kCols) {
    ++col_;
  } else {
    wrap_pending_ = true;
  }
}

void AnsiTerminal::Csi(const std::string& params, char final) {
  if (final == 'm') return Sgr(params);
  if (final == 'b') {
    ASSERT_FALSE(last_.empty()) << "REP with nothing to repeat";
    const std::string repeated = last_;
    for (int i = First(params, 1); i > 0; --i) Print(repeated);
    return;
  }
  // Styles and repeats have returned by now, since they must keep a pending wrap; the sequences
  // below cancel it.
  wrap_pending_ = false;
  if (final == 'H') {
    const std::vector<int> n = Numbers(params);
    // Addresses count from 1 and cells from 0: "12;5" is row 11, column 4.
    row_ = (n.size() > 0 && n[0] > 0 ? n[0] : 1) - 1;
    col_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
  } else if (final == 'J') {
    for (auto& row : cells_) {
      for (AnsiCell& cell : row) cell = Blank();
    }
  } else if (final == 'C') {
    col_ = std::min(kCols - 1, col_ + First(params, 1));
  } else if (final == 'X') {
    for (int c = col_; c < std::min(kCols, col_ + First(params, 1)); ++c) cells_[row_][c] = Blank();
  } else {
    ADD_FAILURE() << "unknown sequence CSI " << params << final;
  }
}

void AnsiTerminal::Sgr(const std::string& params) {
  std::vector<int> codes = Numbers(params);
  if (codes.empty()) codes.push_back(0);
  for (int c : codes) {
    if (c == 0) pen_ = AnsiCell{};
    else if (c == 1) pen_.bold = true;
    else if (c == 4) pen_.underline = true;
    else if (c == 7) pen_.reverse = true;
    else if (c >= 30 && c <= 37) pen_.fg = c - 30;
    else if (c >= 90 && c <= 97) pen_.fg = c - 90 + 8;
    else if (c >= 40 && c <= 47) pen_.bg = c - 40;
    else ADD_FAILURE() << "unknown SGR code " << c;
  }
}

}  // namespace testsupport
