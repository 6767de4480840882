// A number in a screen field of fixed room: the screen's own format when its text fits,
// else a shorter form that does, so that a wide value never runs into its neighbour.
#pragma once

#include <string>

namespace ui {

// The text of value under format (a printf conversion of one double, such as "%14.3f")
// when it is at most room characters long. Otherwise "%*.*g" with the width pad and the
// largest precision from most_digits down that fits in room (1 when none does).
std::string FitNumber(const char* format, double value, int room, int pad = 0,
                      int most_digits = 6);

}  // namespace ui
