// Data files on the real binary in tmux: a file read with -I, written under another name
// from the utilities menu, and read again at the next start; and a file picked with the
// arrows.
#include <string>

#include <gtest/gtest.h>

#include "tmux_session.h"

namespace {

// A set name as the program keeps it: 24 characters, padded with spaces.
std::string Name24() {
  std::string name = "E2E weights";
  name.resize(24, ' ');
  return name;
}
std::string OneSet() { return "1\n" + Name24() + "\n3\n1.500000\n2.500000\n4.000000\n"; }

// Waits for the main menu showing count active sets.
void ExpectMenuWithCount(e2e::TmuxSession& s, int count) {
  ASSERT_TRUE(s.Expect("Number of data sets currently active = " + std::to_string(count)));
  ASSERT_TRUE(s.Expect("Enter selection"));
}

void PassBanner(e2e::TmuxSession& s) {
  ASSERT_TRUE(s.Expect("Press any key to continue:").Press("Enter"));
}

TEST(DataFilesE2E, WriteUnderAnotherNameAndReadItAtTheNextStart) {
  std::string saved;
  {
    e2e::TmuxSession s;
    s.WriteFile("START.VDS", OneSet());
    s.Start({"-istart.dat"});
    PassBanner(s);
    ExpectMenuWithCount(s, 1);
    ASSERT_TRUE(s.TypeText("u").Expect("[ VARNEX Data file Utilities ]"));
    ASSERT_TRUE(s.TypeText("w").Expect("*.VDS ]"));  // the picker, showing START.VDS
    ASSERT_TRUE(s.Expect(" START.VDS"));
    ASSERT_TRUE(s.Press("Escape").ExpectGone("*.VDS ]"));
    ASSERT_TRUE(s.TypeText("saved").Press("Enter").ExpectGone("[ VARNEX Data file Utilities ]"));
    ExpectMenuWithCount(s, 1);
    ASSERT_TRUE(s.TypeText("x").ExpectExit(0));
    saved = s.ReadFile("SAVED.VDS").value_or("");
    EXPECT_EQ(saved, OneSet());
    std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
    EXPECT_NE(log.find("\nSet A     " + Name24() + "\nN = 3\n1.500000\n2.500000\n4.000000\n"),
              std::string::npos)
        << log;
  }
  e2e::TmuxSession s;
  s.WriteFile("SAVED.VDS", saved);
  s.Start({"/Isaved"});
  PassBanner(s);
  ExpectMenuWithCount(s, 1);
  ASSERT_TRUE(s.TypeText("x").ExpectExit(0));
  std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  EXPECT_EQ(log, e2e::TodaysLogHeader() + "\n\nData set A: " + Name24() +
                     "  N=  3\n\r         1.500          2.500          4.000 \n\n\r");
}

TEST(DataFilesE2E, PickAFileWithTheArrowsAndReadIt) {
  e2e::TmuxSession s;
  s.WriteFile("A.VDS", OneSet());
  s.WriteFile("b.vds", "2\n" + Name24() + "\n0\n" + Name24() + "\n1\n9.000000\n");
  s.Start();
  PassBanner(s);
  ExpectMenuWithCount(s, 0);
  ASSERT_TRUE(s.TypeText("u").Expect("[ VARNEX Data file Utilities ]"));
  ASSERT_TRUE(s.TypeText("r").ExpectAt(12, 35, "b.vds"));  // second row of the list
  EXPECT_TRUE(s.ExpectAt(11, 35, "A.VDS"));
  ASSERT_TRUE(s.Press("Down").Press("Enter").ExpectGone("[ VARNEX Data file Utilities ]"));
  ExpectMenuWithCount(s, 2);
  ASSERT_TRUE(s.TypeText("x").ExpectExit(0));
  std::string log = s.ReadFile("VARNEX2.OUT").value_or("");
  EXPECT_NE(log.find("\n\nData set B: " + Name24() + "  N=  1\n\r         9.000 \n\n\r"),
            std::string::npos)
      << log;
}

}  // namespace
