/*
 * Runs the data file writer and reader on memory streams, so that tests need no file on disk.
 */
#include "tests/support/data_file_bytes.h"

#include <cstdio>
#include <cstdlib>

#include "workspace/data_file_format.h"

namespace testsupport {

std::optional<std::string> DataFileBytes(const workspace::Workspace& ws) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (!out) return std::nullopt;
  const bool written = workspace::format_data_file(out, ws);
  // Closed before the copy, because only then are buffer and size final; the buffer is freed even
  // when writing failed.
  std::fclose(out);
  std::string bytes(buffer, size);
  std::free(buffer);
  if (!written) return std::nullopt;
  return bytes;
}

// The cast is for fmemopen's signature; mode "r" never writes to the bytes.
std::optional<std::string> ParseDataFileBytes(const std::string& bytes, workspace::Workspace& ws) {
  // fmemopen refuses a buffer of size 0.
  std::FILE* in = bytes.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
  if (!in) return "the bytes could not be opened as a stream";
  std::optional<std::string> wrong = workspace::parse_data_file(in, ws);
  std::fclose(in);
  return wrong;
}

}  // namespace testsupport
