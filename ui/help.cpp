// The current help category and the help definition.
#include "ui/help.h"

#include <cctype>

#include "ui/window_stack.h"

namespace ui {
namespace {

int g_current = 0;
bool g_defined = false;
bool g_key_active = false;
HelpDefinition g_definition;
HelpFileLocator g_locator;

}  // namespace

void SetHelpCategory(int n) {
  g_current = n;
  // The window keeps its own copy, which CloseWindow hands to RestoreHelpCategory when the window
  // becomes active again.
  detail::Active().help_category = n;
}

// The category remembered with the active window stays, so RestoreHelpCategory can still bring it
// back.
void ClearHelpCategory() { g_current = 0; }
int CurrentHelpCategory() { return g_current; }
void MakeHelpCategoryCurrent(int n) { g_current = n; }

void RestoreHelpCategory(int remembered) {
  // With 12 current, a remembered 7 makes 7 current, while 0 leaves 12.
  if (remembered != 0) g_current = remembered;
}

int DefineHelp(const HelpDefinition& definition) {
  // A refused definition changes nothing: an earlier one stays in force.
  if (definition.file_name.empty() || definition.key == 0) return 1;
  HelpDefinition d = definition;
  // toupper is undefined for negative values, which a plain char above 127 may have, hence the
  // cast first.
  for (char& c : d.file_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  g_definition = d;
  g_defined = true;
  g_key_active = true;
  return 0;
}

void SetHelpFileLocator(HelpFileLocator locator) { g_locator = locator; }

std::string HelpFilePath(const std::string& file_name) {
  return g_locator.path ? g_locator.path(file_name) : file_name;
}

std::string HelpFilePlaces(const std::string& file_name) {
  return g_locator.places ? g_locator.places(file_name) : "./" + file_name;
}

const HelpDefinition& TheHelpDefinition() { return g_definition; }
bool HelpDefined() { return g_defined; }
void SuspendHelpKey() { g_key_active = false; }
void ResumeHelpKey() { g_key_active = true; }
bool HelpKeyActive() { return g_key_active; }

void ResetHelp() {
  g_current = 0;
  g_defined = false;
  g_key_active = false;
  g_definition = HelpDefinition{};
  g_locator = HelpFileLocator{};
}

}  // namespace ui
