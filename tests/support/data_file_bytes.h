// Data files in memory, for tests and fuzz targets: the writer's bytes of a workspace and
// what the reader makes of bytes, without a file on disk.
#pragma once

#include <optional>
#include <string>

#include "workspace/workspace.h"

namespace testsupport {

// The bytes format_data_file writes for ws; empty when it reports a failure.
std::optional<std::string> DataFileBytes(const workspace::Workspace& ws);

// What parse_data_file says of bytes read into ws: nothing when they are a whole data
// file, else what is wrong.
std::optional<std::string> ParseDataFileBytes(const std::string& bytes, workspace::Workspace& ws);

}  // namespace testsupport
