/*
 * Resolves the program's own files, preferring the current directory over VARNEX_DATA_DIR, which
 * is fixed at compile time.
 */
#include "workspace/data_path.h"

#include <unistd.h>

namespace workspace {
namespace {

std::string installed_path(const std::string& bare_name) {
  return std::string(VARNEX_DATA_DIR) + "/" + bare_name;
}

}  // namespace

std::string find_data_file(const std::string& bare_name) {
  // Only existence is tested, so a local file hides the installed one even when it cannot be read.
  if (access(bare_name.c_str(), F_OK) == 0) return bare_name;
  return installed_path(bare_name);
}

bool data_file_exists(const std::string& bare_name) {
  // find_data_file returns the installed path unchecked, hence this second test.
  return access(find_data_file(bare_name).c_str(), F_OK) == 0;
}

std::string data_file_places(const std::string& bare_name) {
  return "./" + bare_name + " and " + installed_path(bare_name);
}

}  // namespace workspace
