// The base of every test that drives the kit or a procedure: a fresh scripted terminal,
// the kit initialised, the program-wide state (workspace, results log, the main menu's
// last choice, the editor's auto mode) reset, and the test running in
// its own empty temporary folder (removed afterwards).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scripted_terminal.h"

namespace testsupport {

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The character bytes of a screen row (80 bytes, code page 437).
  std::string Row(int row) const;
  // The characters of a screen row from col, count bytes long.
  std::string RowPart(int row, int col, int count) const;
  // Every screen row joined with '\n' (handy in failure messages).
  std::string ScreenText() const;
  unsigned Attr(int row, int col) const;

  // Copies the generated critical-value table (and help file, when built) into the test
  // folder.
  void InstallTableFile() const;
  void InstallHelpFile() const;
  // Opens the results log in the test folder (VARNEX2.OUT) with a fixed date 1/2/2026.
  void OpenLog() const;
  // Closes the log and returns the bytes of the results file.
  std::string CloseLogAndRead() const;
  // The dated header that OpenLog's log starts with.
  static constexpr const char* kLogHeader = "VARNEX2 output file   1/2/2026\n\n\r";
  // Closes the log and returns its bytes after kLogHeader (a failure when the log does not
  // start with it).
  std::string LogBody() const;

  // Puts a data set into the workspace at the next letter; the name is padded to 24.
  void AddSet(const std::string& name, const std::vector<double>& values) const;

  ScriptedTerminal term;
  std::filesystem::path dir;  // the test's temporary folder (the current directory)

 private:
  std::filesystem::path old_cwd_;
};

// The whole contents of a file ("" when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace testsupport
