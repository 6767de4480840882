// Data files for the program: checked reading into the workspace and safe writing.
#include "workspace/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/kit.h"
#include "workspace/data_file_format.h"
#include "workspace/results_log.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace workspace {
namespace {

std::string reason(int err) { return err ? std::strerror(err) : "a write failed"; }

// The file a write really replaces: the target of a symbolic link, else name itself.
std::string replaced_path(const std::string& name) {
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char resolved[PATH_MAX];
  return realpath(name.c_str(), resolved) ? std::string(resolved) : name;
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
std::optional<std::string> fill_and_close(
    int fd, const std::function<std::optional<std::string>(std::FILE*)>& fill) {
  std::FILE* out = fdopen(fd, "w");
  if (!out) {
    std::string wrong = reason(errno);
    close(fd);
    return wrong;
  }
  std::optional<std::string> wrong = fill(out);
  if (!wrong && (std::fflush(out) != 0 || std::ferror(out))) wrong = reason(errno);
  if (!wrong && fsync(fileno(out)) != 0) wrong = reason(errno);
  if (std::fclose(out) != 0 && !wrong) wrong = reason(errno);
  return wrong;
}

void log_written_sets() {
  const Workspace& ws = TheWorkspace();
  for (int i = 0; i < ws.set_count; ++i) {
    const DataSet& set = ws.sets[i];
    log_printf("\nSet %c     %s\n", set_letter(i), set.set_name);
    log_printf("N = %d\n", set.value_count);
    for (int k = 0; k < set.value_count; ++k) log_printf("%f\n", set.set_values[k]);
  }
}

}  // namespace

bool read_data_file(std::FILE* in, bool clear_first, const std::string& name) {
  auto fresh = std::make_unique<Workspace>(TheWorkspace());
  if (clear_first) clear_values(*fresh);
  if (std::optional<std::string> wrong = parse_data_file(in, *fresh)) {
    ui::PrintFormatted("\n%c Cannot read file %s:\n\r %s.\n\r The data sets are unchanged.\n\r", 7,
                       name.c_str(), wrong->c_str());
    wait_for_key();
    return false;
  }
  TheWorkspace() = *fresh;
  for (int i = 0; i < TheWorkspace().set_count; ++i) log_data_set(i);
  return true;
}

std::optional<ReplaceFault> replace_file_quietly(
    const std::string& name, const std::function<std::optional<std::string>(std::FILE*)>& fill) {
  std::string target = replaced_path(name);
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return ReplaceFault{false, reason(errno)};
  set_permissions(fd, target);
  std::optional<std::string> wrong = fill_and_close(fd, fill);
  if (!wrong && std::rename(temp.c_str(), target.c_str()) != 0) wrong = reason(errno);
  if (wrong) {
    unlink(temp.c_str());
    return ReplaceFault{true, *wrong};
  }
  return std::nullopt;
}

bool replace_file(const std::string& name,
                  const std::function<std::optional<std::string>(std::FILE*)>& fill) {
  std::optional<ReplaceFault> fault = replace_file_quietly(name, fill);
  if (!fault) return true;
  if (!fault->created) {
    ui::PrintFormatted("\n%c Cannot open file %s!\n\r", 7, name.c_str());
  } else {
    ui::PrintFormatted("\n%c Cannot write file %s: %s.\n\r Any earlier file of that name is unchanged.\n\r",
                       7, name.c_str(), fault->reason.c_str());
  }
  wait_for_key();
  return false;
}

bool write_data_file(const std::string& name) {
  bool written = replace_file(name, [](std::FILE* out) -> std::optional<std::string> {
    errno = 0;
    if (format_data_file(out, TheWorkspace())) return std::nullopt;
    return reason(errno);
  });
  if (written) log_written_sets();
  return written;
}

}  // namespace workspace
