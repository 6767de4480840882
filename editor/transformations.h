// The editor's T key: the transformation menu over the working copy.
#pragma once

#include <string>

#include "editor/transform_math.h"

namespace editor {

// Shows the transformation menu and applies the chosen operation to the first count of
// the 200 values (the editor's working copy), asking for the constant where one is needed
// (a word or a number beyond single precision asks again). Returns true when the values
// were transformed; false when the menu or the constant's prompt was left with Esc, or the
// reply to the prompt was empty, or when some value (or the constant)
// has no defined result, which is said in the window with the bell and a key wait and
// leaves every value as it was. Leaves the text attribute at 0x30 for the editor.
bool transform_values(double* values, int count);

// The words the window shows when a transformation was refused, the bell included, ending
// in " Nothing was changed.\n\n\r"; empty when outcome is no trouble.
std::string trouble_words(const TransformOutcome& outcome, float c);

}  // namespace editor
