#include "csv/export.h"

#include <algorithm>
#include <cstdio>

#include "csv/set_names.h"
#include "workspace/csv_field.h"

namespace csv {
namespace {

// A field as RFC 4180 writes it. Any of the three separators is quoted, so that the
// header line also tells the separator apart when the file is read again.
std::string field(const std::string& text) { return workspace::csv_field(text, ",;\t"); }

std::string header_name(const workspace::DataSet& set) {
  std::string name = header_from_set_name(set.set_name);
  return name.empty() ? " " : name;
}

std::string value_text(double v) {
  char text[400];  // "%f" of the largest double is 316 characters
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}

std::string wide(const workspace::Workspace& ws, char sep) {
  std::string out;
  int rows = 0;
  for (int i = 0; i < ws.set_count; ++i) {
    if (i > 0) out += sep;
    out += field(header_name(ws.sets[i]));
    rows = std::max<int>(rows, ws.sets[i].value_count);
  }
  out += '\n';
  for (int k = 0; k < rows; ++k) {
    for (int i = 0; i < ws.set_count; ++i) {
      if (i > 0) out += sep;
      if (k < ws.sets[i].value_count) out += value_text(ws.sets[i].set_values[k]);
    }
    out += '\n';
  }
  return out;
}

std::string long_rows(const workspace::Workspace& ws, char sep) {
  std::string out = std::string("set") + sep + "name" + sep + "value\n";
  for (int i = 0; i < ws.set_count; ++i) {
    const workspace::DataSet& set = ws.sets[i];
    const std::string name = field(header_from_set_name(set.set_name));
    for (int k = 0; k < set.value_count; ++k) {
      out += workspace::set_letter(i);
      out += sep + name + sep + value_text(set.set_values[k]) + '\n';
    }
  }
  return out;
}

}  // namespace

std::string export_table(const workspace::Workspace& ws, char sep, Layout layout) {
  return layout == Layout::kWide ? wide(ws, sep) : long_rows(ws, sep);
}

}  // namespace csv
