// The data-file format: a checking reader and the writer.
#include "workspace/data_file_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace workspace {
namespace {

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

enum class Got { kOk, kEnd, kBad, kOutOfRange };

// Character access with one character of look-ahead.
class Reader {
 public:
  explicit Reader(std::FILE* in) : in_(in) {}
  int get() { return std::fgetc(in_); }
  int peek() {
    int c = std::fgetc(in_);
    if (c != EOF) std::ungetc(c, in_);
    return c;
  }
  void skip_space() {
    while (is_space(peek())) get();
  }

  // A whole number as "%d" reads it (white space first, then an optional sign and
  // digits), which must end at white space or at the end of the file.
  Got whole_number(int low, int high, int& out) {
    skip_space();
    int c = get();
    if (c == EOF) return Got::kEnd;
    bool negative = c == '-';
    if (c == '-' || c == '+') c = get();
    if (c < '0' || c > '9') return Got::kBad;
    long value = 0;
    for (; c >= '0' && c <= '9'; c = get()) {
      if (value < 1000000) value = value * 10 + (c - '0');  // large enough to be out of range
    }
    if (c != EOF) std::ungetc(c, in_);
    if (c != EOF && !is_space(c)) return Got::kBad;
    if (negative) value = -value;
    if (value < low || value > high) return Got::kOutOfRange;
    out = static_cast<int>(value);
    return Got::kOk;
  }

  // The line end after a number: blanks, then LF or CR LF.
  Got line_end() {
    while (peek() == ' ' || peek() == '\t') get();
    int c = get();
    if (c == '\r') c = get();
    if (c == '\n') return Got::kOk;
    return c == EOF ? Got::kEnd : Got::kBad;
  }

  // A name line: up to 24 characters, ended early by LF or CR LF (not kept), with every
  // control byte (below 32, and 127) made a blank. Longer names are refused; the line end
  // after a full name is left for the count's read.
  Got name(char (&out)[kNameLength + 1]) {
    int length = 0;
    bool ended = false;
    while (length < kNameLength) {
      int c = get();
      if (c == EOF) break;
      if (c == '\n' || (c == '\r' && peek() == '\n')) {
        if (c == '\r') get();
        ended = true;
        break;
      }
      // A control byte would go raw to the screen and the results log: a blank instead.
      out[length++] = c < 32 || c == 127 ? ' ' : static_cast<char>(c);
    }
    if (!ended && length == kNameLength) {
      int c = peek();
      if (c != EOF && !is_space(c)) return Got::kBad;
    }
    std::memset(out + length, ' ', kNameLength - length);
    out[kNameLength] = '\0';
    return Got::kOk;
  }

  // One value: a word delimited by white space, converted as a whole to a finite double.
  Got value(double& out) {
    skip_space();
    if (peek() == EOF) return Got::kEnd;
    std::string word;
    for (int c = peek(); c != EOF && !is_space(c); c = peek()) {
      if (static_cast<int>(word.size()) == kMaxValueWord) return Got::kOutOfRange;
      word += static_cast<char>(get());
    }
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return Got::kBad;
    out = v;
    return Got::kOk;
  }

 private:
  std::FILE* in_;
};

std::string about_set(int index, const std::string& what) {
  return std::string("set ") + set_letter(index) + ": " + what;
}

std::string ends_before(const std::string& what) { return "the file ends before " + what; }

std::string set_text(int index) { return std::string("set ") + set_letter(index); }

// Reads set index (its line end, name, N and values) into ws.
std::optional<std::string> parse_set(Reader& r, int index, Workspace& ws) {
  DataSet& set = ws.sets[index];
  switch (r.line_end()) {
    case Got::kOk: break;
    case Got::kEnd: return ends_before("the name of " + set_text(index));
    default: return about_set(index, "its name does not start a new line");
  }
  if (r.peek() == EOF) return ends_before("the name of " + set_text(index));
  if (r.name(set.set_name) != Got::kOk) {
    return about_set(index, "its name is longer than 24 characters");
  }
  int count = 0;
  switch (r.whole_number(0, kMaxValues, count)) {
    case Got::kOk: break;
    case Got::kEnd: return ends_before("N of " + set_text(index));
    case Got::kBad: return about_set(index, "N is not a whole number");
    case Got::kOutOfRange: return about_set(index, "N is outside 0 to 200");
  }
  set.value_count = static_cast<std::int16_t>(count);
  for (int k = 0; k < count; ++k) {
    std::string which = "value " + std::to_string(k + 1);
    switch (r.value(set.set_values[k])) {
      case Got::kOk: break;
      case Got::kEnd: return ends_before(which + " of " + set_text(index));
      case Got::kBad: return about_set(index, which + " is not a finite number");
      case Got::kOutOfRange:
        return about_set(index, which + " is longer than " + std::to_string(kMaxValueWord) +
                                    " characters");
    }
  }
  return std::nullopt;
}

std::optional<std::string> parse_sets(Reader& r, Workspace& ws) {
  int count = 0;
  switch (r.whole_number(0, kMaxSets, count)) {
    case Got::kOk: break;
    case Got::kEnd: return ends_before("the set count");
    case Got::kBad: return std::string("the set count is not a whole number");
    case Got::kOutOfRange: return std::string("the set count is outside 0 to 26");
  }
  ws.set_count = static_cast<std::int16_t>(count);
  for (int i = 0; i < count; ++i) {
    if (std::optional<std::string> wrong = parse_set(r, i, ws)) return wrong;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> parse_data_file(std::FILE* in, Workspace& ws) {
  Reader r(in);
  std::optional<std::string> wrong = parse_sets(r, ws);
  // A read error looks like an early end above; say what really happened.
  if (std::ferror(in)) return std::string("the file could not be read to its end");
  return wrong;
}

bool format_data_file(std::FILE* out, const Workspace& ws) {
  if (std::fprintf(out, "%d\n", ws.set_count) < 0) return false;
  for (int i = 0; i < ws.set_count; ++i) {
    const DataSet& set = ws.sets[i];
    if (std::fprintf(out, "%s\n", set.set_name) < 0) return false;
    if (std::fprintf(out, "%d\n", set.value_count) < 0) return false;
    for (int k = 0; k < set.value_count; ++k) {
      if (std::fprintf(out, "%f\n", set.set_values[k]) < 0) return false;
    }
  }
  return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace workspace
