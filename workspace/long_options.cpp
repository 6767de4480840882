#include "workspace/long_options.h"

#include <utility>

namespace workspace {
namespace {

constexpr const char* kResultsOption = "--results";

bool g_exact = false;

}  // namespace

LongOptions take_long_options(std::vector<std::string>& args) {
  LongOptions options;
  std::vector<std::string> rest;
  const std::string results_eq = std::string(kResultsOption) + "=";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--exact") {
      options.exact = true;
    } else if (arg == kResultsOption) {
      if (i + 1 < args.size()) {
        options.results_file = args[++i];
      } else {
        options.error = "--results needs a file name";
      }
    } else if (arg.rfind(results_eq, 0) == 0) {
      options.results_file = arg.substr(results_eq.size());
      if (options.results_file.empty()) options.error = "--results needs a file name";
    } else {
      rest.push_back(arg);
    }
  }
  args = std::move(rest);
  return options;
}

bool exact_figures_wanted() { return g_exact; }
void set_exact_figures_wanted(bool on) { g_exact = on; }

}  // namespace workspace
