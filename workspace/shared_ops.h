// Small operations nearly every procedure uses: the press-any-key wait, the window
// shadow and opening a file with a report on failure.
#pragma once

#include <cstdio>
#include <memory>

namespace workspace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Writes " Press any key to continue:" at the cursor, waits for a key or a mouse button
// and discards everything pending (the key that ended the wait included).
void wait_for_key();

// Gives the active window the program's shadow: 0x70 on a monochrome display, else 0x08.
void shadow_window();

// Writes "\n%c Cannot open file %s!\n\r" (with the bell) into the active window and waits
// for a key.
void report_cannot_open(const char* name);

// Opens name with the stdio mode. On failure writes "\n%c Cannot open file %s!\n\r"
// (with the bell) into the active window, waits for a key and returns null.
FilePtr open_file_checked(const char* name, const char* mode);

}  // namespace workspace
