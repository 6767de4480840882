// Replacing a file through a temporary file and a rename.
#include "workspace/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace workspace {
namespace {

int (*g_rename)(const char*, const char*) = std::rename;

// The path a write really replaces (a link's target, else name), or why name cannot be
// replaced.
struct Target {
  std::string path;
  std::optional<std::string> refused;
};

// Why a file of this kind is not read or replaced.
std::string not_regular(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
}

Target find_target(const std::string& name) {
  if (name.empty()) return {name, std::nullopt};  // cannot be created; said as such
  std::string path = name;
  struct stat st {};
  if (lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(name.c_str(), resolved)) {
      return {name, "it is a broken symbolic link"};
    }
    path = resolved;
  }
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {path, std::nullopt};
  return {path, not_regular(st)};
}

// mkstemp makes its file 0600; give the new file what the old one had, or what a new
// file would get.
void set_permissions(int fd, const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
}

// Fills the open temporary file and closes it; what went wrong, or nothing.
std::optional<std::string> fill_and_close(int fd, const FileFill& fill, Durability durability) {
  std::FILE* out = fdopen(fd, "w");
  if (!out) {
    std::string wrong = write_error_text(errno);
    close(fd);
    return wrong;
  }
  std::optional<std::string> wrong = fill(out);
  errno = 0;
  if (!wrong && (std::fflush(out) != 0 || std::ferror(out))) wrong = write_error_text(errno);
  if (!wrong && durability == Durability::kToDisk && fsync(fileno(out)) != 0)
    wrong = write_error_text(errno);
  if (std::fclose(out) != 0 && !wrong) wrong = write_error_text(errno);
  return wrong;
}

}  // namespace

std::FILE* open_regular_file(const std::string& name, std::string* reason) {
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    *reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *reason = not_regular(st);
  } else {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (std::FILE* file = fdopen(fd, "r")) return file;
    *reason = std::strerror(errno);
  }
  if (fd >= 0) close(fd);
  return nullptr;
}

std::string write_error_text(int err) { return err ? std::strerror(err) : "a write failed"; }

std::optional<ReplaceFailure> replace_file_contents(const std::string& name,
                                                    const FileFill& fill, Durability durability) {
  Target target = find_target(name);
  if (target.refused) return ReplaceFailure{false, *target.refused};
  std::string temp = target.path + ".XXXXXX";
  int fd = name.empty() ? -1 : mkstemp(temp.data());
  if (fd < 0) return ReplaceFailure{true, write_error_text(name.empty() ? ENOENT : errno)};
  set_permissions(fd, target.path);
  std::optional<std::string> wrong = fill_and_close(fd, fill, durability);
  if (!wrong && g_rename(temp.c_str(), target.path.c_str()) != 0) {
    wrong = write_error_text(errno);
  }
  if (!wrong) return std::nullopt;
  unlink(temp.c_str());
  return ReplaceFailure{false, *wrong};
}

void set_rename_for_testing(int (*rename_call)(const char*, const char*)) {
  g_rename = rename_call ? rename_call : std::rename;
}

}  // namespace workspace
