// The report page of a whole session (--report): the real program in tmux runs every
// procedure on a data file; the page is whole after each result, holds a section for each
// in the order computed, and renders in headless Chromium.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "page_render.h"
#include "tmux_session.h"

namespace {

std::string DataFile() {
  std::string text = "3\n";
  auto add = [&text](std::string name, const std::vector<double>& values) {
    name.resize(24, ' ');
    text += name + "\n" + std::to_string(values.size()) + "\n";
    for (double v : values) {
      char line[32];
      std::snprintf(line, sizeof line, "%f\n", v);
      text += line;
    }
  };
  add("dose", {1.2, 2.3, 2.9, 4.1, 4.8, 6.2, 6.8, 8.1, 8.7, 10.3});
  add("response", {3.1, 4.8, 7.2, 9.1, 10.7, 13.4, 15.0, 16.8, 19.3, 21.2});
  add("control", {2.0, 3.5, 2.8, 3.1, 2.2, 4.0, 3.3, 2.6, 9.5});
  return text;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// The page as it stands: whole (it ends as a page ends) with this many results.
void ExpectPage(e2e::TmuxSession& s, int results) {
  const std::string page = s.ReadFile("report.html").value_or("");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(page.size() >= 8 ? page.substr(page.size() - 8) : page, "</html>\n");
  EXPECT_EQ(Count(page, "<section class=\"result\""), results);
}

// The row bands of an image in which a blue of the palette shows, apart by more than gap.
int BlueBands(const e2e::Image& image, int gap) {
  int bands = 0, last = -gap - 1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t c = image.at(x, y);
      const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (b > 150 && b > r + 80 && g < b) {
        if (y - last > gap) ++bands;
        last = y;
        break;
      }
    }
  }
  return bands;
}

TEST(ReportEndToEnd, EveryProcedureOnOnePageThatABrowserRenders) {
  e2e::TmuxSession s;
  s.WriteFile("REP.VDS", DataFile());
  s.Start({"-Irep", "--report", "report.html"});
  ASSERT_TRUE(s.Expect("Press any key to continue"));
  ExpectPage(s, 0);
  ASSERT_TRUE(s.Press("Enter").Expect("Number of data sets currently active = 3"));

  ASSERT_TRUE(s.Press("s").Expect("Which set?"));
  ASSERT_TRUE(s.Press("a").Expect("Press any key to continue"));
  ExpectPage(s, 1);  // the result is on the page while its window is still open
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Which set?"));

  ASSERT_TRUE(s.Press("t").Expect("First set?"));
  ASSERT_TRUE(s.Press("a").Press("c").Expect("t=1.52456     df=17     Not significant."));
  ExpectPage(s, 2);
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Results of t-test."));

  ASSERT_TRUE(s.Press("m").Expect("Enter SMALLER set  ==>"));
  ASSERT_TRUE(s.Press("c").Expect("Enter LARGER set   ==>"));
  ASSERT_TRUE(s.Press("a").Expect("U = 63.000      U' = 27.000"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Results of U-test."));

  ASSERT_TRUE(s.Press("a").Expect("How many groups of data to enter?"));
  ASSERT_TRUE(s.Press("3").Expect("Sets used:  A  B  C"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Sets used:"));

  ASSERT_TRUE(s.Press("f").Expect("[ Available Data Sets ]"));
  ASSERT_TRUE(s.Press("b").Expect("Number of bins (max 20)?"));
  e2e::Step bins = s.TypeText("4").Press("Enter");
  for (const char* limit : {"0", "5", "10", "15", "20"}) bins.Type(limit).Press("Enter");
  ASSERT_TRUE(bins.Expect("Number of values above range= 1"));
  ASSERT_TRUE(s.Press("Enter").ExpectGone("Number of values above range"));

  ASSERT_TRUE(s.Press("l").Expect("Available Data Sets"));
  ASSERT_TRUE(s.Press("a").Expect("DEPENDENT (Y) variable. ==>"));
  ASSERT_TRUE(s.Press("b").Expect("Please enter method of weighting the fit"));
  ASSERT_TRUE(s.Press("a").Expect("Use regression predict values of X or Y?"));
  ExpectPage(s, 6);
  ASSERT_TRUE(s.Press("y").Expect("[ PREDICT X or Y ]"));
  ASSERT_TRUE(s.Press("1").Expect("<return> to quit"));
  e2e::Step predict = s.TypeText("3").Press("Enter");
  predict.Type("12").Press("Enter").Type("0").Press("Enter").Press("Enter");
  ASSERT_TRUE(predict.Expect("Save data in ASCII format for Harvard Graphics?"));
  ExpectPage(s, 7);  // the prediction's section once its mode has ended
  ASSERT_TRUE(s.Press("n").Expect("Enter selection"));
  ASSERT_TRUE(s.Press("x").ExpectExit(0));

  const std::string page = s.ReadFile("report.html").value_or("");
  std::ofstream(VARNEX_BUILD_DIR "/report-session.html", std::ios::binary) << page;
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(page.c_str(), page.size()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
  ExpectPage(s, 7);
  EXPECT_EQ(Count(page, "<svg "), 7);  // a chart for every result
  for (const char* heading :
       {"1. Summary statistics: A (dose)", "2. t-test: A (dose) and C (control)",
        "3. Mann-Whitney U-test: C (control) and A (dose)",
        "4. One-way analysis of variance: A (dose), B (response) and C (control)",
        "5. Frequency distribution: B (response)",
        "6. Linear regression and correlation: A (dose) and B (response)",
        "7. Prediction of Y from X: A (dose) and B (response)"})
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  EXPECT_NE(page.find("<i>r</i>(8) = .997, <i>p</i> &lt; .001, 95% CI [.987, .999]."), std::string::npos)
      << "the regression's sentence";

  // The browser: a trivial page first, to tell a Chromium that cannot start from a page
  // that does not render.
  // The whole page and its picture stay in the build tree, to be looked at.
  const std::string full_png = VARNEX_BUILD_DIR "/report-session.png";
  constexpr int kWidth = 900, kHeight = 16000;  // room for the whole page
  const e2e::Rendering r =
      e2e::RenderPage(s.dir() + "/report.html", full_png, kWidth, kHeight, s.dir());
  if (!r.started) GTEST_SKIP() << r.why_not;
  ASSERT_TRUE(r.rendered) << r.output;
  EXPECT_EQ(r.console, "") << "the page's console";
  const e2e::Image image = e2e::ReadPng(full_png);
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.width, kWidth);
  EXPECT_EQ(image.height, kHeight);
  int last_ink_row = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; x += 3)
      if (image.at(x, y) != 0xFFFFFF) last_ink_row = y;
  EXPECT_LT(last_ink_row, kHeight - 200) << "the page is longer than the window";
  std::printf("the rendered page: %d pixels tall\n", last_ink_row + 1);
  std::size_t ink = 0;
  for (std::size_t i = 0; i < image.rgb.size(); i += 3)
    ink += image.rgb[i] < 200 || image.rgb[i + 1] < 200 || image.rgb[i + 2] < 200;
  EXPECT_GT(ink, image.rgb.size() / 3 / 100) << "hardly anything drawn";
  EXPECT_EQ(BlueBands(image, 150), 7) << "a chart in the palette's blue for each result";

  // The top of the page, kept in the build tree for the README's picture.
  const e2e::Rendering top = e2e::RenderPage(s.dir() + "/report.html",
                                             VARNEX_BUILD_DIR "/report-example.png", 900, 1200,
                                             s.dir());
  EXPECT_TRUE(top.rendered) << top.output;
}

}  // namespace
