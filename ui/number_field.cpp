/*
 * Formats a number, then drops significant digits until it fits.
 */
#include "ui/number_field.h"

#include <cstdio>

namespace ui {

std::string FitNumber(const char* format, double value, int room, int pad, int most_digits) {
  char text[512];
  int length = std::snprintf(text, sizeof text, format, value);
  if (length >= 0 && length <= room) return text;
  for (int precision = most_digits; precision >= 1; --precision) {
    // With room 6 and pad 0, 1234567 shrinks from 1.23457e+06 to 1e+06 at precision 1.
    length = std::snprintf(text, sizeof text, "%*.*g", pad, precision, value);
    if (length <= room || precision == 1) break;
  }
  return text;
}

}  // namespace ui
