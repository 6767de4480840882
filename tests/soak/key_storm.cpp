// The key storm: the real program in tmux (the sanitizer build under `make soak`) takes
// episodes of random keys and mouse reports until SOAK_SECONDS (60 by default) have
// passed. Each episode chooses a main-menu item, storms it, and finds its way back to the
// main menu; after it the program must be running and the main menu must look as it did
// at the start (the count of active sets aside). At the end, X must end the program with
// code 0, the terminal modes as they were and nothing on standard error (no sanitizer
// report). The storm follows SOAK_SEED, or a new seed that it prints: a failing seed
// replays with SOAK_SEED=... make soak.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/main_menu_items.h"
#include "tests/e2e/tmux_session.h"

namespace {

using e2e::TmuxSession;

// Every main-menu item's letter but Exit's.
std::string ItemLetters() {
  std::string letters;
  for (const ui::MenuRow& item : app::kMainMenuItems) {
    if (item.tag != app::kTagExit) letters += item.quick;
  }
  return letters;
}
const std::string kItems = ItemLetters();
// Keys of the storm, by tmux name. X and Ctrl-C are left out: at the main menu they end
// the program, which is no fault.
const std::vector<std::string> kStormKeys = {
    "a", "b", "c", "d", "e", "f", "i", "l", "m", "n", "p", "q", "r", "s", "t", "u", "w",
    "y", "A", "D", "N", "Q", "0", "1", "2", "3", "5", "9", ",", ".", "-", "+", "*", "/",
    "Space", "Enter", "Enter", "Escape", "BSpace", "Tab", "Up", "Down", "Left", "Right",
    "Home", "End", "PPage", "NPage", "IC", "DC", "F1"};
// Ways back to the main menu, tried in turn until it shows.
const std::vector<std::vector<std::string>> kWaysBack = {
    {"Escape"}, {"Escape"}, {"Enter"}, {"q", "y"}, {"n"}, {"0", "Enter"},
    {"0", ",", "1", ",", "1", "Enter"}, {"Escape"}, {"Enter"}};
constexpr int kMaxWaysBack = 90;

std::string DataFile() {
  return "3\nLow                     \n5\n1.000000\n2.000000\n3.000000\n4.000000\n5.000000\n"
         "High                    \n5\n2.000000\n4.000000\n7.000000\n8.000000\n12.000000\n"
         "Nine                    \n9\n5.000000\n15.000000\n95.000000\n95.000000\n"
         "95.000000\n95.000000\n95.000000\n95.000000\n95.000000\n";
}

// The screen with the count of active sets blotted out.
std::vector<std::string> MenuShape(TmuxSession& s) {
  static const std::regex count("currently active = [0-9]+");
  std::vector<std::string> lines = s.Lines();
  for (std::string& line : lines) line = std::regex_replace(line, count, "currently active = #");
  return lines;
}

// Waits until the screen stops changing (two captures alike), within a limit.
void Settle(TmuxSession& s) {
  std::vector<std::string> last = s.Lines();
  s.WaitFor([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::vector<std::string> now = s.Lines();
    bool same = now == last;
    last = std::move(now);
    return same;
  }, 3000);
}

class KeyStorm {
 public:
  KeyStorm(unsigned seed, int seconds) : seed_(seed), random_(seed), seconds_(seconds) {}

  void Run() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
    StartSession();
    if (HasFatalFailure()) return;
    int episode = 0;
    while (std::chrono::steady_clock::now() < end) {
      ++episode;
      Episode(episode);
      if (HasFailure()) return;
    }
    ASSERT_TRUE(s_->Press("x").ExpectExit(0));
    CheckEnd("the end");
    std::printf("soak: %d episodes, %d restarts after Exit from the menu\n", episode, restarts_);
  }

