// The help viewer. Until the viewer is part of the program, F1 shows nothing.
#include "ui/help_viewer.h"

namespace ui {

void ShowHelp() {}

}  // namespace ui
