// Replacing a file through a temporary file and a rename.
#include "workspace/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "workspace/same_file.h"

namespace workspace {
namespace {

int (*g_rename)(const char*, const char*) = std::rename;
bool g_rename_for_testing = false;

// The path a write really replaces (a link's target, else name), or why name cannot be
// replaced.
struct Target {
  std::string path;
  std::optional<std::string> refused;
};

// Why a file of this kind is not read or replaced.
std::string not_regular(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO (a named pipe)";
  return "it is not a regular file";
}

// Why a file of this kind is not written to: only regular files and character devices
// are.
std::optional<std::string> not_writable_kind(const struct stat& st) {
  if (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode)) return std::nullopt;
  return not_regular(st);
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// After a rename, the folder entry itself goes to disk too. A file system that cannot
// sync a folder (EINVAL) keeps the rename as it keeps any other.
void sync_folder(const std::string& path) {
  int fd = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives the new file the owner and group of the file it replaces; what went wrong, or
// nothing.
std::optional<std::string> keep_owner(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return write_error_text(errno);
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return std::nullopt;
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text,
                "it belongs to user %u, group %u, and a new file could not be given back to "
                "them (%s)",
                static_cast<unsigned>(old.st_uid), static_cast<unsigned>(old.st_gid),
                std::strerror(errno));
  return std::string(text);
}

Target find_target(const std::string& name) {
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

// The reason the target cannot be made at all, as an open of it for writing would fail.
std::optional<std::string> cannot_create(const std::string& name, const std::string& path) {
  if (names_no_file(name)) return "it names no file";
  return writable_reason(path);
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

// Without the flush to disk: the new file takes the target's name by an atomic exchange
// of the two names, and the old file, now under the temporary name, is removed. A plain
// rename over an existing file makes ext4 (auto_da_alloc) allocate and start writing the
// new file's blocks at once, which is the flush this leaves out (a millisecond a megabyte
// here). False when the exchange is not possible (no target yet, a file system without
// it): the caller renames as usual.
bool exchange_in_place(const std::string& temp, const std::string& target) {
  if (g_rename_for_testing) return false;
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
    return false;
  unlink(temp.c_str());
  return true;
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

bool names_no_file(const std::string& name) {
  std::string last = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  return last.empty() || last == "." || last == "..";
}

std::optional<std::string> writable_reason(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;  // a new file: its folder decides
  const uid_t me = geteuid();
  if ((me == 0 || me == st.st_uid) && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    char text[96];
    std::snprintf(text, sizeof text, "%s: read-only (%04o)",
                  std::strerror(EACCES), static_cast<unsigned>(st.st_mode & 07777));
    return std::string(text);
  }
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return std::nullopt;
}

std::FILE* open_output_file(const std::string& name, bool append, std::string* reason) {
  if (names_no_file(name)) {
    *reason = "it names no file";
    return nullptr;
  }
  struct stat st {};
  if (stat(name.c_str(), &st) == 0) {
    std::optional<std::string> refused = not_writable_kind(st);
    if (!refused && S_ISREG(st.st_mode)) refused = writable_reason(name);
    if (refused) {
      *reason = *refused;
      return nullptr;
    }
  }
  // O_NONBLOCK: a FIFO that appeared since the check fails (ENXIO) or is refused below
  // instead of waiting for a reader.
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                  (append ? O_APPEND : 0), 0666);
  if (fd < 0 || fstat(fd, &st) != 0) {
    *reason = std::strerror(errno);
  } else if (std::optional<std::string> refused = not_writable_kind(st)) {
    *reason = *refused;
  } else if (!append && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) {
    *reason = std::strerror(errno);
  } else {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (std::FILE* file = fdopen(fd, append ? "a" : "w")) return file;
    *reason = std::strerror(errno);
  }
  if (fd >= 0) close(fd);
  return nullptr;
}

std::string write_error_text(int err) { return err ? std::strerror(err) : "a write failed"; }

std::optional<ReplaceFailure> replace_file_contents(const std::string& name,
                                                    const FileFill& fill, Durability durability) {
  Target target = find_target(name);
  if (std::optional<std::string> reason = cannot_create(name, target.path)) {
    return ReplaceFailure{true, *reason};
  }
  if (target.refused) return ReplaceFailure{false, *target.refused};
  if (std::optional<std::string> held = clash_with_held(target.path)) {
    return ReplaceFailure{false, *held};
  }
  std::string temp = target.path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return ReplaceFailure{true, write_error_text(errno)};
  struct stat old {};
  std::optional<std::string> wrong;
  if (stat(target.path.c_str(), &old) == 0) wrong = keep_owner(fd, old);
  if (wrong) {
    close(fd);
  } else {
    set_permissions(fd, target.path);
    wrong = fill_and_close(fd, fill, durability);
  }
  if (!wrong && durability == Durability::kProcessOnly && exchange_in_place(temp, target.path)) {
    return std::nullopt;
  }
  if (!wrong && g_rename(temp.c_str(), target.path.c_str()) != 0) {
    wrong = write_error_text(errno);
  }
  if (!wrong) {
    if (durability == Durability::kToDisk) sync_folder(target.path);
    return std::nullopt;
  }
  unlink(temp.c_str());
  return ReplaceFailure{false, *wrong};
}

void set_rename_for_testing(int (*rename_call)(const char*, const char*)) {
  g_rename = rename_call ? rename_call : std::rename;
  g_rename_for_testing = rename_call != nullptr;
}

}  // namespace workspace
