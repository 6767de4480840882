// The file picker: matching, order, the window, the bar and its scrolling, the statuses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/file_picker.h"
#include "ui/kit.h"

namespace {

using testsupport::WriteFileBytes;

// Holds the window depth the callback saw. -1 stands for "not called", a value no real depth can
// have.
int g_depth_when_opened = -1;
// Handed to the picker as its opening callback, which takes no arguments, so it reports through
// the global. The shadow it adds is what the window test reads below the frame at row 22.
void RecordOpening() {
  g_depth_when_opened = ui::WindowDepth();
  ui::AddShadow(0x08);
}

class FilePickerTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    g_depth_when_opened = -1;
  }
  void Files(const std::vector<std::string>& names) {
    for (const std::string& name : names) WriteFileBytes(dir / name, "0\n");
  }
  // The picker of the utilities menu: rows 10-21, columns 33-72.
  std::optional<std::string> Pick() {
    return ui::PickFile({10, 33, 21, 72, ui::kBorderDouble, 0x0F, 0x6F, 0x0F, 1, "*.VDS",
                        RecordOpening});
  }
  // The name shown on a list row (0-9), without the padding.
  std::string Listed(int row) {
    // The frame is at row 10 and column 33 and a blank column follows it, so names start at row
    // 11, column 35. On an empty row find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // result is an empty string.
    std::string text = RowPart(11 + row, 35, 36);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string Path(const std::string& name) { return (dir / name).string(); }
};

TEST(ShortenedAtLeftTest, KeepsTheEndBehindThreeDots) {
  struct Case {
    const char* text;
    int width;
    const char* shown;
  };
  // The text has 10 characters. At width 9 the three dots leave room for its last six, giving
  // ".../A.VDS"; at width 4 one is left. At width 3 only the dots would fit, so nothing is shown.
  const Case cases[] = {
      {"/tmp/A.VDS", 20, "/tmp/A.VDS"}, {"/tmp/A.VDS", 10, "/tmp/A.VDS"},
      {"/tmp/A.VDS", 9, ".../A.VDS"},   {"/tmp/A.VDS", 4, "...S"},
      {"/tmp/A.VDS", 3, ""},            {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::ShortenedAtLeft(c.text, c.width), c.shown) << c.width;
}

TEST_F(FilePickerTest, ListsMatchingNamesOfAnyCaseInByteOrder) {
  // Left out are the name without a dot, the hidden file, the longer extension and the folder made
  // next. Byte order puts capitals before the underscore and the underscore before small letters,
  // so "Z.Vds" precedes "_x.VDS" and "a.VDS" comes after both.
  Files({"b.VDS", "A.vds", "Z.Vds", "_x.VDS", "a.VDS", "c.txt", "VDS", ".hidden.VDS", "x.VDSX"});
  std::filesystem::create_directory(dir / "D.VDS");
  std::optional<std::vector<std::string>> names = ui::MatchingFileNames("*.VDS");
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"A.vds", "Z.Vds", "_x.VDS", "a.VDS", "b.VDS"}));
}

TEST_F(FilePickerTest, WindowBarAndTitleThenEnterGivesTheFullPath) {
  Files({"SECOND.VDS", "FIRST.VDS"});
  std::string before = ScreenText();
  std::string screen;
  unsigned bar = 0, other = 0, border = 0, shadow = 0;
  // The window is gone once Pick returns, so the screen and colours are captured at the picker's
  // first key wait and checked later.
  term.Then([&] {
    screen = ScreenText();
    bar = Attr(11, 35);
    other = Attr(12, 35);
    border = Attr(10, 33);
    shadow = Attr(22, 40);
  });
  term.Key(ui::kKeyEnter);
  std::optional<std::string> picked = Pick();
  ASSERT_TRUE(picked);
  EXPECT_EQ(*picked, Path("FIRST.VDS"));
  EXPECT_EQ(ui::KitStatus(), ui::kStatusOk);
  EXPECT_EQ(g_depth_when_opened, 1);  // called once its own window was open

  // ScreenText holds 81 characters per row, 80 columns and a separator, so row 10, column 33 is at
  // offset 843.
  EXPECT_EQ(screen.substr(10 * 81 + 33, 1), "\xC9");
  EXPECT_EQ(screen.substr(21 * 81 + 72, 1), "\xBC");
  EXPECT_EQ(screen.substr(11 * 81 + 34, 12), " FIRST.VDS  ");
  EXPECT_EQ(screen.substr(12 * 81 + 34, 12), " SECOND.VDS ");
  EXPECT_NE(screen.substr(10 * 81, 80).find("*.VDS ]"), std::string::npos) << screen;
  EXPECT_EQ(bar, 0x0Fu);
  EXPECT_EQ(other, 0x6Fu);
  EXPECT_EQ(border, 0x0Fu);
  EXPECT_EQ(shadow, 0x08u);
  EXPECT_EQ(ScreenText(), before);  // closed again
}

