// Numbers as the page shows them: fixed decimals, the true minus sign.
#pragma once

#include <string>

namespace report {

// The minus sign of the page (U+2212), in UTF-8.
constexpr const char* kMinus = "\xE2\x88\x92";

// v with the given decimals ("%.*f"), the minus sign U+2212 for a negative value; a value
// that rounds to zero has no sign ("0.00", never "−0.00").
std::string fixed_number(double v, int decimals);

// v with up to the given significant digits ("%.*g"), the minus sign U+2212; "" when v is
// not finite (the caller says why in words).
std::string general_number(double v, int digits);

}  // namespace report
