/*
 * Turns typed names into data-file names by text alone, and searches one directory for entries
 * that differ from a name only in letter case.
 */
#include "workspace/data_file_name.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>

namespace workspace {
namespace {

// The cast to unsigned char matters because toupper is undefined for a negative char, which a byte
// above 127 can be.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string data_file_name(const std::string& typed) {
  std::size_t slash = typed.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string base = typed.substr(start);
  // The first dot cuts, not the last: a.b.dat becomes A.VDS. Only base is searched, so the dots of
  // ../ survive.
  std::size_t dot = base.find('.');
  if (dot != std::string::npos) base.erase(dot);
  return typed.substr(0, start) + upper(base) + ".VDS";
}

bool names_no_data_file(const std::string& typed) {
  std::size_t slash = typed.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // The size test comes first, so typed[start] is read only when a character is there.
  return start == typed.size() || typed[start] == '.';
}

std::vector<std::string> case_insensitive_matches(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // folder keeps its trailing slash, so its length is exactly where the last component starts.
  std::string wanted = upper(path.substr(folder.size()));
  std::vector<std::string> found;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = readdir(dir)) {
    if (upper(entry->d_name) == wanted) found.push_back(folder + entry->d_name);
  }
  closedir(dir);
  // readdir promises no order, so sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace workspace
