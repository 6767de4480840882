#include "csv/commands.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "csv/cell_value.h"
#include "csv/data_file_check.h"
#include "csv/separator.h"
#include "csv/set_names.h"
#include "workspace/data_file_format.h"
#include "workspace/data_file_name.h"
#include "workspace/safe_file.h"
#include "workspace/same_file.h"

namespace csv {
namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The file open for reading, or none with why set to the reason. Only a regular file is
// read, so a FIFO or a device named by mistake is refused instead of waited on.
FilePtr open_input(const std::string& path, std::string& why) {
  return FilePtr(workspace::open_regular_file(path, &why), &std::fclose);
}

// No data file is longer than this (26 sets of 200 values, each as long as "%f" makes the
// largest double); what follows it can only be text after the last set.
constexpr std::size_t kLongestDataFile = 4u << 20;

// The file's first kLongestDataFile bytes, or none with why set to the reason.
std::optional<std::string> read_data_file_bytes(const std::string& path, std::string& why) {
  FilePtr in = open_input(path, why);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t got = 0;
  while (bytes.size() < kLongestDataFile &&
         (got = std::fread(buffer, 1, std::min(sizeof buffer, kLongestDataFile - bytes.size()),
                           in.get())) > 0) {
    bytes.append(buffer, got);
  }
  if (std::ferror(in.get())) {
    why = errno ? std::strerror(errno) : "a read failed";
    return std::nullopt;
  }
  return bytes;
}

// A file name as messages show it: no control character reaches the terminal.
std::string shown(const std::string& name) { return printable_for_message(name, name.size()); }

// "1 set", "2 sets".
std::string count_of(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Writes text to name through the program's safe replacement; false after a message.
bool write_file(const std::string& name, const std::function<bool(std::FILE*)>& fill,
                std::FILE* err) {
  std::optional<workspace::ReplaceFailure> failure =
      workspace::replace_file_contents(name, [&](std::FILE* out) -> std::optional<std::string> {
        errno = 0;
        if (fill(out)) return std::nullopt;
        return workspace::write_error_text(errno);
      });
  if (!failure) return true;
  std::fprintf(err, "varnex-data: cannot %s %s: %s; any earlier file of that name is unchanged\n",
               failure->cannot_create ? "create" : "write", shown(name).c_str(), failure->reason.c_str());
  return false;
}

// The name with its extension (from the last dot of its last part) replaced by ext.
std::string with_extension(const std::string& name, const std::string& ext) {
  std::size_t slash = name.rfind('/');
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    return name.substr(0, dot) + ext;
  }
  return name + ext;
}

// Why output cannot be written for input, after the name is known: no file name, or the
// input itself; nothing when it can be tried.
std::optional<std::string> output_refusal(const std::string& input, const std::string& output) {
  if (workspace::names_no_file(output)) return quoted_for_message(output) + " names no file";
  return workspace::same_file_clash({{"the input", input}, {"the output", output}});
}

bool refuse_output(const std::string& input, const std::string& output, std::FILE* err) {
  std::optional<std::string> refusal = output_refusal(input, output);
  if (!refusal) return false;
  std::fprintf(err, "varnex-data: %s; nothing was written\n", refusal->c_str());
  return true;
}

// Reads a data file for export and check; none after a message on err.
std::unique_ptr<workspace::Workspace> read_data_file_or_say(const std::string& input,
                                                            std::FILE* err) {
  std::string why;
  std::optional<std::string> bytes = read_data_file_bytes(input, why);
  if (!bytes) {
    std::fprintf(err, "varnex-data: cannot read %s: %s\n", shown(input).c_str(), why.c_str());
    return nullptr;
  }
  CheckedDataFile checked = check_data_file(*bytes);
  if (checked.fault) {
    std::fprintf(err, "varnex-data: %s:%d: %s\n", shown(input).c_str(), checked.fault->line,
                 checked.fault->what.c_str());
    if (!checked.fault->hint.empty()) {
      std::fprintf(err, "varnex-data: hint: %s\n", checked.fault->hint.c_str());
    }
    return nullptr;
  }
  if (checked.trailing_line > 0) {
    std::fprintf(err, "varnex-data: %s:%d: note: text after the last set is not read\n",
                 shown(input).c_str(), checked.trailing_line);
  }
  return std::move(checked.sets);
}

// A note for each set with values that import would refuse, so that a round trip fails
// visibly here rather than later.
void note_values_beyond_single(const workspace::Workspace& ws, std::FILE* err) {
  for (int i = 0; i < ws.set_count; ++i) {
    const workspace::DataSet& set = ws.sets[i];
    if (std::any_of(set.set_values, set.set_values + set.value_count,
                    [](double v) { return std::fabs(v) > FLT_MAX; })) {
      std::fprintf(err, "varnex-data: note: set %c holds values beyond single precision's "
                        "range, which import refuses\n", workspace::set_letter(i));
    }
  }
}

}  // namespace

