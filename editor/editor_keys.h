// The editor's key loop.
#pragma once

#include "editor/editor_state.h"
#include "ui/keys.h"

namespace editor {

enum class LoopEnd { kSaved, kAbandoned };

// A key as the loop compares it: a letter or digit becomes its upper-case character, a
// punctuation character becomes that character, any other key keeps its full code.
ui::Key normalize_key(ui::Key key);

// Runs the key loop over the drawn editor screen until the user saves (X) or abandons
// (Q, then y). Changes only the working copy.
LoopEnd run_key_loop(EditorState& ed);

}  // namespace editor
