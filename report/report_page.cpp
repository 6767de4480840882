/*
 * Builds the report page as text and keeps its file up to date. result_section turns one record
 * into markup: heading, set list, figures table, sentence, notes and chart. ReportFile keeps the
 * finished sections, so a new result renders one section, while write puts a fresh page start, the
 * stored sections and the page end into the file again. start must come before add, because it
 * sets the file name and empties the list from which add takes the next number.
 */
#include "report/report_page.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "report/apa.h"
#include "report/box_chart.h"
#include "report/histogram_chart.h"
#include "report/markup.h"
#include "report/numbers.h"
#include "report/scatter_chart.h"
#include "workspace/safe_file.h"

namespace report {
namespace {

constexpr int kTableDigits = 7;  // as the results log

// Goes into the page through raw(). The class names are those the functions below write, so rename
// them in both places. A words cell has one class more in its selector than the td + td rule,
// which lets a reason stay left-aligned and wrap among right-aligned numbers.
constexpr const char* kStyle = R"css(
@page { size: A4; margin: 18mm; }
body { font-family: "DejaVu Serif", Georgia, serif; color: #000; background: #fff;
       max-width: 46em; margin: 1.5em auto; padding: 0 1em; line-height: 1.4; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.15em; margin: 0 0 0.4em; }
p.intro, p.empty { color: #333; }
section.result { break-inside: avoid; page-break-inside: avoid; border-top: 1px solid #888;
                 padding-top: 0.8em; margin-top: 1.2em; }
ul.sets { margin: 0 0 0.5em; padding-left: 1.2em; }
table.figures { border-collapse: collapse; margin: 0.4em 0 0.6em; font-size: 0.92em; }
table.figures th, table.figures td { padding: 0.15em 0.6em; border-bottom: 1px solid #ccc;
                                     text-align: left; vertical-align: top; }
table.figures td + td { text-align: right; font-variant-numeric: tabular-nums;
                        white-space: nowrap; }
table.figures td.words { text-align: left; white-space: normal; }
table.figures tr.part th { border-bottom: 1px solid #000; font-style: italic; }
p.apa { margin: 0.5em 0; }
figure { margin: 0.5em 0; break-inside: avoid; page-break-inside: avoid; }
svg.chart { width: 100%; max-width: 44em; height: auto; font-family: "DejaVu Sans", Arial,
            sans-serif; font-size: 13px; }
svg.chart .chart-title { font-size: 15px; font-weight: bold; }
svg.chart .note { font-size: 12px; }
p.no-chart { font-style: italic; }
@media print { body { margin: 0; max-width: none; } a { color: #000; } }
)css";

// Letter and name, as in "A (height)", or the letter alone when the set has no name.
std::string set_words(const workspace::ReportSet& s) {
  std::string text = std::string(1, s.letter);
  if (!s.name.empty()) text += " (" + s.name + ")";
  return text;
}

// Lists the sets as "A", "A and B" or "A, B and C"; no sets give "". The words function picks the
// form of each set: set_words for headings, set_label for chart titles.
std::string joined(const std::vector<workspace::ReportSet>& sets,
                   std::string (*words)(const workspace::ReportSet&)) {
  std::string text;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i) text += i + 1 == sets.size() ? " and " : ", ";
    text += words(sets[i]);
  }
  return text;
}

// A reason in why wins even when a value is present. The test also guards the dereferences below
// it. An interval with both ends reads "[1.5, 2.5]"; without upper it falls through to the single
// value.
std::string value_text(const workspace::ReportFigure& f) {
  if (!f.why.empty() || !f.value) return "undefined (" + (f.why.empty() ? "no value" : f.why) + ")";
  if (f.interval && f.upper)
    return "[" + general_number(*f.value, kTableDigits) + ", " +
           general_number(*f.upper, kTableDigits) + "]";
  return general_number(*f.value, kTableDigits);
}

// One or two degrees of freedom, as in "2, 27"; df2 is looked at only when df is there.
std::string df_text(const workspace::ReportFigure& f) {
  if (!f.df) return "";
  std::string text = general_number(*f.df, kTableDigits);
  if (f.df2) text += ", " + general_number(*f.df2, kTableDigits);
  return text;
}

// One row of five cells per figure, in the order of the headings in figures_table. A figure
// without df, p or level still gets its empty cell, or the later cells would move one column left.
void figure_rows(Markup& m, const std::vector<workspace::ReportFigure>& figures) {
  for (const workspace::ReportFigure& f : figures) {
    m.open("tr");
    std::string name = f.label.empty() ? f.statistic : f.label;
    if (!f.sets.empty()) name += " (" + f.sets + ")";
    m.element("td", {}, name);
    // Cells after the first are numbers (the style aligns them), or words why not.
    m.element("td", f.why.empty() ? Attributes{} : Attributes{{"class", "words"}}, value_text(f));
    m.element("td", {}, df_text(f));
    m.element("td", {}, f.p ? general_number(*f.p, kTableDigits) : "");
    // A missing level leaves the cell empty, while a level of exactly 0 is a result of its own and
    // reads "none".
    m.element("td", {},
              !f.level ? "" : *f.level == 0 ? "none" : general_number(*f.level, kTableDigits));
    m.close();
  }
}

// Both groups of figures share one table body, each under a heading row that spans the five
// columns; a group without figures gets no heading. A sixth column needs a new heading, a wider
// colspan twice and a cell in figure_rows.
void figures_table(Markup& m, const workspace::ReportRecord& r) {
  m.open("table", {{"class", "figures"}});
  m.open("thead").open("tr");
  for (const char* head : {"Figure", "Value", "df", "p", "Level reached"})
    m.element("th", {{"scope", "col"}}, head);
  m.close().close();
  m.open("tbody");
  if (!r.figures.empty()) {
    m.open("tr", {{"class", "part"}}).element("th", {{"colspan", "5"}}, "As in the results log")
        .close();
    figure_rows(m, r.figures);
  }
  if (!r.exact_figures.empty()) {
    m.open("tr", {{"class", "part"}})
        .element("th", {{"colspan", "5"}}, "Exact figures, double precision")
        .close();
    figure_rows(m, r.exact_figures);
  }
  m.close().close();
}

// An empty svg in the returned Chart tells result_section to print why instead. The set counts are
// tested before sets[0] and sets[1] are read.
Chart chart_of(const workspace::ReportRecord& r, const std::string& id) {
  switch (r.chart) {
    case workspace::ReportChart::kBoxes:
      return box_chart(id, (r.sets.size() == 1 ? "The values of " : "") + joined(r.sets, set_label),
                       r.sets, r.grand_mean);
    case workspace::ReportChart::kScatter:
      // The first set is X and the second is Y, so the title names them in reverse: "B against A".
      if (r.sets.size() < 2) return {"", "the pairs are missing"};
      return scatter_chart(id, set_label(r.sets[1]) + " against " + set_label(r.sets[0]),
                           r.sets[0], r.sets[1], r.fit, r.predictions);
    case workspace::ReportChart::kHistogram:
      if (r.sets.empty()) return {"", "the set is missing"};
      return histogram_chart(id, "Frequencies of " + set_label(r.sets[0]), r.sets[0], r.bins);
    case workspace::ReportChart::kNone:
      break;
  }
  return {};
}

}  // namespace

// The id, "r3" for the third result, also starts the chart's id, "r3-chart", so ids stay distinct
// between sections as long as the numbers do.
std::string result_section(const workspace::ReportRecord& r, int number) {
  const std::string id = "r" + std::to_string(number);
  Markup m;
  m.open("section", {{"class", "result"}, {"id", id}});
  m.element("h2", {}, std::to_string(number) + ". " + r.procedure +
                          (r.sets.empty() ? "" : ": " + joined(r.sets, set_words)));
  m.open("ul", {{"class", "sets"}});
  for (const workspace::ReportSet& s : r.sets)
    m.element("li", {}, "Set " + set_words(s) + ", " + std::to_string(s.values.size()) +
                            (s.values.size() == 1 ? " value" : " values"));
  m.close();
  figures_table(m, r);
  // The sentence is put in by raw(), so apa_sentence has to return finished markup, unlike the
  // notes, which go in as text through element().
  const std::string sentence = apa_sentence(r.sentence);
  if (!sentence.empty()) m.open("p", {{"class", "apa"}}).raw(sentence).close();
  for (const std::string& note : r.notes) m.element("p", {{"class", "note"}}, note);
  if (r.chart != workspace::ReportChart::kNone) {
    const Chart chart = chart_of(r, id + "-chart");
    if (chart.svg.empty()) {
      m.element("p", {{"class", "no-chart"}}, "No chart: " + chart.why + ".");
    } else {
      m.open("figure").raw(chart.svg).close();
    }
  }
  m.close();
  return m.str();
}

namespace {

// The page up to its first section, for count results.
std::string page_start(std::size_t count) {
  // Head and body content come from two separate builders, because the html and body tags are
  // written by hand below and stay open until kPageEnd. Change this function and kPageEnd
  // together.
  Markup head;
  head.open("head");
  head.leaf("meta", {{"charset", "utf-8"}});
  head.leaf("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  head.element("title", {}, "VARNEX report");
  head.open("style").raw(kStyle).close();
  head.close();
  Markup body;
  body.element("h1", {}, "VARNEX report");
  body.element("p", {{"class", "intro"}},
               count == 0 ? "No results yet: each result of the session appears here as it is "
                            "computed."
                          : std::to_string(count) + (count == 1 ? " result" : " results") +
                                ", in the order computed.");
  return "<!DOCTYPE html>\n<html lang=\"en\">" + head.str() + "<body>" + body.str() + "\n";
}

constexpr const char* kPageEnd = "</body></html>\n";

}  // namespace

// Gives the same text as ReportFile::write puts in the file: start, each section with a line
// break, end.
std::string page_html(const std::vector<std::string>& sections) {
  std::string page = page_start(sections.size());
  for (const std::string& s : sections) page += s + "\n";
  return page + kPageEnd;
}

bool ReportFile::start(const std::string& name, std::string* error) {
  name_ = name;
  sections_.clear();
  return write(error);
}

// Each call appends exactly one section, drawn or apologising, so the numbers run on without gaps.
// If result_section throws, nothing has been appended yet and the replacement takes the same
// number.
void ReportFile::add(const workspace::ReportRecord& record) {
  const int number = static_cast<int>(sections_.size()) + 1;
  try {
    sections_.push_back(result_section(record, number));
  } catch (const std::exception& e) {
    // A fault of the page's own must not end the session: the result says so instead.
    Markup m;
    m.open("section", {{"class", "result"}, {"id", "r" + std::to_string(number)}})
        .element("h2", {}, std::to_string(number) + ". " + record.procedure)
        .element("p", {{"class", "no-chart"}},
                 std::string("This result could not be put on the page: ") + e.what() + ".")
        .close();
    sections_.push_back(m.str());
  }
  // write also stores the reason in failure_, where failure() finds it, so the local copy is
  // dropped.
  std::string error;
  write(&error);
}

namespace {

// Writes the pieces to fd in as few system calls as it takes (the page is a few hundred
// pieces of some kilobytes; through stdio each would cost two calls and a copy). False,
// with errno set, when a write fails.
bool write_pieces(int fd, const std::vector<std::string_view>& pieces) {
  std::vector<iovec> rest;
  // Empty pieces are left out, so a writev result of 0 cannot come from a request for no bytes.
  // The const_cast is needed because iovec has a plain pointer, though writev just reads through
  // it.
  for (std::string_view piece : pieces)
    if (!piece.empty()) rest.push_back({const_cast<char*>(piece.data()), piece.size()});
  std::size_t first = 0;
  while (first < rest.size()) {
    // writev refuses more than IOV_MAX entries in one call, so a longer list goes out in several
    // rounds.
    const int count = static_cast<int>(std::min<std::size_t>(rest.size() - first, IOV_MAX));
    const ssize_t written = writev(fd, rest.data() + first, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A return of 0 sets no errno, and the caller builds its message from errno.
      if (written == 0) errno = EIO;
      return false;
    }
    // Skip what went out: whole pieces, then part of the next.
    std::size_t done = static_cast<std::size_t>(written);
    while (first < rest.size() && done >= rest[first].iov_len) done -= rest[first++].iov_len;
    // With pieces of 100, 50 and 200 bytes and 120 written, the first is skipped and done is 20:
    // the second now starts 20 bytes in with 30 left.
    if (done > 0) {
      rest[first].iov_base = static_cast<char*>(rest[first].iov_base) + done;
      rest[first].iov_len -= done;
    }
  }
  return true;
}

}  // namespace

bool ReportFile::write(std::string* error) {
  // The pieces go to the file as they are: the page is never copied into one string.
  const std::string start = page_start(sections_.size());
  // The views point into start, sections_ and literals, which must stay unchanged until the
  // replacement below has returned.
  std::vector<std::string_view> pieces = {start};
  for (const std::string& section : sections_) {
    pieces.push_back(section);
    pieces.push_back("\n");
  }
  pieces.push_back(kPageEnd);
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  const auto failed = workspace::replace_file_contents(
      name_,
      [&pieces](std::FILE* out) -> std::optional<std::string> {
        // Flush first: write_pieces goes straight to the descriptor, and bytes still in the stdio
        // buffer would otherwise land after the page.
        if (std::fflush(out) != 0 || !write_pieces(fileno(out), pieces))
          return workspace::write_error_text(errno);
        return std::nullopt;
      },
      workspace::Durability::kProcessOnly);
  // Success clears an earlier failure. The size changes on success alone, so page_size() describes
  // the last page that was written.
  failure_ = failed ? failed->reason : "";
  if (error) *error = failure_;
  if (!failed) page_size_ = size;
  return !failed;
}

}  // namespace report
