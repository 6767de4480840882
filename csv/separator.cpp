/*
 * Picks the separator of a delimited file from its name or, failing that, from the counts in its
 * header line, and words the result for messages.
 */
#include "csv/separator.h"

#include <cctype>

#include "csv/table_reader.h"

namespace csv {
namespace {

bool has_tsv_extension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".tsv";
}

}  // namespace

char detect_separator(const std::string& file_name, std::string_view text) {
  if (has_tsv_extension(file_name)) return '\t';
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char c : without_bom(text)) {
    if (c == '"') quoted = !quoted;  // a doubled quote toggles twice
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  // A header a;b;c,d counts two semicolons against one comma and gives ';', while a;b,c ties at
  // one each and falls through to the comma.
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

const char* separator_name(char sep) {
  switch (sep) {
    case ';': return "semicolon";
    case '\t': return "TAB";
    default: return "comma";
  }
}

}  // namespace csv
