// The report page: one self-contained, well-formed HTML file with a section for each
// result, rewritten whole after each through the safe writer.
#include "report/report_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/file_faults.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/svg_reading.h"

namespace {

using testsupport::by_tag;
using testsupport::first;
using workspace::ReportRecord;

// Sets just the name and the value. Degrees of freedom, interval ends and levels stay at their
// defaults until the caller fills them in, as the t-test record below does for its t and its
// interval.
workspace::ReportFigure figure(const char* statistic, double value) {
  workspace::ReportFigure f;
  f.statistic = statistic;
  f.value = value;
  return f;
}

// A hand-written result with five values in each set, so a chart that marks each value once has
// ten dots. The angle brackets in the second name are there to go through the page's escaping.
ReportRecord t_test_record() {
  ReportRecord r;
  r.procedure = "t-test";
  r.sets = {{'A', "before", {1, 2, 3, 4, 5}, 3, 1.04, 4.96},
            {'B', "after <treated>", {3, 4, 5, 6, 8}, 5.2, 2.94, 7.46}};
  workspace::ReportFigure t = figure("t", 1.86);
  t.df = 8;
  t.level = 0;
  r.figures = {t};
  workspace::ReportFigure ci = figure("95% CI of mean1 - mean2", -3.36);
  ci.interval = true;
  ci.upper = 0.2;
  ci.df = 8;
  // This figure gets a reason and no value, so its row has to give the reason in words in place of
  // a number.
  workspace::ReportFigure welch;
  welch.statistic = "Welch t (exact p)";
  welch.why = "each set needs at least two values";
  r.exact_figures = {ci, welch};
  workspace::ApaTerm term;
  term.symbol = "t";
  term.df = {8};
  // The sentence's t is negative while the table's figure is 1.86, so the two texts show which of
  // the two each part of the page was made from.
  term.value = -1.86;
  workspace::ApaTerm p;
  p.kind = workspace::ApaTerm::Kind::kP;
  // To three places 0.0999 becomes .100, which also shows that closing zeros are kept.
  p.value = 0.0999;
  r.sentence = {term, p};
  r.chart = workspace::ReportChart::kBoxes;
  return r;
}

// The counts agree with the values: 1 lies from 0 up to 2, while 2, 2 and 3 lie from 2 to 4. The
// record has no figures and no sentence, so a section must also be built without them.
ReportRecord histogram_record() {
  ReportRecord r;
  r.procedure = "Frequency distribution";
  r.sets = {{'C', "score", {1, 2, 2, 3}, {}, {}, {}}};
  r.bins.limits = {0, 2, 4};
  r.bins.counts = {1, 3};
  r.chart = workspace::ReportChart::kHistogram;
  return r;
}

// Asks for boxes with a single value and an unnamed set, the case in which the section must give a
// reason in place of a chart.
ReportRecord undrawable_record() {
  ReportRecord r;
  r.procedure = "Summary statistics";
  r.sets = {{'D', "", {7}, 7, {}, {}}};
  r.figures = {figure("mean", 7)};
  r.chart = workspace::ReportChart::kBoxes;
  return r;
}

// The page's text must not name anything outside it, nor run anything. The one address
// allowed is the SVG namespace: a name, never fetched.
void expect_self_contained(std::string page) {
  // The page is taken by value, so cutting text out of it here leaves the caller's string as it
  // was.
  const std::string svg_namespace = "xmlns=\"http://www.w3.org/2000/svg\"";
  for (std::size_t at; (at = page.find(svg_namespace)) != std::string::npos;)
    page.erase(at, svg_namespace.size());
  // The list holds both "http:" and "xmlns", so it can be searched for only after the permitted
  // namespace has been cut out. Any other namespace left in the page fails on the last entry.
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link", "http:",
                              "https:", "<iframe", "<object", "<embed", "onload", "xmlns"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(ReportPageTest, TheWholePageIsWellFormedAndSelfContained) {
  const std::vector<std::string> sections = {report::result_section(t_test_record(), 1),
                                             report::result_section(histogram_record(), 2),
                                             report::result_section(undrawable_record(), 3)};
  const std::string page = report::page_html(sections);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // page's first bytes without scanning the rest.
  ASSERT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  expect_self_contained(page);
  for (const char* style : {"@page { size: A4; margin: 18mm; }", "break-inside: avoid",
                            "font-variant-numeric: tabular-nums"})
    EXPECT_NE(page.find(style), std::string::npos) << style;

  tinyxml2::XMLDocument doc;
  // An empty string means the page parsed. The elements used below belong to doc, so they are
  // valid only as long as it lives.
  ASSERT_EQ(testsupport::parse_xml(doc, page), "");
  testsupport::Element* html = doc.RootElement();
  ASSERT_STREQ(html->Name(), "html");
  EXPECT_STREQ(html->Attribute("lang"), "en");
  testsupport::Element* meta = first(html, "meta");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->Attribute("charset"), "utf-8");
  const std::vector<testsupport::Element*> results = by_tag(html, "section", "result");
  ASSERT_EQ(results.size(), 3u);

  // The t-test: a heading naming the sets, the figures of the log and the exact ones, the
  // undefined one in words, the sentence, and a chart with its title and description.
  testsupport::Element* t = results[0];
  // The parser turns entities back into characters. Reading "<treated>" as plain text here means
  // the page held it escaped; raw, it would have been a tag.
  EXPECT_EQ(testsupport::all_text(first(t, "h2")), "1. t-test: A (before) and B (after <treated>)");
  const std::vector<testsupport::Element*> rows = by_tag(t, "tr");
  ASSERT_EQ(rows.size(), 1u + 1 + 1 + 1 + 2);  // head, two part headings, three figures
  // Row 0 is the head and row 1 the first part's heading, so the log's t is row 2. Row 3 heads the
  // exact figures, with the interval in row 4 and Welch's t in row 5.
  const std::vector<testsupport::Element*> t_cells = by_tag(rows[2], "td");
  EXPECT_EQ(testsupport::all_text(t_cells[0]), "t");
  EXPECT_EQ(testsupport::all_text(t_cells[1]), "1.86");
  EXPECT_EQ(testsupport::all_text(t_cells[2]), "8");
  EXPECT_EQ(testsupport::all_text(t_cells[4]), "none");
  // The three bytes are the UTF-8 minus sign. The literal is split after them because a hex escape
  // takes in every hex digit that follows, and would swallow the 3.
  EXPECT_EQ(testsupport::all_text(by_tag(rows[4], "td")[1]), "[\xE2\x88\x92" "3.36, 0.2]");
  EXPECT_EQ(testsupport::all_text(by_tag(rows[5], "td")[1]),
            "undefined (each set needs at least two values)");
  testsupport::Element* apa = first(t, "p", "apa");
  ASSERT_NE(apa, nullptr);
  EXPECT_EQ(testsupport::all_text(apa), "t(8) = \xE2\x88\x92" "1.86, p = .100.");
  EXPECT_EQ(by_tag(apa, "i").size(), 2u);
  testsupport::Element* svg = first(t, "svg");
  ASSERT_NE(svg, nullptr);
  // The "r1-" comes from the section's number. It keeps the ids of one chart apart from those of
  // the next, which the check at the end of this test relies on.
  EXPECT_STREQ(svg->Attribute("aria-labelledby"), "r1-chart-title r1-chart-desc");
  // The dots may be spread over several paths, so they are added up: five values in each of two
  // sets make 10.
  std::size_t dots = 0;
  for (testsupport::Element* path : by_tag(svg, "path", "dots"))
    dots += testsupport::path_dots(path).size();
  EXPECT_EQ(dots, 10u);

  // Three limits bound two bins, and each bin is one rectangle.
  EXPECT_EQ(by_tag(results[1], "rect", "bin").size(), 2u);
  // A chart that cannot be drawn says why instead.
  EXPECT_EQ(first(results[2], "svg"), nullptr);
  EXPECT_EQ(testsupport::all_text(first(results[2], "p", "no-chart")),
            "No chart: there is only one value.");

  // Every id on the page is its own.
  std::set<std::string> ids;
  // insert reports false in second when the id is already in the set, so a repeated id fails and
  // is named in the message.
  for (testsupport::Element* e :
       testsupport::find_elements(html, [](testsupport::Element* e) { return e->Attribute("id"); }))
    EXPECT_TRUE(ids.insert(e->Attribute("id")).second) << e->Attribute("id");
}

class ReportFileTest : public testsupport::KitTest {};

TEST_F(ReportFileTest, IsRewrittenAfterEveryResult) {
  report::ReportFile file;
  std::string error;
  // start writes a page straight away, before there is any result, so the file can be read on the
  // next line.
  ASSERT_TRUE(file.start("report.html", &error)) << error;
  std::string page = testsupport::ReadFileBytes("report.html");
  EXPECT_NE(page.find("No results yet"), std::string::npos);
  EXPECT_EQ(file.page_size(), page.size());

  file.add(t_test_record());
  file.add(histogram_record());
  EXPECT_EQ(file.failure(), "");
  // This copy is also the reference for the failed writes below, after which the file must still
  // hold exactly these bytes.
  page = testsupport::ReadFileBytes("report.html");
  EXPECT_EQ(file.page_size(), page.size());
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(testsupport::parse_xml(doc, page), "");
  EXPECT_EQ(by_tag(doc.RootElement(), "section", "result").size(), 2u);

  // A write that fails leaves the whole earlier page and is remembered.
  {
    // The fault lasts until the end of its block, so the later writes are not touched by it.
    testsupport::FailingRename failing;
    file.add(undrawable_record());
  }
  EXPECT_EQ(file.failure(), "Input/output error");
  EXPECT_EQ(testsupport::ReadFileBytes("report.html"), page);
  // So does one that finds the disk full.
  {
    // The page is longer than 1000 bytes, so the write breaks off part way. The new reason then
    // replaces the one remembered from the failed rename.
    testsupport::FileSizeLimit full(1000);
    file.add(undrawable_record());
  }
  EXPECT_EQ(file.failure(), "File too large");
  EXPECT_EQ(testsupport::ReadFileBytes("report.html"), page);
  // The next result brings the page up to date again, the missed ones included.
  file.add(histogram_record());
  EXPECT_EQ(file.failure(), "");
  tinyxml2::XMLDocument again;
  ASSERT_EQ(testsupport::parse_xml(again, testsupport::ReadFileBytes("report.html")), "");
  // Two results written, two whose writes failed and one more make five, so a record must be kept
  // even when the page holding it could not be saved.
  EXPECT_EQ(by_tag(again.RootElement(), "section", "result").size(), 5u);
  EXPECT_EQ(file.page_size(), testsupport::ReadFileBytes("report.html").size());
}

TEST_F(ReportFileTest, AFileThatCannotBeWrittenIsSaidAtStart) {
  std::filesystem::create_directory("folder");
  report::ReportFile file;
  std::string error;
  EXPECT_FALSE(file.start("folder", &error));
  EXPECT_EQ(error, "it is a folder");
  // start does not create a missing parent folder. It returns false with the system's own words,
  // and the same object can be started again after a failure.
  EXPECT_FALSE(file.start("missing/report.html", &error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
