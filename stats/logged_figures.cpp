#include "stats/logged_figures.h"

#include <cstdio>
#include <cstdlib>
#include <string>


namespace stats {
namespace {

Figure plain(const char* statistic, double value) { return figure(statistic, "", value); }

// A single-precision figure to the 7 significant digits a float holds, so the results
// file does not show the noise of its widening (0.05, not 0.0500000007).
double widened(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(x));
  return std::strtod(text, nullptr);
}
Figure single(const char* statistic, float value) { return plain(statistic, widened(value)); }

Figure missing(const char* statistic, const char* why) {
  return undefined_figure(statistic, "", why);
}

Figure for_set(char letter, Figure f) {
  f.sets = std::string(1, letter);
  return f;
}

}  // namespace

Figures logged_regression_figures(const RegressionFit& fit) {
  Figures f;
  f.push_back(plain("N pairs", fit.n));
  const char* r_why = undefined_reason_text(fit.r_undefined);
  if (fit.r_defined()) {
    f.push_back(plain("r", fit.r));
    f.push_back(plain("r^2", fit.r * fit.r));
    Figure t = single("t of r", fit.t);
    t.df = fit.df;
    if (fit.p_available) t.level = widened(fit.p);
    f.push_back(t);
  } else {
    f.push_back(missing("r", r_why));
    f.push_back(missing("r^2", r_why));
    Figure t = missing("t of r", r_why);
    t.df = fit.df;
    f.push_back(t);
  }
  const char* line_why = undefined_reason_text(fit.line_undefined);
  const char* sd_why = fit.line_defined() ? undefined_reason_text(fit.sd_undefined) : line_why;
  f.push_back(fit.line_defined() ? plain("a", fit.a) : missing("a", line_why));
  f.push_back(fit.line_defined() && fit.sd_defined() ? plain("SDa", fit.sda)
                                                     : missing("SDa", sd_why));
  f.push_back(fit.line_defined() ? plain("b", fit.b) : missing("b", line_why));
  f.push_back(fit.line_defined() && fit.sd_defined() ? plain("SDb", fit.sdb)
                                                     : missing("SDb", sd_why));
  return f;
}

Figure prediction_figure(char given, char predicted, float given_value,
                         const std::optional<float>& value) {
  char statistic[80];
  std::snprintf(statistic, sizeof statistic, "predicted %c at %c = %.7g", predicted, given,
                static_cast<double>(given_value));
  return value ? single(statistic, *value) : missing(statistic, "the line is flat");
}

Figures logged_u_test_figures(char letter1, char letter2, const URanking& k, bool normal,
                              const ULevel& level, float z, const std::optional<float>& area,
                              bool significant) {
  Figures f;
  const auto set_rows = [&](char letter, int n, float rank_sum, float median) {
    f.push_back(for_set(letter, plain("N", n)));
    f.push_back(for_set(letter, single("mean rank", rank_sum / static_cast<float>(n))));
    f.push_back(for_set(letter, single("median", median)));
  };
  set_rows(letter1, k.n1, k.r1, k.median1);
  set_rows(letter2, k.n2, k.r2, k.median2);
  f.push_back(single("U", k.u));
  f.push_back(single("U'", k.u_prime));
  if (!normal) {
    Figure critical = level.available ? single("critical value", level.critical)
                                      : missing("critical value", "the table could not be read");
    if (level.available) critical.level = widened(level.level);
    f.push_back(critical);
    return f;
  }
  Figure zf = single("z", z);
  zf.level = significant ? 0.05 : 0.0;
  f.push_back(zf);
  const char* unread = "the table could not be read";
  f.push_back(area ? single("area from mean to z", *area) : missing("area from mean to z", unread));
  f.push_back(area ? single("area beyond z", 0.5f - *area) : missing("area beyond z", unread));
  return f;
}

}  // namespace stats
