// Inside the kit: what the menu needs to know about the key the reader returned last.
#pragma once

namespace ui::detail {

// True when the key GetKey returned last came from a left click at support level 2 or
// above; row and col are its screen position.
struct MouseClick {
  bool valid = false;
  int row = 0;
  int col = 0;
};
MouseClick LastClick();

}  // namespace ui::detail