int run_import(const std::string& input, const std::optional<std::string>& output,
               const ImportOptions& options, std::FILE* err) {
  std::string why;
  FilePtr in = open_input(input, why);
  if (!in) {
    std::fprintf(err, "varnex-data: cannot read %s: %s\n", shown(input).c_str(), why.c_str());
    return kExitRefused;
  }
  // Read as a stream, twice, from the start each time.
  std::FILE* file = in.get();
  Imported imported = import_stream([file] {
    std::rewind(file);
    return bytes_of(file);
  }, input, options);
  if (imported.refusal) {
    const Refusal& r = *imported.refusal;
    if (r.column > 0) {
      std::fprintf(err, "varnex-data: %s:%d:%d: %s\n", shown(input).c_str(), r.line, r.column, r.what.c_str());
    } else {
      std::fprintf(err, "varnex-data: %s:%d: %s\n", shown(input).c_str(), r.line, r.what.c_str());
    }
    std::fprintf(err, "varnex-data: nothing was written\n");
    return kExitRefused;
  }
  const std::string typed = output.value_or(input);
  if (workspace::names_no_data_file(typed)) {
    std::fprintf(err, "varnex-data: %s names no data file (its name before the first dot is "
                      "empty); nothing was written\n", quoted_for_message(typed).c_str());
    return kExitRefused;
  }
  const std::string name = workspace::data_file_name(typed);
  if (refuse_output(input, name, err)) return kExitRefused;
  const workspace::Workspace& ws = *imported.sets;
  if (!write_file(name, [&](std::FILE* out) { return workspace::format_data_file(out, ws); }, err)) {
    return kExitRefused;
  }
  std::fprintf(err, "Read %s: %s, %s separated.\n", shown(input).c_str(),
               count_of(imported.rows, "row").c_str(), separator_name(imported.sep));
  for (const std::string& line : imported.report) std::fprintf(err, "%s\n", line.c_str());
  std::fprintf(err, "Wrote %s: %s.\n", shown(name).c_str(), count_of(ws.set_count, "set").c_str());
  return kExitDone;
}

int run_export(const std::string& input, const std::optional<std::string>& output, bool tsv,
               Layout layout, std::FILE* err) {
  const std::string name = output.value_or(with_extension(input, tsv ? ".tsv" : ".csv"));
  if (name != "-" && refuse_output(input, name, err)) return kExitRefused;
  std::unique_ptr<workspace::Workspace> ws = read_data_file_or_say(input, err);
  if (!ws) return kExitRefused;
  note_values_beyond_single(*ws, err);
  const std::string text = export_table(*ws, tsv ? '\t' : ',', layout);
  auto fill = [&](std::FILE* out) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
  };
  if (name == "-") {
    if (fill(stdout)) return kExitDone;
    std::fprintf(err, "varnex-data: cannot write to standard output\n");
    return kExitRefused;
  }
  if (!write_file(name, fill, err)) return kExitRefused;
  std::fprintf(err, "Wrote %s: %s.\n", shown(name).c_str(), count_of(ws->set_count, "set").c_str());
  return kExitDone;
}

int run_check(const std::string& input, std::FILE* out, std::FILE* err) {
  std::unique_ptr<workspace::Workspace> ws = read_data_file_or_say(input, err);
  if (!ws) return kExitRefused;
  std::fprintf(out, "%s: a whole data file of %s.\n", shown(input).c_str(),
               count_of(ws->set_count, "set").c_str());
  for (int i = 0; i < ws->set_count; ++i) {
    const workspace::DataSet& set = ws->sets[i];
    std::fprintf(out, "%c  %s  N = %3d", workspace::set_letter(i), padded_header_from_set_name(set.set_name).c_str(),
                 set.value_count);
    if (set.value_count > 0) {
      auto [low, high] = std::minmax_element(set.set_values, set.set_values + set.value_count);
      std::fprintf(out, "  min %f  max %f", *low, *high);
    }
    std::fprintf(out, "\n");
  }
  return kExitDone;
}

}  // namespace csv
