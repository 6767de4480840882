// One figure of a result, as the results file and the exact lines of the log take it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stats {

struct Figure {
  std::string statistic;        // its name in the results file: "Welch t"
  std::optional<double> value;  // empty: undefined, for the reason in why
  bool interval = false;        // value and upper are its bounds (two rows in the file)
  std::optional<double> upper;
  std::optional<double> df;     // degrees of freedom, where they belong
  std::optional<double> df2;    // the second (denominator) degrees of freedom of F
  std::optional<double> p;      // a computed p value, where one belongs
  std::optional<double> level;  // the tabulated level reached (0 for none)
  std::string label;            // the words in the log ("" outside the exact lines)
  std::string why;              // why value is empty, in words
  std::string sets;             // the sets of this figure when not those of the result
  std::string p_row;            // not empty: p goes to the results file as a row of its own
                                // too, under this name ("Levene p")
};
using Figures = std::vector<Figure>;

// A defined figure and an undefined one, the common cases.
Figure figure(std::string statistic, std::string label, double value);
Figure undefined_figure(std::string statistic, std::string label, std::string why);
Figure interval_figure(std::string statistic, std::string label, double low, double high);
Figure undefined_interval(std::string statistic, std::string label, std::string why);
// The defined figure (or interval) when why is empty, else the undefined one.
Figure figure_unless(const std::string& why, std::string statistic, std::string label,
                     double value);
Figure interval_unless(const std::string& why, std::string statistic, std::string label, double low,
                       double high);
// f with its degrees of freedom (and p, when given), where f is defined.
Figure with_df(Figure f, double df, std::optional<double> p = std::nullopt);
// F with both its degrees of freedom and its p, which also goes as a row named p_row.
Figure with_f_df(Figure f, double df1, double df2, double p, std::string p_row);
// f with its p, which also goes as a row named p_row (undefined with f).
Figure with_p(Figure f, double p, std::string p_row);

// out with more added at its end.
void append(Figures& out, const Figures& more);

// The degrees of freedom as text with digits significant digits: "18", "17.7765",
// "2 and 27", "2 and 17.7765"; "" when the figure has none.
std::string df_text(const Figure& f, int digits);

// The first line of every block of exact figures in the log.
constexpr const char* kExactHeading = "Exact figures, double precision (--exact):\n";

// The exact lines of the log: a heading, then one line a figure with its label, value
// (or interval), df and p, or the words why it is undefined; a blank line ends them.
std::string exact_lines(const Figures& figures);

}  // namespace stats
