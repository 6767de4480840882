/*
 * Separates the long options from the rest of the command line. Each argument is offered to the
 * file options in turn, and whatever none of them takes is kept in order for the caller. Misuse is
 * returned as text in the result, not printed.
 */
#include "workspace/long_options.h"

#include <utility>

namespace workspace {
namespace {

constexpr const char* kResultsOption = "--results";

// take_long_options does not set this; it only reports exact in its result, and the setter must be
// called to make it take effect.
bool g_exact = false;

// Takes "OPTION FILE" or "OPTION=FILE" at args[i] into file; true when arg is OPTION.
bool take_file_option(const std::vector<std::string>& args, std::size_t& i, const char* option,
                      std::string& file, std::string& error) {
  const std::string& arg = args[i];
  // Matching up to the equals sign keeps a longer word such as --resultsx from passing as
  // --results.
  const std::string with_eq = std::string(option) + "=";
  if (arg == option) {
    if (i + 1 < args.size()) {
      // Advancing the caller's index makes its loop skip the file name, which would otherwise be
      // treated as an argument of its own.
      file = args[++i];
      return true;
    }
  } else if (arg.rfind(with_eq, 0) == 0) {
    file = arg.substr(with_eq.size());
    if (!file.empty()) return true;
  } else {
    return false;
  }
  error = std::string(option) + " needs a file name";
  // True even on misuse: the option was recognised, so it must not fall through to the leftover
  // arguments.
  return true;
}

}  // namespace

LongOptions take_long_options(std::vector<std::string>& args) {
  LongOptions options;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--exact") {
      // The && chain stops at the first option that takes the argument, so only an argument
      // refused by all four is kept.
      options.exact = true;
    } else if (!take_file_option(args, i, kResultsOption, options.results_file, options.error) &&
               !take_file_option(args, i, "--record", options.record_file, options.error) &&
               !take_file_option(args, i, "--batch", options.batch_file, options.error) &&
               !take_file_option(args, i, "--report", options.report_file, options.error)) {
      rest.push_back(args[i]);
    }
  }
  // An error found earlier is kept rather than overwritten by this one.
  if (!options.record_file.empty() && !options.batch_file.empty() && options.error.empty()) {
    options.error = "--record and --batch cannot be used together";
  }
  args = std::move(rest);
  return options;
}

bool exact_figures_wanted() { return g_exact; }
void set_exact_figures_wanted(bool on) { g_exact = on; }

}  // namespace workspace