 private:
  static bool HasFailure() { return ::testing::Test::HasFailure(); }
  static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }

  void StartSession() {
    e2e::SessionOptions options;
    options.capture_stderr = true;
    s_ = std::make_unique<TmuxSession>(options);
    s_->WriteFile("SOAK.VDS", DataFile());
    s_->Start({"-Isoak"});
    ASSERT_TRUE(s_->Expect("Press any key to continue:").Press("Enter").Expect("Enter selection"));
    Settle(*s_);
    menu_ = MenuShape(*s_);
  }

  bool AtMenu() { return MenuShape(*s_) == menu_; }

  // The program ended by itself: only the menu's Exit may do that, and cleanly.
  bool Ended(const std::string& when) {
    std::optional<int> code = s_->WaitForExit(0);
    if (!code) return false;
    EXPECT_EQ(*code, 0) << when << "\n" << Trail() << s_->Dump();
    CheckEnd(when);
    return true;
  }

  void CheckEnd(const std::string& when) {
    EXPECT_TRUE(s_->TerminalModesRestored()) << when << "\n" << Trail();
    EXPECT_EQ(s_->ProgramErrors(), "") << when << "\n" << Trail();
  }

  std::string Trail() const {
    return "replay with SOAK_SEED=" + std::to_string(seed_) + "; keys of this episode: " +
           trail_ + "\n";
  }

  void Send(const std::string& key) {
    trail_ += key + " ";
    if (key.rfind("mouse", 0) == 0) {
      const int row = Pick(25), col = Pick(80);
      if (key == "mouse-move") s_->MouseMove(row, col);
      else s_->Click(row, col, key == "mouse-right" ? 3 : 1);
    } else {
      s_->Key(key);
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string StormKey() {
    const int roll = Pick(20);
    if (roll == 0) return "mouse-move";
    if (roll == 1) return Pick(3) == 0 ? "mouse-right" : "mouse-left";
    return kStormKeys[static_cast<std::size_t>(Pick(static_cast<int>(kStormKeys.size())))];
  }

  void Episode(int episode) {
    const char item = kItems[static_cast<std::size_t>(episode) % kItems.size()];
    trail_.clear();
    Send(std::string(1, static_cast<char>(item + 'a' - 'A')));
    // The storm stops as soon as the main menu is back, so that it never plays the menu.
    for (int n = 1 + Pick(40); n > 0; --n) {
      if (s_->ServerGone()) return;
      if (AtMenu() || Ended("in the storm")) break;
      Send(StormKey());
    }
    Settle(*s_);
    for (int tries = 0;; ++tries) {
      if (s_->ServerGone()) return;
      if (Ended("on the way back")) {
        if (HasFailure()) return;
        ++restarts_;
        StartSession();
        return;
      }
      if (AtMenu()) break;
      if (tries == kMaxWaysBack) {
        ADD_FAILURE() << "episode " << episode << " (" << item
                      << "): no way back to the main menu\n" << Trail() << s_->Dump();
        return;
      }
      // One key at a time, looking between them: a key typed ahead of a question is
      // dropped, and one more after the menu is back would play the menu.
      for (const std::string& key : kWaysBack[static_cast<std::size_t>(tries) % kWaysBack.size()]) {
        if (AtMenu()) break;
        Send(key);
        Settle(*s_);
      }
    }
  }

  unsigned seed_;
  std::mt19937 random_;
  int seconds_;
  std::unique_ptr<TmuxSession> s_;
  std::vector<std::string> menu_;
  std::string trail_;
  int restarts_ = 0;
};

TEST(Soak, KeyStormAcrossTheMainMenu) {
  const char* seed_text = std::getenv("SOAK_SEED");
  const char* seconds_text = std::getenv("SOAK_SECONDS");
  const unsigned seed = seed_text && *seed_text ? static_cast<unsigned>(std::strtoul(seed_text, nullptr, 10))
                                                : std::random_device{}();
  const int seconds = seconds_text && *seconds_text ? std::atoi(seconds_text) : 60;
  std::printf("soak: seed %u, %d s (replay with SOAK_SEED=%u make soak)\n", seed, seconds, seed);
  std::fflush(stdout);
  KeyStorm(seed, seconds).Run();
}

}  // namespace
