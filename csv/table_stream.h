// A table read from a stream of bytes one row at a time, holding only the text of the
// row being read: the bytes decoded as text_encoding.h says (UTF-8, or UTF-16 by its
// byte-order mark), then split into rows by the rules of table_reader.h.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "csv/table_reader.h"
#include "csv/text_encoding.h"

namespace csv {

// Where the bytes come from: fills up to n bytes of buffer and returns how many, 0 at
// the end (or, with *failed set, after a read error).
using ByteReader = std::function<std::size_t(char* buffer, std::size_t n, bool* failed)>;

// The bytes of a view, which must outlive the reader.
ByteReader bytes_of(std::string_view bytes);
// The bytes of an open file, which must stay open while the reader is used.
ByteReader bytes_of(std::FILE* file);

// The longest row taken: a row (a quoted field with line breaks, or a file without any)
// longer than this is refused, so that reading holds a bounded amount of text.
constexpr std::size_t kLongestRow = 4u << 20;

class RowStream {
 public:
  // sep may be 0 until set_separator, when only first_line is used. With decode false
  // the bytes are taken as text already (no mark, no check for NUL bytes).
  RowStream(ByteReader reader, char sep, bool decode = true);

  // The text up to the first line end outside quotes (or all of a shorter text), for
  // telling the separator; reads only as much as that needs.
  std::string_view first_line();
  void set_separator(char sep) { sep_ = sep; }

  // The next row, empty lines skipped; false at the end of the table or after a fault.
  bool next(Row& row);
  const std::optional<TextFault>& fault() const { return fault_; }
  // Set after a read error of the source: its words.
  const std::optional<std::string>& read_error() const { return read_error_; }
  Encoding encoding() const { return encoding_; }

 private:
  enum class Step { kDone, kMore, kFault };
  bool Fill();
  void Decode(std::string_view raw, bool last);
  Step ReadRow(Row& row);
  Step ReadQuoted(Cell& cell, int column);
  bool AtLineEnd(std::size_t at) const { return text_[at] == '\n' || text_[at] == '\r'; }
  Step Fault(int line, int column, std::string what);

  ByteReader reader_;
  char sep_;
  std::string text_;        // decoded text not yet read, from pos_ on
  std::size_t pos_ = 0;
  int line_ = 1;
  bool ended_ = false;      // the source has no more bytes
  bool decode_;
  bool started_ = false;    // the byte-order mark has been looked at
  bool text_mark_checked_ = false;  // a mark at the start of the decoded text dropped
  Encoding encoding_ = Encoding::kUtf8;
  std::string carry_;       // undecoded bytes at the end of the last read (UTF-16, or a mark)
  char32_t high_ = 0;       // a UTF-16 high surrogate waiting for its low half
  int decoded_lines_ = 1;   // lines in the decoded text so far, for decoding faults
  std::optional<TextFault> fault_;
  std::optional<std::string> read_error_;
};

}  // namespace csv
