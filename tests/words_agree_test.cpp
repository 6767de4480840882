// The README, the man page and the help text say the same about the command line: the
// data-file name rule changes only the last part of a path, and /I or /O with no name
// after it is ignored. (--help is checked on the real binary, in the end-to-end tests.)
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(VARNEX_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(WordsAgree, NameRuleForPathsAndTheLettersAlone) {
  struct Text {
    const char* what;
    std::string text;
  };
  const Text texts[] = {
      {"README.md", SourceFile("README.md")},
      {"data/varnex.1", SourceFile("data/varnex.1")},
      {"data/help.txt", SourceFile("data/help.txt")},
  };
  for (const Text& t : texts) {
    ASSERT_FALSE(t.text.empty()) << t.what;
    EXPECT_NE(t.text.find("../data/SAMPLE.VDS"), std::string::npos) << t.what;
    EXPECT_NE(t.text.find("with no name after it"), std::string::npos) << t.what;
  }
}

}  // namespace
