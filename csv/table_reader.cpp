// The RFC 4180 reader: one pass over the text, one cell at a time.
#include "csv/table_reader.h"

namespace csv {
namespace {

class Scanner {
 public:
  Scanner(std::string_view text, char sep) : text_(text), sep_(sep) {}

  // Reads every row into table.
  void read(Table& table) {
    while (pos_ < text_.size()) {
      if (at_line_end()) {  // an empty line
        skip_line_end();
        continue;
      }
      Row row;
      if (!read_row(row, table)) return;
      table.rows.push_back(std::move(row));
    }
  }

 private:
  bool at_line_end() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }
  void skip_line_end() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  // Reads cells up to the end of a line or of the text; false after a fault.
  bool read_row(Row& row, Table& table) {
    for (;;) {
      Cell cell;
      cell.line = line_;
      int column = static_cast<int>(row.size()) + 1;
      if (text_[pos_] == '"') {
        if (!read_quoted(cell, column, table)) return false;
      } else {
        read_plain(cell);
      }
      row.push_back(std::move(cell));
      if (pos_ >= text_.size()) return true;
      if (text_[pos_] == sep_) {
        ++pos_;
        if (pos_ >= text_.size() || at_line_end()) {  // an empty last cell
          row.push_back(Cell{"", line_});
          if (pos_ < text_.size()) skip_line_end();
          return true;
        }
        continue;
      }
      skip_line_end();  // read_plain and read_quoted stop only at sep or a line end
      return true;
    }
  }

  void read_plain(Cell& cell) {
    std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != sep_ && !at_line_end()) ++pos_;
    cell.text.assign(text_.substr(start, pos_ - start));
  }

  bool read_quoted(Cell& cell, int column, Table& table) {
    int opened_on = line_;
    ++pos_;
    for (;;) {
      std::size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) {
        table.fault = TextFault{opened_on, column, "a quoted field is not closed before the end of the file"};
        return false;
      }
      std::string_view piece = text_.substr(pos_, quote - pos_);
      for (std::size_t i = 0; i < piece.size(); ++i) {  // LF, CR LF or CR alone
        line_ += piece[i] == '\n' || (piece[i] == '\r' && (i + 1 == piece.size() || piece[i + 1] != '\n'));
      }
      cell.text.append(piece);
      pos_ = quote + 1;
      if (pos_ < text_.size() && text_[pos_] == '"') {  // a doubled quote
        cell.text += '"';
        ++pos_;
        continue;
      }
      if (pos_ >= text_.size() || text_[pos_] == sep_ || at_line_end()) return true;
      table.fault = TextFault{line_, column,
                              "text follows the closing quote of a field (a quote inside a "
                              "quoted field is written twice)"};
      return false;
    }
  }

  std::string_view text_;
  char sep_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::string_view without_bom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

Table read_table(std::string_view text, char sep) {
  Table table;
  Scanner(without_bom(text), sep).read(table);
  return table;
}

}  // namespace csv
