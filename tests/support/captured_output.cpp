/*
 * Lends a command an in-memory stream and returns its result and text.
 */
#include "tests/support/captured_output.h"

#include <cstdlib>

namespace testsupport {

Captured Capture(const std::function<int(std::FILE*)>& command) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  Captured result;
  result.code = command(stream);
  // Closing brings buffer and size up to date.
  std::fclose(stream);
  result.text.assign(buffer, size);
  std::free(buffer);
  return result;
}

}  // namespace testsupport
