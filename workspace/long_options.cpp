#include "workspace/long_options.h"

#include <utility>

namespace workspace {
namespace {

constexpr const char* kResultsOption = "--results";
constexpr const char* kReportOption = "--report";

bool g_exact = false;

// Takes the option's file when args[*i] is "OPTION" (the next argument) or "OPTION=FILE";
// false when args[*i] is neither.
bool take_file_option(const char* option, const std::vector<std::string>& args, std::size_t* i,
                      std::string* file, std::string* error) {
  const std::string& arg = args[*i];
  const std::string with_eq = std::string(option) + "=";
  if (arg == option) {
    if (*i + 1 < args.size()) {
      *file = args[++*i];
      return true;
    }
  } else if (arg.rfind(with_eq, 0) == 0) {
    *file = arg.substr(with_eq.size());
    if (!file->empty()) return true;
  } else {
    return false;
  }
  *error = std::string(option) + " needs a file name";
  return true;
}

}  // namespace

LongOptions take_long_options(std::vector<std::string>& args) {
  LongOptions o;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--exact") {
      o.exact = true;
    } else if (!take_file_option(kResultsOption, args, &i, &o.results_file, &o.error) &&
               !take_file_option(kReportOption, args, &i, &o.report_file, &o.error)) {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return o;
}

bool exact_figures_wanted() { return g_exact; }
void set_exact_figures_wanted(bool on) { g_exact = on; }

}  // namespace workspace
