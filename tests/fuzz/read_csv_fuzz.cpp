// libFuzzer target for the CSV reader and the import. The first byte picks the options
// (separator, layout, --pairs or --each, --split, --decimal-comma), the rest is the file
// (any bytes: UTF-16 by its mark too). Any bytes:
// no crash, no read or write out of bounds (ASan, UBSan); a refusal says why and where;
// taken sets are within bounds with finite single-range values and names that fit a data
// file; the data file written reads back whole; and exporting those sets and importing
// the export gives the same data file again.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "csv/export.h"
#include "csv/import.h"
#include "csv/table_reader.h"
#include "tests/support/data_file_bytes.h"
#include "workspace/data_file_format.h"

namespace {

using workspace::Workspace;

std::string format(const Workspace& ws) {
  std::optional<std::string> bytes = testsupport::DataFileBytes(ws);
  if (!bytes) std::abort();
  return *bytes;
}

void check_bounds(const Workspace& ws) {
  if (ws.set_count < 1 || ws.set_count > workspace::kMaxSets) std::abort();
  for (int i = 0; i < ws.set_count; ++i) {
    const workspace::DataSet& set = ws.sets[i];
    if (set.value_count < 0 || set.value_count > workspace::kMaxValues) std::abort();
    if (std::strlen(set.set_name) != workspace::kNameLength) std::abort();
    if (std::strchr(set.set_name, '\n')) std::abort();
    for (int k = 0; k < set.value_count; ++k) {
      if (!(std::fabs(set.set_values[k]) <= FLT_MAX)) std::abort();
    }
  }
}

void check_reads_back(const std::string& bytes) {
  auto ws = std::make_unique<Workspace>();
  const bool whole = !testsupport::ParseDataFileBytes(bytes, *ws);
  if (!whole || format(*ws) != bytes) std::abort();
}

csv::ImportOptions options_from(std::uint8_t flags, const std::string& text) {
  csv::ImportOptions o;
  constexpr char kSeps[] = {0, ',', ';', '\t'};
  o.sep = kSeps[flags & 3];
  o.missing = flags & 4 ? csv::Missing::kPairs
                       : text.size() % 2 ? csv::Missing::kEach : csv::Missing::kAligned;
  o.split = flags & 8;
  o.cells.decimal_comma = flags & 16;
  if (flags & 32) {  // long layout on the first two columns, or three: two groups
    csv::Table t = csv::read_table(text, o.sep ? o.sep : ',');
    if (!t.rows.empty() && t.rows[0].size() >= 2) {
      const csv::Row& header = t.rows[0];
      const bool two = header.size() >= 3 && text.size() % 3 == 0;
      o.group = {header[0].text};
      if (two) o.group.push_back(header[2].text);
      o.value = header[1].text;
      o.missing = csv::Missing::kAligned;
      if (csv::options_conflict(o)) return csv::ImportOptions{};
    }
  }
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const csv::ImportOptions options = options_from(data[0], text);
  const std::string name = data[0] & 64 ? "in.tsv" : "in.csv";
  csv::Imported imported = csv::import_table(text, name, options);
  if (imported.refusal) {
    if (imported.refusal->what.empty() || imported.refusal->line < 1) std::abort();
    if (imported.sets) std::abort();
    return 0;
  }
  if (!imported.sets) std::abort();
  check_bounds(*imported.sets);
  const std::string written = format(*imported.sets);
  check_reads_back(written);

  const bool tsv = data[0] & 128;
  const std::string exported = csv::export_table(*imported.sets, tsv ? '\t' : ',', csv::Layout::kWide);
  csv::Imported again = csv::import_table(exported, tsv ? "out.tsv" : "out.csv", csv::ImportOptions{});
  if (!again.sets || format(*again.sets) != written) std::abort();
  return 0;
}
