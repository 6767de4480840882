// Running a command that writes to a stream, for tests of varnex-data's commands.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

struct Captured {
  int code = -1;     // what the command returned
  std::string text;  // what it wrote to the stream
};

// Runs command with a memory stream and returns its result and the stream's bytes.
Captured Capture(const std::function<int(std::FILE*)>& command);

}  // namespace testsupport
