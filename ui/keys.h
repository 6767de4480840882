// PC key codes: scan code times 256 plus character, as the whole program names keys.
#pragma once

#include <cstdint>

namespace ui {

using Key = std::uint16_t;

constexpr Key kKeyEsc = 0x011B;
constexpr Key kKeyBackspace = 0x0E08;
constexpr Key kKeyTab = 0x0F09;
constexpr Key kKeyEnter = 0x1C0D;
constexpr Key kKeyF1 = 0x3B00;
constexpr Key kKeyHome = 0x4700;
constexpr Key kKeyUp = 0x4800;
constexpr Key kKeyPgUp = 0x4900;
constexpr Key kKeyLeft = 0x4B00;
constexpr Key kKeyRight = 0x4D00;
constexpr Key kKeyEnd = 0x4F00;
constexpr Key kKeyDown = 0x5000;
constexpr Key kKeyPgDn = 0x5100;
constexpr Key kKeyIns = 0x5200;
constexpr Key kKeyDel = 0x5300;

// The character byte of a key (0 for keys without one, such as the arrows).
constexpr unsigned char KeyChar(Key key) { return static_cast<unsigned char>(key & 0xFF); }

// The key code a plain character key produces (scan code left 0 where it does not matter).
// Enter, Backspace, Tab and Esc get their full PC codes so that comparisons with the
// constants above hold.
Key KeyForChar(unsigned char ch);

}  // namespace ui
