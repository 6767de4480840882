// Data files for the program: checked reading into the workspace and safe writing.
#include "workspace/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "ui/kit.h"
#include "workspace/data_file_format.h"
#include "workspace/plus_zero.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_csv.h"
#include "workspace/results_log.h"
#include "workspace/shared_ops.h"
#include "workspace/workspace.h"

namespace workspace {
namespace {

// Lists from the shared workspace rather than from the file, so it belongs directly after a
// successful write, while the two still agree.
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

std::optional<std::string> existing_data_file(const std::string& name) {
  // An exact match ends the search at once, so SAMPLE.VDS is taken without complaint even when
  // sample.vds lies beside it.
  if (access(name.c_str(), F_OK) == 0) return name;
  std::vector<std::string> matches = case_insensitive_matches(name);
  if (matches.size() == 1) return matches.front();
  if (matches.size() > 1) {
    refuse("\n%c Cannot open file %s:\n\r %d files match it in upper or lower case.\n\r",
           ui::kBell, name.c_str(), static_cast<int>(matches.size()));
    return std::nullopt;
  }
  return name;  // opening it says that it does not exist
}

FilePtr open_data_file(const std::string& name) {
  std::string reason;
  FilePtr file(open_regular_file(name, &reason));
  if (file) return file;
  struct stat st {};
  // The stat only selects the message. A name that cannot be examined, or that is a regular file,
  // gets the usual cannot-open report; an existing folder, FIFO or device gets the refusal that
  // carries the reason.
  if (stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    report_cannot_open(name.c_str(), reason);
    return nullptr;
  }
  refuse("\n%c Cannot open file %s:\n\r %s.\n\r", ui::kBell, name.c_str(), reason.c_str());
  return nullptr;
}

bool read_data_file(std::FILE* in, bool clear_first, const std::string& name) {
  // Parsing works on a heap copy of the current workspace, so the early return below needs no
  // undoing. Starting from a copy also carries over whatever clear_values and the parser leave
  // alone, such as the set names.
  auto fresh = std::make_unique<Workspace>(TheWorkspace());
  if (clear_first) clear_values(*fresh);
  if (std::optional<std::string> wrong = parse_data_file(in, *fresh)) {
    refuse("\n%c Cannot read file %s:\n\r %s.\n\r The data sets are unchanged.\n\r", ui::kBell,
           name.c_str(), wrong->c_str());
    return false;
  }
  // The file keeps what it holds; the program shows a -0 it holds as 0.
  for (DataSet& set : fresh->sets) {
    // Covers every stored value of every set, not just the first value_count of each.
    for (double& v : set.set_values) v = plus_zero(v);
  }
  // The commit point: everything that can refuse the file lies above, so the workspace, the
  // results data file and the log change together or not at all.
  TheWorkspace() = *fresh;
  set_results_data_file(name);
  for (int i = 0; i < TheWorkspace().set_count; ++i) log_data_set(i);
  return true;
}

bool replace_file(const std::string& name, const FileFill& fill) {
  std::optional<ReplaceFailure> failure = replace_file_contents(name, fill);
  if (!failure) return true;
  // With cannot_create the target could not be opened for writing at all, so the usual cannot-open
  // message fits; other failures go on to the message which adds that the earlier file is intact.
  if (failure->cannot_create) {
    report_cannot_open(name.c_str(), failure->reason);
    return false;
  }
  refuse("\n%c Cannot write file %s: %s.\n\r Any earlier file of that name is unchanged.\n\r",
         ui::kBell, name.c_str(), failure->reason.c_str());
  return false;
}

bool write_data_file(const std::string& name) {
  bool written = replace_file(name, [](std::FILE* out) -> std::optional<std::string> {
    // Cleared first so that a failure which sets no errno is not explained by a value left from an
    // earlier call.
    errno = 0;
    if (format_data_file(out, TheWorkspace())) return std::nullopt;
    return write_error_text(errno);
  });
  // The listing waits until the file is in place, so the log never shows sets that a failed write
  // did not save.
  if (written) log_written_sets();
  return written;
}

}  // namespace workspace
