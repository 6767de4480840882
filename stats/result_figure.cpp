#include "stats/result_figure.h"

#include <cstdio>
#include <utility>

namespace stats {

Figure figure(std::string statistic, std::string label, double value) {
  Figure f;
  f.statistic = std::move(statistic);
  f.label = std::move(label);
  f.value = value;
  return f;
}

Figure undefined_figure(std::string statistic, std::string label, std::string why) {
  Figure f;
  f.statistic = std::move(statistic);
  f.label = std::move(label);
  f.why = std::move(why);
  return f;
}

Figure interval_figure(std::string statistic, std::string label, double low, double high) {
  Figure f = figure(std::move(statistic), std::move(label), low);
  f.interval = true;
  f.upper = high;
  return f;
}

Figure undefined_interval(std::string statistic, std::string label, std::string why) {
  Figure f = undefined_figure(std::move(statistic), std::move(label), std::move(why));
  f.interval = true;
  return f;
}

std::string df_text(const Figure& f, int digits) {
  if (!f.df) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, *f.df);
  std::string out = text;
  if (f.df2) out += " and " + std::to_string(*f.df2);
  return out;
}

}  // namespace stats
