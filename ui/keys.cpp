/*
 * Gives four control characters their full key constants and returns others unchanged.
 */
#include "ui/keys.h"

namespace ui {

Key KeyForChar(unsigned char ch) {
  switch (ch) {
    case 13: return kKeyEnter;
    case 8: return kKeyBackspace;
    case 9: return kKeyTab;
    case 27: return kKeyEsc;
    default: return ch;
  }
}

}  // namespace ui
