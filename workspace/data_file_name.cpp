#include "workspace/data_file_name.h"

#include <cctype>

namespace workspace {

std::string data_file_name(const std::string& typed) {
  std::size_t slash = typed.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string base = typed.substr(start);
  std::size_t dot = base.find('.');
  if (dot != std::string::npos) base.erase(dot);
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return typed.substr(0, start) + base + ".VDS";
}

}  // namespace workspace
