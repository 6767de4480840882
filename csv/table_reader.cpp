// A whole text as a table, read by the stream reader.
#include "csv/table_reader.h"

#include "csv/table_stream.h"

namespace csv {

std::string_view without_bom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

Table read_table(std::string_view text, char sep) {
  Table table;
  RowStream stream(bytes_of(text), sep, false);
  for (Row row; stream.next(row);) table.rows.push_back(row);
  table.fault = stream.fault();
  return table;
}

}  // namespace csv
