// Small operations nearly every procedure uses: the press-any-key wait, the window
// shadow and opening a file with a report on failure.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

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

// Gives the active window the program's shadow: palette::kMonochromeShadow (0x70) on a
// monochrome display, else palette::kShadow (0x08).
void shadow_window();

// Writes "\n%c Cannot open file %s!\n\r" (with the bell) into the active window, then the
// system's reason as " %s.\n\r" ("Permission denied"), and waits for a key.
void report_cannot_open(const char* name, const std::string& reason);

// Opens name with the stdio mode; "w" and "a" go through open_output_file (safe_file.h),
// so a FIFO or a folder is refused at once and a read-only file is not emptied. On
// failure writes the message of report_cannot_open into the active window, waits for a
// key and returns null.
FilePtr open_file_checked(const char* name, const char* mode);

}  // namespace workspace
