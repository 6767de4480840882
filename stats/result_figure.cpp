/*
 * Builds the figures of a result and writes them as text. A defined figure has a value and an
 * empty why; an undefined one has no value and says the reason in why. The builders turn
 * non-finite numbers into undefined figures with kOverflowWord, so later steps need only look at
 * why. The with_ functions add degrees of freedom and p to a figure already built, and exact_lines
 * prints the collection.
 */
#include "stats/result_figure.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "stats/undefined_text.h"

namespace stats {
namespace {

constexpr int kLogDigits = 7;  // as R prints by default
constexpr int kLabelWidth = 44;

std::string number(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", kLogDigits, x);
  return text;
}

}  // namespace

Figure figure(std::string statistic, std::string label, double value) {
  if (!std::isfinite(value)) {
    return undefined_figure(std::move(statistic), std::move(label), kOverflowWord);
  }
  Figure f;
  f.statistic = std::move(statistic);
  f.label = std::move(label);
  f.value = value;
  return f;
}

// why must not be empty: exact_lines takes an empty why as the sign of a defined figure and would
// read the missing value.
Figure undefined_figure(std::string statistic, std::string label, std::string why) {
  Figure f;
  f.statistic = std::move(statistic);
  f.label = std::move(label);
  f.why = std::move(why);
  return f;
}

Figure interval_figure(std::string statistic, std::string label, double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high)) {
    return undefined_interval(std::move(statistic), std::move(label), kOverflowWord);
  }
  // Both bounds are known to be finite by now, so figure cannot return an undefined one here.
  Figure f = figure(std::move(statistic), std::move(label), low);
  f.interval = true;
  f.upper = high;
  return f;
}

Figure undefined_interval(std::string statistic, std::string label, std::string why) {
  Figure f = undefined_figure(std::move(statistic), std::move(label), std::move(why));
  // Kept on an undefined interval too, so it can still be told from a single value.
  f.interval = true;
  return f;
}

// An empty why does not guarantee a defined figure, since figure still checks that value is
// finite.
Figure figure_unless(const std::string& why, std::string statistic, std::string label,
                     double value) {
  if (!why.empty()) return undefined_figure(std::move(statistic), std::move(label), why);
  return figure(std::move(statistic), std::move(label), value);
}

Figure interval_unless(const std::string& why, std::string statistic, std::string label, double low,
                       double high) {
  if (!why.empty()) return undefined_interval(std::move(statistic), std::move(label), why);
  return interval_figure(std::move(statistic), std::move(label), low, high);
}

Figure with_df(Figure f, double df, std::optional<double> p) {
  // A non-finite df or p undefines the whole figure, value included. A figure that was already
  // undefined keeps its own reason and takes neither.
  if (f.why.empty() && (!std::isfinite(df) || (p && !std::isfinite(*p)))) {
    Figure undefined = undefined_figure(f.statistic, f.label, kOverflowWord);
    undefined.interval = f.interval;
    return undefined;
  }
  if (f.why.empty()) {
    f.df = df;
    f.p = p;
  }
  return f;
}

Figure with_f_df(Figure f, double df1, double df2, double p, std::string p_row) {
  if (!std::isfinite(df2)) df1 = NAN;  // with_df then calls the figure undefined
  f = with_df(std::move(f), df1, p);
  if (f.why.empty()) f.df2 = df2;
  // Set whether or not the figure is defined, so the row for p keeps its name.
  f.p_row = std::move(p_row);
  return f;
}

Figure with_p(Figure f, double p, std::string p_row) {
  if (f.why.empty() && !std::isfinite(p)) {
    f = undefined_figure(f.statistic, f.label, kOverflowWord);
  } else if (f.why.empty()) {
    f.p = p;
  }
  f.p_row = std::move(p_row);
  return f;
}

// more must not be out itself, because a vector's insert may not take iterators into the same
// vector.
void append(Figures& out, const Figures& more) { out.insert(out.end(), more.begin(), more.end()); }

std::string df_text(const Figure& f, int digits) {
  if (!f.df) return "";
  char text[64];
  // The g format drops trailing zeros, so a whole df of 18 reads "18" and not "18.0000".
  std::snprintf(text, sizeof text, "%.*g", digits, *f.df);
  std::string out = text;
  if (f.df2) {
    std::snprintf(text, sizeof text, "%.*g", digits, *f.df2);
    out += std::string(" and ") + text;
  }
  return out;
}

std::string exact_lines(const Figures& figures) {
  std::string text = kExactHeading;
  for (const Figure& f : figures) {
    char label[160];
    // Pads labels to a common width so the equals signs line up; a longer label pushes its own to
    // the right, and text beyond 159 characters is cut.
    std::snprintf(label, sizeof label, "  %-*s = ", kLabelWidth, f.label.c_str());
    text += label;
    if (!f.why.empty()) {
      text += "undefined (" + f.why + ")\n";
      // Skips the rest of the line, since an undefined figure has no value to dereference.
      continue;
    }
    text += number(*f.value);
    if (f.upper) text += " to " + number(*f.upper);
    if (f.df) text += "   df = " + df_text(f, kLogDigits);
    if (f.p) text += "   p = " + number(*f.p);
    text += "\n";
  }
  return text + "\n";
}

}  // namespace stats
