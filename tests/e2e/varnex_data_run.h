// The built varnex-data run without a terminal, for the tests that import with it.
#pragma once

#include <string>
#include <vector>

#include "tmux_session.h"

namespace e2e {

// Runs varnex-data with the arguments the way RunProgram runs any program.
inline ProcessResult VarnexData(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {VARNEX_DATA_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv);
}

}  // namespace e2e
