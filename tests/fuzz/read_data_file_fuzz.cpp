// libFuzzer target for the data-file reader. Any bytes: no crash, no read or write out of
// bounds (ASan, UBSan); a file that is taken holds only sets within bounds and finite
// values; and what the writer makes of it reads back and writes out the same again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/data_file_bytes.h"
#include "workspace/data_file_format.h"

namespace {

using workspace::Workspace;

std::unique_ptr<Workspace> parse(const std::string& bytes, std::string& wrong) {
  auto ws = std::make_unique<Workspace>();
  std::optional<std::string> problem = testsupport::ParseDataFileBytes(bytes, *ws);
  if (problem) {
    if (problem->empty()) std::abort();  // a refusal always says why
    wrong = *problem;
    return nullptr;
  }
  return ws;
}

std::string format(const Workspace& ws) {
  std::optional<std::string> bytes = testsupport::DataFileBytes(ws);
  if (!bytes) std::abort();
  return *bytes;
}

void check_bounds(const Workspace& ws) {
  if (ws.set_count < 0 || ws.set_count > workspace::kMaxSets) std::abort();
  for (int i = 0; i < ws.set_count; ++i) {
    const workspace::DataSet& set = ws.sets[i];
    if (set.value_count < 0 || set.value_count > workspace::kMaxValues) std::abort();
    if (set.set_name[workspace::kNameLength] != '\0') std::abort();
    for (int k = 0; k < set.value_count; ++k) {
      if (!std::isfinite(set.set_values[k])) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string wrong;
  std::unique_ptr<Workspace> ws = parse(std::string(reinterpret_cast<const char*>(data), size), wrong);
  if (!ws) return 0;
  check_bounds(*ws);
  // The first write may tidy a name (a short line padded, a NUL cut); from then on the
  // written file is a fixed point of reading and writing.
  std::string first = format(*ws);
  std::unique_ptr<Workspace> again = parse(first, wrong);
  if (!again) std::abort();
  std::string second = format(*again);
  std::unique_ptr<Workspace> third = parse(second, wrong);
  if (!third || format(*third) != second) std::abort();
  return 0;
}
