// The keys curses decodes, as the program's key codes: the codes of the terminal's own
// description, and the common sequences (CommonKeySequences in terminal_keys.h) bound to
// key codes of ours wherever the description leaves them free, so that PgUp, PgDn, Ins,
// Del, Home, End and the function keys work under a description that does not name them
// (vt100 names none of the first four).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/keys.h"
#include "ui/terminal_keys.h"

namespace ui {

// Binds the common sequences the description leaves free (a sequence that is free but a
// prefix of a bound one, or the reverse, stays unbound). Call once curses is set up.
void DefineCommonKeySequences();

// The curses codes of the function keys, for TranslateFunctionKey.
FunctionKeyCodes CursesKeyCodes();

// The key for what wget_wch gave: a function-key code (is_code, from KEY_CODE_YES), one
// of ours from DefineCommonKeySequences, or a typed character. None for what the program
// has no key for.
std::optional<Key> TranslateCursesInput(bool is_code, unsigned code);

// The keys that bytes typed on a terminal of this type come out as, read through curses
// with the key set-up above: the whole decoding path short of a terminal, for the tests.
// None when curses does not know the type.
std::optional<std::vector<Key>> DecodeTypedBytes(const std::string& terminal_type,
                                                 const std::string& bytes);

}  // namespace ui
