// The three commands of varnex-data. Each reads and writes the files it is given, prints
// its report or the reason for a refusal (prefixed "varnex-data: " and naming the file,
// and the line and column where one is to blame) and returns the exit code.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "csv/export.h"
#include "csv/import.h"

namespace csv {

constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;  // refused input, or a file that could not be read or written
constexpr int kExitUsage = 2;

// import: reads the delimited file input and writes its sets to the data file output (by
// default the input's name under the data-file name rule; a given name goes through the
// rule too), through a temporary file renamed over it. The report goes to err. Nothing is
// written when the input is refused.
int run_import(const std::string& input, const std::optional<std::string>& output,
               const ImportOptions& options, std::FILE* err);

// export: reads the data file input with the program's checking reader and writes its
// sets as CSV (TSV with tsv) to output, by default the input's name with the extension
// .csv (.tsv); "-" is standard output.
int run_export(const std::string& input, const std::optional<std::string>& output, bool tsv,
               Layout layout, std::FILE* err);

// check: reads the data file input and prints each set's letter, name, N, minimum and
// maximum to out, or the first fault with its line and a hint to err.
int run_check(const std::string& input, std::FILE* out, std::FILE* err);

}  // namespace csv
