/*
 * Turns the marked-up help source text into the bytes of an indexed help file, or into a list of
 * problems by source line. CompileHelpSource drives it: Parse splits the text into categories and
 * pages, Check tests what was parsed against the limits the viewer's constants set, and
 * LayOutHelpFile joins index and texts. Source line numbers travel with the text so that each
 * message can name its line. Problems gather in one shared vector through both passes, and any
 * entry there stops the output. LayOutHelpFile makes no checks of its own, so its input must
 * already satisfy them.
 */
#include "tools/help_compiler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace tools {
namespace {

using ui::kHelpLineBytes;
using ui::kHelpLineWidth;
using ui::kHelpNameLength;
using ui::kHelpPageLines;
using ui::kHelpPageReferences;

struct SourceLine {
  int number;        // 1-based line of the source
  std::string text;  // without its line end
};

// A page may hold no lines: @page directly after @category leaves the first page empty, and it
// still counts as a page.
struct Page {
  std::vector<SourceLine> lines;
};

// Parse adds the first page before it stores a category, so pages.back() is valid for every stored
// one.
struct ParsedCategory {
  int header_line = 0;
  int number = 0;
  std::string name;
  std::vector<Page> pages;
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char may hold.
std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips blanks only, not tabs; a string of nothing but blanks becomes empty.
std::string Trim(const std::string& s) {
  std::size_t begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  std::size_t end = s.find_last_not_of(' ');
  return s.substr(begin, end - begin + 1);
}

// Lowest byte first: 300 in 2 bytes becomes 2C 01. bytes must not exceed 4, since a shift by 32 or
// more is undefined.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Builds one fixed-size index entry: number, name padded with NULs, offset. The fixed size is what
// lets LayOutHelpFile compute where the texts begin before any record is written. An overlong name
// would be cut here silently, which is why ParseHeader refuses it first.
std::string Record(int number, const std::string& name, std::int32_t offset) {
  std::string record;
  PutLittleEndian(record, static_cast<std::uint16_t>(number), ui::kHelpNumberBytes);
  std::string field = name.substr(0, kHelpNameLength);
  field.resize(ui::kHelpNameField, '\0');
  record += field;
  PutLittleEndian(record, static_cast<std::uint32_t>(offset), ui::kHelpOffsetBytes);
  return record;
}

// Accepts LF and CR LF ends, and a last line without any. A final line end adds no empty line:
// "a\r\nb\n" gives "a" and "b". An empty source gives no lines.
std::vector<SourceLine> SplitLines(const std::string& source) {
  std::vector<SourceLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    std::string text = source.substr(start, end == std::string::npos ? std::string::npos
                                                                     : end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({number++, text});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Blank lines written before the next directive only space out the source, so they must not count
// towards the page's line limit. Lines holding blanks are not empty here and stay.
void DropTrailingBlankLines(Page& page) {
  while (!page.lines.empty() && page.lines.back().text.empty()) page.lines.pop_back();
}

// Parses "@category NUMBER NAME"; reports what is wrong with it.
bool ParseHeader(const SourceLine& line, ParsedCategory& category,
                 std::vector<HelpProblem>& problems) {
  // Parse has already matched the whole first word, so cutting off its length is valid.
  const std::string rest = line.text.substr(std::string("@category").size());
  std::size_t pos = rest.find_first_not_of(' ');
  // digits_end is npos when the digits run to the end of the line, and equals pos when there is no
  // digit at all.
  std::size_t digits_end = pos == std::string::npos ? pos : rest.find_first_not_of("0123456789", pos);
  if (pos == std::string::npos || digits_end == pos) {
    problems.push_back({line.number, "@category needs a number and a name"});
    return false;
  }
  std::string digits = rest.substr(pos, digits_end - pos);
  // More than five digits are mapped to a number out of range without converting them, because
  // std::stol throws on overflow. Leading zeros count as digits, so 000001 is refused too.
  long number = digits.size() > 5 ? 99999 : std::stol(digits);
  if (number < 1 || number > 32767) {
    problems.push_back({line.number, "category number " + digits + " is not in 1..32767"});
    return false;
  }
  // Refuses a number that runs into other text, such as "12abc".
  if (digits_end != std::string::npos && rest[digits_end] != ' ') {
    problems.push_back({line.number, "@category needs a number and a name"});
    return false;
  }
  std::string name = digits_end == std::string::npos ? "" : Trim(rest.substr(digits_end));
  if (name.empty()) {
    problems.push_back({line.number, "category " + digits + " has no name"});
    return false;
  }
  if (name.size() > static_cast<std::size_t>(kHelpNameLength)) {
    problems.push_back({line.number, "category name \"" + name + "\" has " +
                                         std::to_string(name.size()) + " characters, more than " +
                                         std::to_string(kHelpNameLength)});
    return false;
  }
  // ReadMarkup accepts no caret within a cross-reference, so no reference could ever name such a
  // category.
  if (name.find('^') != std::string::npos) {
    problems.push_back({line.number, "category name \"" + name + "\" contains a caret"});
    return false;
  }
  category.header_line = line.number;
  category.number = static_cast<int>(number);
  category.name = name;
  return true;
}

// Reads the source in one pass and keeps going after a problem, so that one run reports as many as
// possible. Text and pages always go to the last stored category.
std::vector<ParsedCategory> Parse(const std::string& source, std::vector<HelpProblem>& problems) {
  std::vector<ParsedCategory> categories;
  bool skipping = false;  // inside a category whose header was refused
  for (const SourceLine& line : SplitLines(source)) {
    const std::string& t = line.text;
    if (t.rfind("@#", 0) == 0) continue;
    // "@@" is tested first because it marks a text line that starts with '@', not a directive.
    if (t.rfind("@@", 0) != 0 && t.rfind("@", 0) == 0) {
      std::string word = t.substr(0, t.find(' '));
      if (word == "@category") {
        if (!categories.empty()) DropTrailingBlankLines(categories.back().pages.back());
        ParsedCategory category;
        // After a refused header the lines up to the next @category are dropped; otherwise they
        // would be added to the previous category. Unknown directives among them are still
        // reported.
        skipping = !ParseHeader(line, category, problems);
        if (!skipping) {
          category.pages.emplace_back();
          categories.push_back(category);
        }
      } else if (word == "@page" && Trim(t) == "@page") {
        if (skipping) continue;
        if (categories.empty()) {
          problems.push_back({line.number, "@page before the first @category"});
        } else {
          DropTrailingBlankLines(categories.back().pages.back());
          categories.back().pages.emplace_back();
        }
      } else {
        problems.push_back({line.number, "unknown directive \"" + t + "\" (a text line "
                                         "that begins with '@' is written \"@@\")"});
      }
      continue;
    }
    if (skipping) continue;
    SourceLine text_line = line;
    // Removes one of the two signs: "@@home" becomes "@home".
    if (t.rfind("@@", 0) == 0) text_line.text = t.substr(1);
    if (categories.empty()) {
      // Blank lines ahead of the first category are allowed and dropped.
      if (!Trim(text_line.text).empty()) {
        problems.push_back({line.number, "text before the first @category"});
      }
      continue;
    }
    categories.back().pages.back().lines.push_back(text_line);
  }
  if (!categories.empty()) DropTrailingBlankLines(categories.back().pages.back());
  return categories;
}

// What ReadMarkup finds in a line; CheckLine uses it only when the markup was read without a
// problem.
struct LineMarkup {
  int shown = 0;  // characters the viewer shows
  std::vector<std::string> references;
};

// Applies the viewer's caret rules to one line; false (with a problem) when the line
// leaves a cross-reference open or puts a caret inside one.
bool ReadMarkup(const SourceLine& line, LineMarkup& markup, std::vector<HelpProblem>& problems) {
  const std::string& t = line.text;
  bool in_reference = false;
  std::size_t pos = 0;
  for (;;) {
    std::size_t caret = t.find('^', pos);
    if (caret == std::string::npos) {
      markup.shown += static_cast<int>(t.size() - pos);
      break;
    }
    // A doubled caret stands for one shown caret: "a^^b" shows 3 characters. Within a reference it
    // is refused, so "^A^^B^" fails at the second caret.
    if (caret + 1 < t.size() && t[caret + 1] == '^') {
      if (in_reference) {
        problems.push_back({line.number, "a caret inside a cross-reference (two cross-references "
                                           "need a character between them)"});
        return false;
      }
      markup.shown += static_cast<int>(caret - pos + 1);
      pos = caret + 2;
      continue;
    }
    // A single caret opens or closes a reference and is not shown itself: "see ^Means^ now" shows
    // 4 + 5 + 4 = 13 characters and yields the reference "Means".
    markup.shown += static_cast<int>(caret - pos);
    if (in_reference) markup.references.push_back(t.substr(pos, caret - pos));
    in_reference = !in_reference;
    pos = caret + 1;
  }
  if (in_reference) {
    problems.push_back({line.number, "cross-reference not closed on its line"});
    return false;
  }
  return true;
}

// page_references is shared by the lines of one page and must start at 0 for each. The early
// returns leave a line with one basic problem instead of several that follow from it.
void CheckLine(const SourceLine& line, const std::map<std::string, int>& names,
               int& page_references, std::vector<HelpProblem>& problems) {
  const std::string& t = line.text;
  for (unsigned char c : t) {
    if (c < 32 || c > 126) {
      char message[80];
      std::snprintf(message, sizeof message,
                    "character 0x%02X is not allowed (printable ASCII only; no tabs)", c);
      problems.push_back({line.number, message});
      return;
    }
  }
  std::string upper = t;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Pages and categories are separated in the output by these marker lines, so the same text in
  // any mix of case is refused.
  if (upper == ui::kHelpPageMark || upper == ui::kHelpEndMark) {
    problems.push_back({line.number, "a text line \"" + t + "\" would be read as a page or end "
                                         "marker; use @page"});
    return;
  }
  // This limit counts the carets too; the one below counts only what is shown, so a line can pass
  // either and fail the other.
  if (t.size() > static_cast<std::size_t>(kHelpLineBytes)) {
    problems.push_back({line.number, "line has " + std::to_string(t.size()) +
                                         " bytes with its markup, more than " +
                                         std::to_string(kHelpLineBytes)});
    return;
  }
  LineMarkup markup;
  if (!ReadMarkup(line, markup, problems)) return;
  if (markup.shown > kHelpLineWidth) {
    problems.push_back({line.number, "line shows " + std::to_string(markup.shown) +
                                         " characters, more than " +
                                         std::to_string(kHelpLineWidth)});
  }
  for (const std::string& reference : markup.references) {
    // Equality rather than "greater than" reports an overfull page once, at the first reference
    // too many.
    if (++page_references == kHelpPageReferences + 1) {
      problems.push_back({line.number, "more than " + std::to_string(kHelpPageReferences) +
                                           " cross-references on one page"});
    }
    if (names.find(Lower(reference)) == names.end()) {
      problems.push_back({line.number, "cross-reference \"" + reference +
                                           "\" names no category"});
    }
  }
}

// Names are collected in full before any line is checked, so a reference may point to a category
// further down.
void Check(const std::vector<ParsedCategory>& categories, std::vector<HelpProblem>& problems) {
  std::map<int, int> numbers;          // number -> header line
  std::map<std::string, int> names;    // lower-case name -> header line
  for (const ParsedCategory& c : categories) {
    // emplace keeps an existing entry, so the message names the line of the first use.
    auto [number_at, number_new] = numbers.emplace(c.number, c.header_line);
    if (!number_new) {
      problems.push_back({c.header_line, "category number " + std::to_string(c.number) +
                                             " is already used on line " +
                                             std::to_string(number_at->second)});
    }
    auto [name_at, name_new] = names.emplace(Lower(c.name), c.header_line);
    if (!name_new) {
      problems.push_back({c.header_line, "category name \"" + c.name +
                                             "\" is already used on line " +
                                             std::to_string(name_at->second)});
    }
  }
  for (const ParsedCategory& c : categories) {
    for (const Page& page : c.pages) {
      if (page.lines.size() > static_cast<std::size_t>(kHelpPageLines)) {
        // With a zero-based index this is the first line beyond the limit; the size test
        // guarantees that it exists.
        problems.push_back({page.lines[kHelpPageLines].number,
                            "page of category " + std::to_string(c.number) + " has " +
                                std::to_string(page.lines.size()) + " lines, more than " +
                                std::to_string(kHelpPageLines)});
      }
      int page_references = 0;
      for (const SourceLine& line : page.lines) CheckLine(line, names, page_references, problems);
    }
  }
}

}  // namespace

// Offsets count from the start of the file, so the texts are gathered first and the index is
// written once their positions are known. A category without lines still gets its end mark.
std::string LayOutHelpFile(const std::vector<HelpCategory>& categories) {
  std::string texts;
  std::vector<std::int32_t> offsets;
  // The texts start after the records and the end record.
  const std::size_t text_start = ui::HelpRecordAt(static_cast<long>(categories.size()) + 1);
  for (const HelpCategory& c : categories) {
    offsets.push_back(static_cast<std::int32_t>(text_start + texts.size()));
    for (const std::string& line : c.lines) texts += line + ui::kHelpLineEnd;
    texts += std::string(ui::kHelpEndMark) + ui::kHelpLineEnd;
  }
  std::string file = std::string(ui::kHelpIndexMark) + ui::kHelpLineEnd;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    file += Record(categories[i].number, categories[i].name, offsets[i]);
  }
  file += Record(0, "", ui::kHelpEndOffset);
  return file + texts;
}

// On failure help_file is left as it was and problems holds the reasons; earlier contents of
// problems are discarded.
bool CompileHelpSource(const std::string& source, std::string& help_file,
                       std::vector<HelpProblem>& problems) {
  problems.clear();
  std::vector<ParsedCategory> parsed = Parse(source, problems);
  // Added only when nothing else was reported, since a source whose headers were all refused
  // already has its messages.
  if (parsed.empty() && problems.empty()) problems.push_back({1, "no @category in the source"});
  Check(parsed, problems);
  if (!problems.empty()) {
    // Parse and Check each add problems in their own order; the stable sort merges them by line
    // and keeps the order found within a line.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const HelpProblem& a, const HelpProblem& b) { return a.line < b.line; });
    return false;
  }
  std::vector<HelpCategory> categories;
  for (const ParsedCategory& p : parsed) {
    HelpCategory c{p.number, p.name, {}};
    for (std::size_t i = 0; i < p.pages.size(); ++i) {
      // The mark goes between pages, so a category of one page has none.
      if (i > 0) c.lines.push_back(ui::kHelpPageMark);
      for (const SourceLine& line : p.pages[i].lines) c.lines.push_back(line.text);
    }
    categories.push_back(c);
  }
  help_file = LayOutHelpFile(categories);
  return true;
}

std::string FormatHelpProblem(const std::string& source_name, const HelpProblem& problem) {
  return source_name + ":" + std::to_string(problem.line) + ": " + problem.message;
}

}  // namespace tools
