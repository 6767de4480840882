// Same-file checks over every output the program names.
#include "workspace/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace workspace {
namespace {

// At most one entry per role, since hold_output releases a role before adding it. Entries stay in
// the order they were held, and clash_with_held reports the first match.
std::vector<NamedFile> g_held;

// The absolute name of a file that need not exist: its folder with links resolved as
// far as it exists, then its last part.
std::string full_name(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // Errors come back through ec rather than as exceptions, so a name that cannot be resolved falls
  // back to a less resolved form and still gets compared.
  if (ec) return path;
  std::filesystem::path folder = std::filesystem::weakly_canonical(absolute.parent_path(), ec);
  if (ec) return absolute.lexically_normal().string();
  return (folder / absolute.filename()).lexically_normal().string();
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  const bool a_exists = stat(a.c_str(), &sa) == 0;
  const bool b_exists = stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) {
    // Testing a alone is enough: if only b is a character device, the two are different files and
    // the comparison below returns false.
    if (S_ISCHR(sa.st_mode)) return false;  // /dev/null and the like lose nothing
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  // Names are compared only when both stat calls fail.
  if (a_exists != b_exists) return false;
  return full_name(a) == full_name(b);
}

std::optional<std::string> same_file_clash(const std::vector<NamedFile>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Starting at i + 1 tests each pair once and never a file against itself: three files give
    // 0-1, 0-2, 1-2.
    for (std::size_t k = i + 1; k < files.size(); ++k) {
      if (files[i].path.empty() || files[k].path.empty()) continue;
      if (same_file(files[i].path, files[k].path)) {
        return files[i].role + " " + files[i].path + " and " + files[k].role + " " +
               files[k].path + " are the same file";
      }
    }
  }
  return std::nullopt;
}

void hold_output(const std::string& role, const std::string& path) {
  // Must come before the push, or the role would keep its old path as well as the new one.
  release_output(role);
  g_held.push_back({role, path});
}

void release_output(const std::string& role) {
  std::erase_if(g_held, [&](const NamedFile& f) { return f.role == role; });
}

// The reference is to the live list, so a later hold, release or reset changes what the caller
// sees and can invalidate its iterators.
const std::vector<NamedFile>& held_outputs() { return g_held; }

std::optional<std::string> clash_with_held(const std::string& path) {
  for (const NamedFile& held : g_held) {
    if (same_file(held.path, path)) return "it is " + held.role + " " + held.path;
  }
  return std::nullopt;
}

void reset_held_outputs() { g_held.clear(); }

}  // namespace workspace
