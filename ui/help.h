// Context help: the current help category and the help definition. F1 in any kit key
// wait shows the current category (the viewer is in help_viewer.h).
#pragma once

#include <cstdint>
#include <string>

#include "ui/keys.h"
#include "ui/window.h"

namespace ui {

// Makes n current and remembers it with the active window.
void SetHelpCategory(int n);
// Makes 0 (none) current.
void ClearHelpCategory();
int CurrentHelpCategory();
// Makes n current without remembering it with the window (RunMenu uses this).
void MakeHelpCategoryCurrent(int n);
// Called by CloseWindow: the category remembered with the window that becomes active
// turns current when it is not 0.
void RestoreHelpCategory(int remembered);

struct HelpDefinition {
  std::string file_name;  // upper case
  Key key = kKeyF1;
  Attr window_attr = 0x71;
  Attr text_attr = 0x71;
  Attr xref_attr = 0x70;
  Attr bar_attr = 0x1F;
  void (*open_routine)() = nullptr;
};

// Where the help file is looked for. The program passes this in, since the kit knows
// nothing of where the program keeps its files: `path` gives the name to open for the
// file's name, `places` every place tried, for the message when it cannot be opened
// ("./VARNEX2.HLP and /usr/share/varnex/VARNEX2.HLP"). Without a locator the bare name
// is opened in the current directory.
struct HelpFileLocator {
  std::string (*path)(const std::string& file_name) = nullptr;
  std::string (*places)(const std::string& file_name) = nullptr;
};
void SetHelpFileLocator(HelpFileLocator locator);
// The help file's path to open, and the places tried, under the locator that is set.
std::string HelpFilePath(const std::string& file_name);
std::string HelpFilePlaces(const std::string& file_name);

// Defines the help system (the file's name is kept in upper case) and installs the help
// key's handler in the key reader. Returns 0, or non-zero when the handler cannot be
// installed (no file name, no key).
int DefineHelp(const HelpDefinition& definition);
const HelpDefinition& TheHelpDefinition();
bool HelpDefined();
// Removes / puts back the help key's handler (the viewer removes it while it runs).
void SuspendHelpKey();
void ResumeHelpKey();
bool HelpKeyActive();
// Forgets the help definition and the locator (tests).
void ResetHelp();

}  // namespace ui
