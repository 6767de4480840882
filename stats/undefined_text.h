// The words that stand in place of a number that cannot be computed or shown, one source
// for each, shared by the windows and the results log of the procedures.
#pragma once

namespace stats {

// In a table column that has no room for the reason, which a line below the table gives.
inline constexpr const char* kUndefinedWord = "undefined";
// The reason of a result beyond the range of its precision, as in "undefined (overflow)".
inline constexpr const char* kOverflowWord = "overflow";
// A result beyond the range of its precision, where the reason fits beside it.
inline constexpr const char* kUndefinedOverflow = "undefined (overflow)";

}  // namespace stats