TEST_F(FilePickerTest, ArrowsMoveTheBarAndWrap) {
  Files({"A.VDS", "B.VDS", "C.VDS"});
  struct Case {
    std::vector<ui::Key> keys;
    const char* picked;
  };
  // Each case opens a new picker with the bar on A.VDS. A page key moves past the end of a
  // three-name list, so it stops at the last or first name, while a single arrow step wraps round.
  const Case cases[] = {
      {{ui::kKeyDown, ui::kKeyDown}, "C.VDS"},
      {{ui::kKeyUp}, "C.VDS"},
      {{ui::kKeyEnd, ui::kKeyDown}, "A.VDS"},
      {{ui::kKeyEnd, ui::kKeyHome, ui::kKeyDown}, "B.VDS"},
      {{ui::kKeyPgDn}, "C.VDS"},
      {{ui::kKeyEnd, ui::kKeyPgUp}, "A.VDS"},
  };
  for (const Case& c : cases) {
    for (ui::Key key : c.keys) term.Key(key);
    term.Key(ui::kKeyEnter);
    EXPECT_EQ(Pick(), Path(c.picked)) << c.picked;
  }
}

TEST_F(FilePickerTest, MoreNamesThanRowsScroll) {
  std::vector<std::string> names;
  // Two-digit numbers from 10 to 34 keep byte order equal to number order.
  for (int i = 0; i < 25; ++i) names.push_back("N" + std::to_string(10 + i) + ".VDS");
  Files(names);
  std::vector<std::string> after_end, after_pgup, after_downs;
  auto shown = [&] {
    std::vector<std::string> rows;
    // A star marks the row that has the bar's colour, so one string checks both the name and the
    // bar.
    for (int r = 0; r < 10; ++r) rows.push_back(Listed(r) + (Attr(11 + r, 35) == 0x0F ? "*" : ""));
    return rows;
  };
  term.Then([&] { EXPECT_EQ(shown().back(), "N19.VDS"); })
      .Key(ui::kKeyEnd)
      .Then([&] { after_end = shown(); })
      .Key(ui::kKeyPgUp)
      .Then([&] { after_pgup = shown(); })
      .Key(ui::kKeyHome);
  // From N10, nine steps reach N19 on the bottom row. The tenth scrolls the list by one, so it
  // shows N11 to N20.
  for (int i = 0; i < 10; ++i) term.Key(ui::kKeyDown);
  term.Then([&] { after_downs = shown(); }).Key(ui::kKeyEnter);
  EXPECT_EQ(Pick(), Path("N20.VDS"));
  EXPECT_EQ(after_end.front(), "N25.VDS");
  EXPECT_EQ(after_end.back(), "N34.VDS*");
  // The bar was on N34. A page up moves it ten names to N24, which becomes the top row.
  EXPECT_EQ(after_pgup.front(), "N24.VDS*");
  EXPECT_EQ(after_pgup.back(), "N33.VDS");
  EXPECT_EQ(after_downs.front(), "N11.VDS");
  EXPECT_EQ(after_downs.back(), "N20.VDS*");
}

TEST_F(FilePickerTest, ALetterMovesToTheNextNameStartingWithIt) {
  Files({"apple.VDS", "berry.VDS", "banana.VDS", "cherry.VDS"});
  // The sorted list is apple, banana, berry, cherry. The three keys go to banana, to berry and
  // round to banana again, whatever the case of the letter. In the next script x matches no name
  // and the bar stays on cherry.
  term.Type("b").Type("B").Type("b").Key(ui::kKeyEnter);
  EXPECT_EQ(Pick(), Path("banana.VDS"));
  term.Type("c").Type("x").Key(ui::kKeyEnter);
  EXPECT_EQ(Pick(), Path("cherry.VDS"));
}

TEST_F(FilePickerTest, EscAndNoMatchGiveNothingWithTheirStatus) {
  Files({"A.VDS"});
  term.Key(ui::kKeyEsc);
  EXPECT_EQ(Pick(), std::nullopt);
  EXPECT_EQ(ui::KitStatus(), ui::kStatusEscape);

  std::filesystem::remove(dir / "A.VDS");
  Files({"A.TXT"});
  std::string before = ScreenText();
  // The Esc case above ran the callback, so the marker is reset to show that no window opens here.
  g_depth_when_opened = -1;
  EXPECT_EQ(Pick(), std::nullopt);  // no key is read: the script is empty
  EXPECT_EQ(ui::KitStatus(), ui::kStatusNoMatch);
  EXPECT_EQ(g_depth_when_opened, -1);
  EXPECT_EQ(ScreenText(), before);
}

TEST_F(FilePickerTest, KeysComeThroughTheKitsKeyReader) {
  Files({"A.VDS", "B.VDS"});
  int help_shown = 0;
  // The handler holds a reference to a local counter, so it must be removed before the test
  // returns.
  ui::InstallKeyHandler(ui::kKeyF1, [&] { ++help_shown; });
  term.Key(ui::kKeyDown).Key(ui::kKeyF1).Key(ui::kKeyEnter);
  EXPECT_EQ(Pick(), Path("B.VDS"));
  EXPECT_EQ(help_shown, 1);
  ui::RemoveKeyHandler(ui::kKeyF1);
}

TEST_F(FilePickerTest, AClickOnANamePicksIt) {
  Files({"A.VDS", "B.VDS", "C.VDS"});
  ui::SetMouseSupport(2);
  // Row 20 is list row 9, past the three names. Row 13 is list row 2, which is C.VDS.
  term.Click(20, 40).Click(13, 50);  // first on an empty row: nothing
  EXPECT_EQ(Pick(), Path("C.VDS"));
}

}  // namespace
