// The help viewer: the help window, the look-ups in the help file and the page loop.
//
// The help file (its layout is in help_file_layout.h) is read afresh on every look-up and page
// change; nothing of it is kept between two openings of the viewer.
#include "ui/help_viewer.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ui/help_file_layout.h"
#include "ui/kit.h"

namespace ui {
namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

constexpr int kIndicatorOffset = 52;
constexpr std::size_t kPieceSize = 80;  // lines are read in pieces of at most 79 bytes

bool SameText(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// True when a piece read from the file is the marker line `mark` (any case).
bool IsMarkLine(const std::string& piece, const char* mark) {
  return SameText(piece, (std::string(mark) + kHelpLineEnd).c_str());
}

// One piece of a line; false at the end of the file with nothing read.
bool ReadPiece(FILE* file, std::string& piece) {
  char buffer[kPieceSize];
  if (std::fgets(buffer, sizeof buffer, file) == nullptr) return false;
  piece = buffer;
  return true;
}

// Discards what the keyboard holds, then reads one key through the key reader.
Key WaitForKey() {
  DiscardKeyboard();
  return GetKey();
}

void ShowMessageAndWait(const std::string& first, const std::string& what) {
  PutText(first.c_str());
  PutText(what.c_str());
  PutText("\nPress a key to continue.");
  WaitForKey();
}

// What a look-up searches for: a category number, or a name (any case).
struct Wanted {
  bool by_name = false;
  int number = 0;
  std::string name;
};

bool RecordMatches(const unsigned char* record, const Wanted& wanted) {
  if (!wanted.by_name) {
    const unsigned char* field = record + kHelpNumberAt;
    auto number = static_cast<std::int16_t>(field[0] | (field[1] << 8));
    return number == wanted.number;
  }
  std::string name(reinterpret_cast<const char*>(record + kHelpNameAt), kHelpNameField);
  name.resize(std::strlen(name.c_str()));
  return SameText(name, wanted.name.c_str());
}

// Looks a category up in the index and leaves the file at its first line. When it is
// not found, says so at the cursor and waits for a key.
bool LookUp(FILE* file, const Wanted& wanted) {
  bool found = false;
  std::string first;
  if (std::fseek(file, 0, SEEK_SET) == 0 && ReadPiece(file, first) && IsMarkLine(first, kHelpIndexMark)) {
    unsigned char record[kHelpRecordBytes];
    while (std::fread(record, 1, sizeof record, file) == sizeof record) {
      const unsigned char* field = record + kHelpOffsetAt;
      std::int32_t offset = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(field[0]) | (static_cast<std::uint32_t>(field[1]) << 8) |
          (static_cast<std::uint32_t>(field[2]) << 16) |
          (static_cast<std::uint32_t>(field[3]) << 24));
      if (offset == kHelpEndOffset) break;
      if (RecordMatches(record, wanted)) {
        // An offset the file cannot seek to leads nowhere: treat it as not found.
        found = offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0;
        break;
      }
    }
  }
  if (!found) {
    ShowMessageAndWait("Help category not found:  ",
                       wanted.by_name ? wanted.name : std::to_string(wanted.number));
  }
  return found;
}

const char* PageIndicator(bool earlier, bool later) {
  if (earlier && later) return "PgUp/PgDn";
  if (earlier) return "\xC4\xC4\xC4\xC4\xC4PgUp";
  if (later) return "\xC4\xC4\xC4\xC4\xC4PgDn";
  return "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
}

// The viewer's state for one opening.
class Viewer {
 public:
  Viewer(FILE* file, const HelpDefinition& definition) : file_(file), def_(definition) {}

  void Run();

 private:
  bool ShowPage();         // shows a page; returns true when it is the last one
  void ShowLine(const std::string& line);
  int RunReferenceMenu(bool last);  // the cross-references: a chosen tag, or -1
  bool ChangePage(int target);      // PgUp/PgDn: true when another page was reached

  FILE* file_;
  const HelpDefinition& def_;
  long start_ = 0;  // S: where the shown category starts
  int page_ = 0;    // p
  int row_ = 0;     // r
  int col_ = 0;     // c
  bool in_reference_ = false;  // the caret switch; never reset at line or page ends
  std::vector<std::string> references_;
};

void Viewer::ShowLine(const std::string& line) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t caret = line.find('^', pos);
    if (caret == std::string::npos) {
      PutText(line.substr(pos).c_str());
      break;
    }
    std::string shown;
    if (caret + 1 < line.size() && line[caret + 1] == '^') {
      shown = line.substr(pos, caret - pos + 1);
      PutText(shown.c_str());
      pos = caret + 2;
    } else {
      shown = line.substr(pos, caret - pos);
      in_reference_ = !in_reference_;
      PutText(shown.c_str());
      // More than a page can hold stay plain text.
      if (!in_reference_ && references_.size() < kHelpPageReferences) {
        if (references_.empty()) BeginMenu();
        references_.push_back(shown);
        AddMenuItem(row_, col_, shown.c_str(), 0, static_cast<int>(references_.size()) - 1, 0);
      }
      pos = caret + 1;
    }
    col_ += static_cast<int>(shown.size());
  }
  ++row_;
  col_ = 0;
}

