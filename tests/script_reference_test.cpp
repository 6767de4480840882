// The reference of the command language: README, the man page, the help page "Scripts"
// and varnex --help each give an example of every command, and the examples of each run,
// in order, as one script after varnex /Isample.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/batch.h"
#include "app/script_commands.h"
#include "app/script_help.h"
#include "script/script_reader.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/program_state.h"
#include "ui/printer.h"
#include "workspace/results_log.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Source(const char* path) {
  return testsupport::ReadFileBytes(fs::path(VARNEX_SOURCE_DIR) / path);
}

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

bool IsCommand(const std::string& word) {
  for (const app::ScriptCommand& command : app::script_commands()) {
    if (word == command.spec.name) return true;
  }
  return false;
}

// README: the unindented lines of its fenced blocks that start with a command.
std::vector<std::string> ReadmeExamples() {
  std::vector<std::string> examples;
  bool fenced = false;
  for (const std::string& line : Lines(Source("README.md"))) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
    } else if (fenced && IsCommand(FirstWord(line))) {
      examples.push_back(line);
    }
  }
  return examples;
}

// The man page: the lines between .EX and .EE, roff's escapes undone.
std::vector<std::string> ManPageExamples() {
  std::vector<std::string> examples;
  bool in_example = false;
  for (std::string line : Lines(Source("data/varnex.1"))) {
    if (line == ".EX") {
      in_example = true;
    } else if (line == ".EE") {
      in_example = false;
    } else if (in_example) {
      for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
      for (std::size_t at; (at = line.find("\\e")) != std::string::npos;) line.replace(at, 2, "\\");
      if (IsCommand(FirstWord(line))) examples.push_back(line);
    }
  }
  return examples;
}

// The help page "Scripts": its lines indented by two blanks.
std::vector<std::string> HelpPageExamples() {
  std::vector<std::string> examples;
  bool in_page = false;
  for (const std::string& line : Lines(Source("data/help.txt"))) {
    if (line.rfind("@category", 0) == 0) in_page = line.find(" Scripts") != std::string::npos;
    if (in_page && line.rfind("  ", 0) == 0 && IsCommand(FirstWord(line.substr(2)))) {
      examples.push_back(line.substr(2));
    }
  }
  return examples;
}

// varnex --help: its lines indented by four blanks that start with a command.
std::vector<std::string> UsageExamples() {
  std::vector<std::string> examples;
  for (const std::string& line : Lines(app::script_usage_text())) {
    EXPECT_LE(line.size(), 79u) << line;  // the text fits a terminal of 80 columns
    if (line.rfind("    ", 0) == 0 && IsCommand(FirstWord(line.substr(4)))) {
      examples.push_back(line.substr(4));
    }
  }
  return examples;
}

class ScriptReferenceTest : public testsupport::KitTest {};

TEST_F(ScriptReferenceTest, EveryReferenceHasAnExampleOfEveryCommandAndTheyRun) {
  InstallTableFile();
  fs::copy_file(fs::path(VARNEX_SOURCE_DIR) / "tests/fixtures/scripts/SAMPLE.VDS",
                dir / "SAMPLE.VDS");
  const struct {
    const char* where;
    std::vector<std::string> examples;
  } references[] = {
      {"README.md", ReadmeExamples()},
      {"data/varnex.1", ManPageExamples()},
      {"data/help.txt", HelpPageExamples()},
      {"varnex --help", UsageExamples()},
  };
  for (const auto& reference : references) {
    SCOPED_TRACE(reference.where);
    std::set<std::string> shown;
    std::string script;
    for (const std::string& example : reference.examples) {
      shown.insert(FirstWord(example));
      script += example + "\n";
    }
    for (const app::ScriptCommand& command : app::script_commands()) {
      EXPECT_EQ(shown.count(command.spec.name), 1u) << command.spec.name << " has no example";
    }
    testsupport::ResetProgramState();
    ui::SetPrinterCommand("cat > printed.txt");
    testsupport::WriteFileBytes(dir / "reference.vnx", script);
    ::testing::internal::CaptureStderr();
    const int status = app::run_batch("reference.vnx", {"/Isample"}, "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0) << script;
    // Each example left its mark: the last one's new log, the export and the copy gone.
    EXPECT_TRUE(fs::exists(dir / "second.out"));
    EXPECT_TRUE(fs::exists(dir / "dose.txt"));
    EXPECT_TRUE(fs::exists(dir / "DOSES.VDS"));
    EXPECT_FALSE(fs::exists(dir / "BACKUP.VDS"));
    EXPECT_NE(testsupport::ReadFileBytes(dir / "VARNEX2.OUT").find("Results of U-test."),
              std::string::npos);
    fs::remove(dir / "second.out");
    fs::remove(dir / "dose.txt");
    fs::remove(dir / "DOSES.VDS");
  }
}

// README's example of a mistake is what the reader says for that line.
TEST(ScriptReferenceReadme, TheExampleOfAMistakeIsTheReadersOwn) {
  const std::vector<std::string> lines = Lines(Source("README.md"));
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("analysis.vnx:3:", 0) != 0) ++at;
  ASSERT_LT(at + 2, lines.size()) << "README has no example of a mistake";
  const std::string example = lines[at] + "\n" + lines[at + 1] + "\n" + lines[at + 2] + "\n";
  const std::string line = lines[at + 1].substr(4);
  const script::Script s = script::read_script("summary A\nsummary B\n" + line + "\n",
                                               "analysis.vnx", app::script_command_specs());
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(script::format_error("analysis.vnx", s.errors.front()), example);
}

}  // namespace
