// Faults for the file writers' tests: a disk that fills up (a file-size limit, so writes
// past it fail with "File too large") and a rename that fails.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>

#include "workspace/safe_file.h"

namespace testsupport {

// While it lives, no file can grow past bytes: writes beyond fail with EFBIG instead of
// raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_limit_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_limit_);
    signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
  void (*old_handler_)(int) = SIG_DFL;
};

// While it lives, putting a written file in place fails with "Input/output error".
class FailingRename {
 public:
  FailingRename() {
    workspace::set_rename_for_testing([](const char*, const char*) {
      errno = EIO;
      return -1;
    });
  }
  ~FailingRename() { workspace::set_rename_for_testing(nullptr); }
  FailingRename(const FailingRename&) = delete;
  FailingRename& operator=(const FailingRename&) = delete;
};

}  // namespace testsupport
