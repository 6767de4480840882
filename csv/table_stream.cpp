// The RFC 4180 reader over a stream: rows are parsed from a buffer of decoded text, and a
// row that runs past the end of the buffer is parsed again once more text has come.
#include "csv/table_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ui/cp437.h"

namespace csv {
namespace {

// Bytes asked of the source at a time (65,536); Fill keeps a buffer of this size on the stack.
constexpr std::size_t kChunk = 64u << 10;

int count_lines(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

ByteReader bytes_of(std::string_view bytes) {
  // The position lives in the closure, so each call goes on where the last one stopped; once all
  // is taken it returns 0, which Fill reads as the end.
  return [bytes, at = std::size_t{0}](char* buffer, std::size_t n, bool*) mutable {
    const std::size_t take = std::min(n, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, take);
    at += take;
    return take;
  };
}

ByteReader bytes_of(std::FILE* file) {
  return [file](char* buffer, std::size_t n, bool* failed) {
    const std::size_t got = std::fread(buffer, 1, n, file);
    // A short read that met an error still hands over its bytes; the failure is reported by a call
    // that gets none.
    if (got == 0 && std::ferror(file)) *failed = true;
    return got;
  };
}

RowStream::RowStream(ByteReader reader, char sep, bool decode)
    : reader_(std::move(reader)), sep_(sep), decode_(decode) {}

// Reads one more piece of the source into the text; false when there is nothing more.
bool RowStream::Fill() {
  if (ended_ || fault_) return false;
  // Whatever lies before pos_ goes, so indexes and views into text_ taken before this call no
  // longer hold.
  text_.erase(0, pos_);  // what is read already
  pos_ = 0;
  char raw[kChunk];
  bool failed = false;
  const std::size_t got = reader_(raw, sizeof raw, &failed);
  if (failed) {
    read_error_ = errno ? std::strerror(errno) : "a read failed";
    ended_ = true;
    return false;
  }
  // The read that gets nothing still passes through Decode, so that half a character left over is
  // refused, and still returns true, so that next parses the last row again with ended_ set.
  ended_ = got == 0;
  if (decode_) {
    Decode(std::string_view(raw, got), ended_);
  } else {
    text_.append(raw, got);
  }
  // The text, too, may begin with a byte-order mark (a file that has two).
  if (!text_mark_checked_ && (text_.size() >= 3 || ended_)) {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) text_.erase(0, 3);
    text_mark_checked_ = true;
  }
  return true;
}

// Decodes raw bytes onto the text, as decode_text does for a whole file, keeping what
// ends a read half-done (a byte of a UTF-16 unit, the start of a mark) for the next.
void RowStream::Decode(std::string_view raw, bool last) {
  std::string data = carry_ + std::string(raw);
  carry_.clear();
  std::string_view rest = data;
  if (!started_) {
    // Two bytes such as EF BB may be the start of a mark, so they wait in carry_ until a third
    // byte or the end settles it.
    if (rest.size() < 3 && !last) {
      carry_ = data;
      return;
    }
    started_ = true;
    if (rest.substr(0, 2) == "\xFF\xFE") encoding_ = Encoding::kUtf16Little;
    if (rest.substr(0, 2) == "\xFE\xFF") encoding_ = Encoding::kUtf16Big;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") encoding_ = Encoding::kUtf8WithMark;
    rest.remove_prefix(encoding_ == Encoding::kUtf8 ? 0 : encoding_ == Encoding::kUtf8WithMark ? 3 : 2);
  }
  if (encoding_ == Encoding::kUtf8 || encoding_ == Encoding::kUtf8WithMark) {
    if (std::size_t nul = rest.find('\0'); nul != std::string_view::npos) {
      fault_ = TextFault{decoded_lines_ + count_lines(rest.substr(0, nul)), 0,
                         "the file holds NUL bytes, so it is no text file (UTF-16 needs its "
                         "byte-order mark)"};
      return;
    }
    decoded_lines_ += count_lines(rest);
    // UTF-8 bytes go in as they stand: a character split between two reads joins up again in
    // text_, and nothing has to be carried.
    text_.append(rest);
    return;
  }
  const bool little = encoding_ == Encoding::kUtf16Little;
  auto refuse = [&](const char* why, int line) {
    fault_ = TextFault{line, 0, std::string("the file is UTF-16 by its byte-order mark, but ") + why};
  };
  if (last && rest.size() % 2 != 0) return refuse("its length is odd (it is cut short)", 1);
  std::size_t i = 0;
  for (; i + 1 < rest.size(); i += 2) {
    const unsigned char a = static_cast<unsigned char>(rest[i]);
    const unsigned char b = static_cast<unsigned char>(rest[i + 1]);
    char32_t c = little ? (b << 8 | a) : (a << 8 | b);
    // high_ outlives the call, so a surrogate pair split between two reads is still joined.
    if (high_) {
      if (c < 0xDC00 || c >= 0xE000) return refuse("it holds half of a character", decoded_lines_);
      // Each half gives ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((high_ - 0xD800) << 10) + (c - 0xDC00);
      high_ = 0;
    } else if (c >= 0xD800 && c < 0xDC00) {
      high_ = c;
      continue;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return refuse("it holds half of a character", decoded_lines_);
    }
    decoded_lines_ += c == '\n';
    ui::AppendUtf8(text_, c);
  }
  // At most one byte is left here, the first half of a unit; the next call puts it in front of its
  // own bytes.
  carry_.assign(rest.substr(i));
  if (last && high_) refuse("it holds half of a character", decoded_lines_);
}

// Leaves pos_ alone, so next still reads this line as the header row. The view points into text_
// and holds only until more text is read. After each Fill the scan starts over, with the quote
// state reset to match.
std::string_view RowStream::first_line() {
  for (;;) {
    bool quoted = false;
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '"') quoted = !quoted;  // a doubled quote toggles twice
      if (!quoted && (c == '\n' || c == '\r')) return std::string_view(text_).substr(pos_, i - pos_);
    }
    if (text_.size() - pos_ > kLongestRow || !Fill()) return std::string_view(text_).substr(pos_);
  }
}

