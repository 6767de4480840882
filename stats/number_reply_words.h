// The words for a typed number the program cannot take, told with the bell before the
// question is asked again (prediction replies, frequency limits).
#pragma once

namespace stats {

constexpr const char* kOutOfRangeWords = " That number is out of range.";
constexpr const char* kNotANumberWords = " That is not a number.";

}  // namespace stats
