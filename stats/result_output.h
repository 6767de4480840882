// One description of a result for both of its copies: the block in the results log and
// the block in the window. A procedure writes its block once, as a function of a
// ResultOutput, and runs that function for the log and then for the screen. Where the
// copies differ (the screen's lines carry an extra leading blank, a few line ends and
// first lines differ) a line gives both of its forms side by side, with one list of
// arguments.
#pragma once

#include <cstdarg>

namespace stats {

enum class ResultCopy { kLog, kScreen };

class ResultOutput {
 public:
  constexpr explicit ResultOutput(ResultCopy copy) : copy_(copy) {}
  bool on_screen() const { return copy_ == ResultCopy::kScreen; }

  // log_format into the results log, or screen_format into the active window; both take
  // the same arguments.
  void print(const char* log_format, const char* screen_format, ...) const
      __attribute__((format(printf, 2, 4), format(printf, 3, 4)));
  // The same text in both copies.
  void same(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  // The text with the screen's extra leading blank: as it is in the log, after one blank
  // in the window.
  void indented(const char* format, ...) const __attribute__((format(printf, 2, 3)));

 private:
  void write(const char* log_format, const char* screen_format, va_list args) const
      __attribute__((format(printf, 2, 0), format(printf, 3, 0)));

  ResultCopy copy_;
};

inline constexpr ResultOutput kToLog{ResultCopy::kLog};
inline constexpr ResultOutput kToScreen{ResultCopy::kScreen};

}  // namespace stats