// Once fault_ is set, Fill reads no more and next gives no more rows.
RowStream::Step RowStream::Fault(int line, int column, std::string what) {
  fault_ = TextFault{line, column, std::move(what)};
  return Step::kFault;
}

bool RowStream::next(Row& row) {
  for (;;) {
    if (fault_) return false;
    if (pos_ >= text_.size()) {
      if (!Fill()) return false;
      continue;
    }
    if (AtLineEnd(pos_)) {  // an empty line
      // A CR at the end of the buffer may be half of a CR LF. Taken alone, it would leave the LF
      // to count as a second line.
      if (text_[pos_] == '\r' && pos_ + 1 >= text_.size() && !ended_) {
        if (!Fill()) return false;
        continue;
      }
      if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
      ++line_;
      continue;
    }
    const std::size_t start = pos_;
    const int start_line = line_;
    const Step step = ReadRow(row);
    // A finished row is measured by its own length, an unfinished one by all the text held from
    // its start, so a quote that never closes cannot make the buffer grow without limit.
    const bool too_long = (step == Step::kDone ? pos_ : text_.size()) - start > kLongestRow;
    if (too_long && step != Step::kFault) {
      Fault(start_line, 0,
            "a row is longer than 4 MB, the most that is read as one (is a quote not "
            "closed, or are there no line ends?)");
      return false;
    }
    if (step == Step::kDone) return true;
    if (step == Step::kFault) return false;
    // Both go back to the row's start before Fill, which erases everything ahead of pos_; the
    // second parse then finds the whole row and counts its lines once.
    pos_ = start;
    line_ = start_line;
    if (!Fill() && !fault_ && !read_error_) return false;
  }
}

