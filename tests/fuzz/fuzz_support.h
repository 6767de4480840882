// What the fuzz targets that drive the kit share: one scripted terminal for the whole
// process, a fresh kit and program state before each input, keys made from input bytes,
// and a private working folder (the readers look for their files in the current one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/scripted_terminal.h"

namespace fuzzsupport {

// The input bytes, taken from the front.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return size_ == 0; }
  std::uint8_t Byte();  // 0 when none are left
  std::uint16_t Word();
  // Up to n bytes (all that are left when n is larger).
  std::string_view Take(std::size_t n);
  std::string_view Rest() { return Take(size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// The terminal, emptied, with the kit, help, input and program state (workspace, results
// log to /dev/null, editor) reset; the first call also moves into a private temporary
// folder. Call at the start of every input.
testsupport::ScriptedTerminal& FreshKit();

// Appends the key for one input byte: a printable byte types itself, CR is Enter, and
// the others choose among Esc, Backspace, Tab, F1, the arrows, Home, End, PgUp, PgDn,
// Ins, Del, and mouse moves and clicks.
void AddKeyForByte(testsupport::ScriptedTerminal& term, std::uint8_t byte);

// Copies the build's critical-value table into the current folder (once a process).
void InstallTableFile();

// Writes a file in the current folder (the private one once FreshKit has run).
void WriteFile(const char* name, std::string_view bytes);

}  // namespace fuzzsupport
