/*
 * Gives a test its own folder as the current directory, a scripted terminal behind the kit and
 * start-up program state. SetUp builds these up and TearDown takes them down again, leaving the
 * folder before removing it. The log helpers work as a pair: OpenLog fixes the date so that the
 * header is predictable, and CloseLogAndRead closes the log before the file is read.
 */
#include "tests/support/kit_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/program_state.h"
#include "ui/kit.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace testsupport {

namespace fs = std::filesystem;

void KitTest::SetUp() {
  old_cwd_ = fs::current_path();
  std::random_device rd;
  // The process id and a random number keep the folders of test processes running side by side
  // apart.
  dir = fs::temp_directory_path() /
        ("varnex-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  fs::current_path(dir);
  // The reset on the next line needs the terminal to be in place.
  ui::SetTerminal(&term);
  ResetProgramState();
}

void KitTest::TearDown() {
  workspace::reset_results_log();
  ui::ResetHelp();
  ui::SetTerminal(nullptr);
  // Some platforms refuse to remove a current directory, so the old one comes back first; the
  // error_code overload keeps a failed removal from throwing.
  fs::current_path(old_cwd_);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

std::string KitTest::Row(int row) const { return ui::TheScreen().RowText(row); }

std::string KitTest::RowPart(int row, int col, int count) const {
  return Row(row).substr(col, count);
}

std::string KitTest::ScreenText() const {
  std::string text;
  for (int r = 0; r < ui::kScreenRows; ++r) text += Row(r) + "\n";
  return text;
}

unsigned KitTest::Attr(int row, int col) const { return ui::TheScreen().AttrAt(row, col); }

void KitTest::InstallTableFile() const {
  fs::copy_file(fs::path(VARNEX_BUILD_DIR) / "varnex2.dat", dir / "varnex2.dat",
                fs::copy_options::overwrite_existing);
}

void KitTest::InstallHelpFile() const {
  fs::copy_file(fs::path(VARNEX_BUILD_DIR) / "VARNEX2.HLP", dir / "VARNEX2.HLP",
                fs::copy_options::overwrite_existing);
}

void KitTest::OpenLog() const {
  workspace::set_log_date_for_testing(1, 2, 2026);
  ASSERT_TRUE(workspace::open_results_log());
}

std::string KitTest::CloseLogAndRead() const {
  workspace::close_results_log();
  return ReadFileBytes(dir / workspace::results_file_name());
}

std::string KitTest::LogBody() const {
  const std::string log = CloseLogAndRead();
  const std::string header = kLogHeader;
  EXPECT_EQ(log.substr(0, header.size()), header);
  // substr throws when its start lies past the end, so a log shorter than the header gives "" here
  // after the failure recorded above.
  return log.substr(std::min(log.size(), header.size()));
}

void KitTest::AddSet(const std::string& name, const std::vector<double>& values) const {
  workspace::Workspace& ws = workspace::TheWorkspace();
  workspace::DataSet& set = ws.sets[ws.set_count++];
  // Cut, then filled up with blanks: "Controls" (8 characters) gets 16 blanks.
  std::string padded = name.substr(0, workspace::kNameLength);
  padded.resize(workspace::kNameLength, ' ');
  std::snprintf(set.set_name, sizeof set.set_name, "%s", padded.c_str());
  set.value_count = static_cast<std::int16_t>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) set.set_values[i] = values[i];
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace testsupport
