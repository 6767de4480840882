// One result as the report page (--report) takes it: plain values that each procedure's
// reporting step fills, and the page layer draws. Nothing here formats or draws.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace workspace {

// A data set as the result used it: its letter, name and the values taken.
struct ReportSet {
  char letter = 'A';
  std::string name;
  std::vector<double> values;
  // The mean with its 95 % interval, drawn over the set's box; empty where undefined.
  std::optional<double> mean, ci_low, ci_high;
};

// One figure of the result's table: as the results log gives it, or computed exactly.
struct ReportFigure {
  std::string statistic;        // its name: "Welch t"
  std::string label;            // longer words, where there are any ("" otherwise)
  std::optional<double> value;  // empty: undefined, for the reason in why
  std::optional<double> upper;  // the upper bound of an interval (value is the lower)
  bool interval = false;
  std::optional<double> df;
  std::optional<double> df2;    // an F's second df (Welch's is fractional)
  std::optional<double> p;      // a computed p value
  std::optional<double> level;  // the tabulated level reached (0 for none)
  std::string why;
  std::string sets;             // the sets of this figure when not the result's
};

// One part of the result's sentence in APA style.
struct ApaTerm {
  enum class Kind { kStatistic, kP, kInterval };
  Kind kind = Kind::kStatistic;
  std::string symbol;      // "t", "F", "d", "η²", "R²" (kStatistic); the statistic of an interval
  std::vector<double> df;  // shown in parentheses after the symbol
  double value = 0.0;      // the statistic, p, or the interval's lower bound
  double upper = 0.0;      // the interval's upper bound
  bool bounded = false;    // cannot exceed 1 in magnitude: no leading zero
  int decimals = 2;        // decimals of the value (p always takes three)
  int level = 95;          // an interval's level in percent
  std::string why;         // not empty: undefined, for this reason in words
};

// The fitted line of a regression and what its chart needs.
struct ReportFit {
  std::string why;             // not empty: no line, for this reason
  double a = 0.0, b = 0.0;     // y = a + b x
  std::string weighting;       // "none", "instrumental", "statistical"
  // The 95 % confidence band of the mean response:
  // a + b x -/+ t * sqrt(scale * (1 / sum_w + (x - x_mean)^2 / sxx)).
  std::string band_why;        // not empty: no band, for this reason
  double t = 0.0, scale = 0.0, sum_w = 0.0, x_mean = 0.0, sxx = 0.0;
};

// One predicted value of a prediction run, as a pair of the line's X and Y.
struct ReportPrediction {
  double x = 0.0, y = 0.0;
  bool x_predicted = false;  // X was predicted from a given Y (else Y from X)
  bool defined = true;       // false: nothing was predicted (a flat line)
};

// A frequency distribution's bins, exactly as the session counted them.
struct ReportBins {
  std::vector<double> limits;  // bins + 1 limits
  std::vector<int> counts;     // one per bin
  int below = 0, above = 0;    // values below the first limit and above the last
};

enum class ReportChart { kNone, kBoxes, kScatter, kHistogram };

struct ReportRecord {
  std::string procedure;   // the heading's words: "t-test", "Linear regression"
  std::vector<ReportSet> sets;  // in the order chosen
  std::vector<ReportFigure> figures;        // as the results log gives them
  std::vector<ReportFigure> exact_figures;  // computed for the report, in double precision
  std::vector<ApaTerm> sentence;            // empty: the result has no sentence
  ReportChart chart = ReportChart::kNone;
  std::optional<double> grand_mean;         // marked on the boxes of an analysis of variance
  ReportFit fit;                            // kScatter
  std::vector<ReportPrediction> predictions;  // kScatter: the session's predicted values
  ReportBins bins;                          // kHistogram
  std::vector<std::string> notes;           // the result's own remarks, in words
};

}  // namespace workspace