bool Viewer::ShowPage() {
  for (;;) {
    std::string line;
    bool got = ReadPiece(file_, line);
    bool last = !got || std::feof(file_) || IsMarkLine(line, kHelpEndMark);
    if (last || IsMarkLine(line, kHelpPageMark)) return last;
    ShowLine(line);
  }
}

int Viewer::RunReferenceMenu(bool last) {
  EndMenu(-1, kMenuBoth, def_.xref_attr, def_.xref_attr, def_.xref_attr, def_.bar_attr);
  // Each handler ends the menu at once (Esc) and hands its own key on to the page loop.
  auto hand_on = [](Key key) {
    return [key] {
      RemoveKeyHandler(key);
      PushKey(kKeyEsc);
      PushKey(key);
    };
  };
  InstallKeyHandler(kKeyEsc, hand_on(kKeyEsc));
  if (page_ > 0) InstallKeyHandler(kKeyPgUp, hand_on(kKeyPgUp));
  if (!last) InstallKeyHandler(kKeyPgDn, hand_on(kKeyPgDn));
  int chosen = RunMenu();
  RemoveKeyHandler(kKeyEsc);
  RemoveKeyHandler(kKeyPgUp);
  RemoveKeyHandler(kKeyPgDn);
  return chosen;
}

bool Viewer::ChangePage(int target) {
  std::fseek(file_, start_, SEEK_SET);
  int reached = 0;
  long page_start = start_;
  std::string line;
  while (reached < target) {
    if (!ReadPiece(file_, line) || std::feof(file_) || IsMarkLine(line, kHelpEndMark)) break;
    if (IsMarkLine(line, kHelpPageMark)) {
      ++reached;
      page_start = std::ftell(file_);
    }
  }
  std::fseek(file_, page_start, SEEK_SET);
  if (reached == page_) return false;
  page_ = reached;
  return true;
}

void Viewer::Run() {
  SetTextAttribute(def_.text_attr);
  start_ = std::ftell(file_);
  page_ = 0;
  for (;;) {
    row_ = 0;
    col_ = 0;
    references_.clear();
    bool last = ShowPage();
    PutBorderText(PageIndicator(page_ > 0, !last), kEdgeBottom, kIndicatorOffset,
                  def_.window_attr);
    if (!references_.empty()) {
      int chosen = RunReferenceMenu(last);
      if (chosen >= 0) {
        Wanted wanted{true, 0, references_[chosen]};
        if (LookUp(file_, wanted)) {
          start_ = std::ftell(file_);
        } else {
          std::fseek(file_, start_, SEEK_SET);
        }
        ClearWindow();
        page_ = 0;
        continue;
      }
      references_.clear();
    }
    bool turned = false;
    while (!turned) {
      Key key = WaitForKey();
      if (key == kKeyEsc) {
        ClearKeyQueue();
        return;
      }
      if (key == kKeyPgUp || key == kKeyPgDn) {
        turned = ChangePage(key == kKeyPgUp ? page_ - 1 : page_ + 1);
      }
    }
    ClearWindow();
  }
}

}  // namespace

void ShowHelp() {
  const HelpDefinition definition = TheHelpDefinition();
  // Note the category and the cursor; F1 is an ordinary key while help is shown, and
  // the interrupted input's own key handlers wait outside until help is over.
  const int noted = CurrentHelpCategory();
  const bool cursor_shown = CursorShown();
  SuspendHelpKey();
  KeyHandlerScope handlers;
  // The help window.
  if (OpenWindow({3, 8, 21, 71, kBorderSingle, definition.window_attr,
                  definition.window_attr}) == 0) {
    ResumeHelpKey();
    return;
  }
  // Title, the program's own border text, mouse at level 1, no cursor.
  SetTitle("[ Help ]", kTitleCentre, definition.window_attr);
  if (definition.open_routine != nullptr) definition.open_routine();
  const int mouse_level = MouseSupport();
  if (mouse_level != 0) SetMouseSupport(1);
  HideCursor();
  SetTextAttribute(definition.text_attr);
  if (noted == 0) {
    // Nothing to show.
    PutText("No help category defined.\nPress a key to continue.");
    WaitForKey();
  } else {
    // The file, where the program's locator says (the current directory first, then
    // the installed data folder).
    const std::string path = HelpFilePath(definition.file_name);
    FilePtr file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
      ShowMessageAndWait("Help file not found:  ", definition.file_name + "\nTried " +
                                                      HelpFilePlaces(definition.file_name) + ".");
    } else if (LookUp(file.get(), Wanted{false, noted, ""})) {
      // The category's pages.
      Viewer(file.get(), definition).Run();
    }
  }
  // Everything back as it was, the cursor too: shown only if it was before.
  if (cursor_shown) ShowCursor();
  CloseWindow();
  if (mouse_level != 0) SetMouseSupport(mouse_level);
  ResumeHelpKey();
  MakeHelpCategoryCurrent(noted);
}

}  // namespace ui
