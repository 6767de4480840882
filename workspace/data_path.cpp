#include "workspace/data_path.h"

#include <unistd.h>

namespace workspace {

std::string find_data_file(const std::string& bare_name) {
  if (access(bare_name.c_str(), F_OK) == 0) return bare_name;
  return std::string(VARNEX_DATA_DIR) + "/" + bare_name;
}

}  // namespace workspace
