/*
 * Turns raw fuzz input into what the targets need: numbers and text drawn from a shrinking byte
 * view, keys for the scripted terminal, and files on disk. FreshKit has to come before WriteFile
 * or InstallTableFile, because both use relative names and would otherwise write into the folder
 * the process was started from. Setup that fails aborts, so it shows up as a crash instead of a
 * quiet pass.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/program_state.h"
#include "ui/kit.h"
#include "workspace/results_log.h"
#include "workspace/workspace.h"

namespace fuzzsupport {
namespace {

std::optional<testsupport::ScriptedTerminal> g_term;

// Empty until the folder is entered, so it doubles as the flag that keeps later inputs from making
// another.
std::string g_folder;

// A folder of our own, so that files written for one input never meet another process's;
// it goes when the process ends normally.
void EnterPrivateFolder() {
  if (!g_folder.empty()) return;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/varnex-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
  g_folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
  });
}

// Picked by byte modulo the count, so reordering or adding entries changes which keys a saved
// input types.
constexpr ui::Key kOtherKeys[] = {
    ui::kKeyEsc,  ui::kKeyBackspace, ui::kKeyTab,  ui::kKeyF1,   ui::kKeyUp,
    ui::kKeyDown, ui::kKeyLeft,      ui::kKeyRight, ui::kKeyHome, ui::kKeyEnd,
    ui::kKeyPgUp, ui::kKeyPgDn,      ui::kKeyIns,  ui::kKeyDel,  ui::kKeyEnter,
};
constexpr int kOtherKeyCount = sizeof kOtherKeys / sizeof kOtherKeys[0];

}  // namespace

// The targets that use FreshKit work in a private folder, where relative corpus and
// artifact paths would no longer lead anywhere: refuse them before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    const std::string arg = (*argv)[i];
    // Index where a path starts in the argument: 17 for "-artifact_prefix=out/", 0 for a bare
    // corpus path, npos for other flags.
    const std::size_t at = arg.rfind("-artifact_prefix=", 0) == 0 ? arg.find('=') + 1
                           : arg[0] == '-'                       ? std::string::npos
                                                                 : 0;
    if (at != std::string::npos && arg.size() > at && arg[at] != '/') {
      std::fprintf(stderr, "%s: give corpus and artifact paths as absolute paths (%s)\n",
                   (*argv)[0], arg.c_str());
      std::exit(2);
    }
  }
  return 0;
}

std::uint8_t Bytes::Byte() {
  if (size_ == 0) return 0;
  --size_;
  return *data_++;
}

// Low byte first: 0x34 0x12 gives 0x1234, and a lone 0x34 gives 0x0034. Separate statements fix
// the order of the two reads.
std::uint16_t Bytes::Word() {
  std::uint16_t low = Byte();
  return static_cast<std::uint16_t>(low | (Byte() << 8));
}

// The view points into the input buffer and copies nothing, so it must not outlive it.
std::string_view Bytes::Take(std::size_t n) {
  if (n > size_) n = size_;
  std::string_view taken(reinterpret_cast<const char*>(data_), n);
  data_ += n;
  size_ -= n;
  return taken;
}

testsupport::ScriptedTerminal& FreshKit() {
  EnterPrivateFolder();
  g_term.emplace();
  ui::SetTerminal(&*g_term);
  testsupport::ResetProgramState();
  workspace::set_results_file_name("/dev/null");
  workspace::set_log_date_for_testing(1, 2, 2026);
  if (!workspace::open_results_log()) std::abort();
  return *g_term;
}

void AddKeyForByte(testsupport::ScriptedTerminal& term, std::uint8_t byte) {
  if (byte >= 32 && byte <= 126) {
    term.Key(ui::KeyForChar(byte));
  } else if (byte == '\r' || byte == '\n') {
    term.Key(ui::kKeyEnter);
  } else if (byte >= 0xF0) {
    // The mouse, somewhere on the screen.
    const int row = (byte & 0x07) * 3, col = (byte & 0x07) * 10;
    // 0xFD gives row 15, column 50, button 3.
    if (byte & 0x08) term.Click(row, col, byte & 1 ? 3 : 1);
    else term.MouseMove(row, col);
  } else {
    term.Key(kOtherKeys[byte % kOtherKeyCount]);
  }
}

void InstallTableFile() {
  static bool installed = false;
  if (installed) return;
  std::FILE* from = std::fopen(VARNEX_BUILD_DIR "/varnex2.dat", "rb");
  if (from == nullptr) std::abort();
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, from)) > 0;) bytes.append(buffer, n);
  std::fclose(from);
  WriteFile("varnex2.dat", bytes);
  installed = true;
}

void WriteFile(const char* name, std::string_view bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  // An empty view may hold a null pointer, so it skips fwrite; opening with "wb" has already
  // emptied the file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

}  // namespace fuzzsupport
