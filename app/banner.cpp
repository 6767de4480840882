#include "app/banner.h"

namespace app {
namespace {

constexpr int kLetterRows = 7;

// Each letter on a 9-column grid; '#' marks a filled cell.
constexpr const char* kLetters[6][kLetterRows] = {
    {"##     ##", "##     ##", " ##   ## ", " ##   ## ", "  ## ##  ", "  ## ##  ", "   ###   "},
    {"   ###   ", "  ## ##  ", " ##   ## ", "##     ##", "#########", "##     ##", "##     ##"},
    {"######## ", "##     ##", "##     ##", "######## ", "##   ##  ", "##    ## ", "##     ##"},
    {"##     ##", "###    ##", "####   ##", "## ##  ##", "##  ## ##", "##   ####", "##    ###"},
    {"#########", "##       ", "##       ", "#######  ", "##       ", "##       ", "#########"},
    {"##     ##", " ##   ## ", "  ## ##  ", "   ###   ", "  ## ##  ", " ##   ## ", "##     ##"},
};

// Full block for rows 1-2, dark shade for 3-4, medium for 5-6, light for 7.
constexpr char kShades[kLetterRows] = {'\xDB', '\xDB', '\xB2', '\xB2', '\xB1', '\xB1', '\xB0'};

}  // namespace

std::vector<std::string> banner_title_rows() {
  std::vector<std::string> rows;
  for (int r = 0; r < kLetterRows; ++r) {
    std::string row = "   ";
    for (int letter = 0; letter < 6; ++letter) {
      if (letter) row += "  ";
      for (const char* p = kLetters[letter][r]; *p; ++p) row += *p == '#' ? kShades[r] : ' ';
    }
    // The top row is 72 characters wide, five blanks more than the others.
    if (r == 0) row += "     ";
    rows.push_back(row);
  }
  return rows;
}

}  // namespace app