// One row from pos_, into row's cells (their strings reused); kMore when the text ends
// before the row does and more may come.
RowStream::Step RowStream::ReadRow(Row& row) {
  // k counts the cells in use. Cells left from the row before are taken again first, and resize(k)
  // drops the surplus once the row is complete.
  std::size_t k = 0;
  auto cell_at = [&]() -> Cell& {
    if (k == row.size()) row.emplace_back();
    return row[k++];
  };
  for (;;) {
    Cell& cell = cell_at();
    cell.line = line_;
    cell.text.clear();
    // cell_at has already counted this cell, so k is its number from 1.
    const int column = static_cast<int>(k);
    if (text_[pos_] == '"') {
      if (Step s = ReadQuoted(cell, column); s != Step::kDone) return s;
    } else {
      std::size_t end = pos_;
      while (end < text_.size() && text_[end] != sep_ && !AtLineEnd(end)) ++end;
      // Without a separator or line end in sight the field may go on: 12 at the end of the buffer
      // could become 123.
      if (end == text_.size() && !ended_) return Step::kMore;
      cell.text.assign(text_, pos_, end - pos_);
      pos_ = end;
    }
    if (pos_ >= text_.size()) {
      if (!ended_) return Step::kMore;
      row.resize(k);
      return Step::kDone;
    }
    if (text_[pos_] == sep_) {
      if (pos_ + 1 >= text_.size() && !ended_) return Step::kMore;
      // A line a, holds two cells, the second empty; telling this takes the character after the
      // separator, hence the wait above.
      if (pos_ + 1 >= text_.size() || AtLineEnd(pos_ + 1)) {  // an empty last cell
        // The CR needs its next byte too, or the LF of a CR LF would be left behind as an empty
        // line.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\r' && pos_ + 2 >= text_.size() &&
            !ended_) {
          return Step::kMore;
        }
        ++pos_;
        Cell& empty = cell_at();
        empty.text.clear();
        empty.line = line_;
        if (pos_ < text_.size()) {
          if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
          ++pos_;
          ++line_;
        }
        row.resize(k);
        return Step::kDone;
      }
      ++pos_;
      continue;
    }
    // A line end: read_plain and ReadQuoted stop only at sep or a line end.
    if (text_[pos_] == '\r' && pos_ + 1 >= text_.size() && !ended_) return Step::kMore;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
    row.resize(k);
    return Step::kDone;
  }
}

// Works on its own position and line, and moves pos_ and line_ only when the field is complete.
RowStream::Step RowStream::ReadQuoted(Cell& cell, int column) {
  const int opened_on = line_;
  std::size_t at = pos_ + 1;
  int line = line_;
  for (;;) {
    const std::size_t quote = text_.find('"', at);
    if (quote == std::string::npos) {
      if (!ended_) return Step::kMore;
      return Fault(opened_on, column, "a quoted field is not closed before the end of the file");
    }
    // A piece runs up to the next quote: "a""b" comes as a, then a quote, then b, giving a"b. A CR
    // that ends a piece has a quote after it, so it counts as a line end by itself.
    std::string_view piece = std::string_view(text_).substr(at, quote - at);
    for (std::size_t i = 0; i < piece.size(); ++i) {  // LF, CR LF or CR alone
      line += piece[i] == '\n' ||
              (piece[i] == '\r' && (i + 1 == piece.size() || piece[i + 1] != '\n'));
    }
    cell.text.append(piece);
    at = quote + 1;
    // A quote that ends the buffer may close the field or be the first of a doubled pair; only the
    // next byte tells.
    if (at >= text_.size() && !ended_) return Step::kMore;
    if (at < text_.size() && text_[at] == '"') {  // a doubled quote
      cell.text += '"';
      ++at;
      continue;
    }
    if (at >= text_.size() || text_[at] == sep_ || AtLineEnd(at)) {
      // pos_ stays on the separator or line end, which ReadRow handles as it does after an
      // unquoted field.
      pos_ = at;
      line_ = line;
      return Step::kDone;
    }
    return Fault(line, column,
                 "text follows the closing quote of a field (a quote inside a quoted field "
                 "is written twice)");
  }
}

}  // namespace csv
