// libFuzzer target for the reader of the command language, against the program's command
// table: any bytes give lines or mistakes, never a crash; each mistake names a line and a
// column inside the text and formats to a short message; the numbers of a line that reads
// are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script_commands.h"
#include "script/script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const script::Script s = script::read_script(text, "fuzz.vnx", app::script_command_specs());
  if (!s.errors.empty() && s.errors.size() > script::kMaxErrors + 1) std::abort();
  for (const script::Error& e : s.errors) {
    if (e.line < 1 || e.column < 1) std::abort();
    if (script::format_error(s.file_name, e).size() > 2000) std::abort();
  }
  for (const script::Line& line : s.lines) {
    if (!line.spec || line.number < 1) std::abort();
    for (int set : line.sets) {
      if (set < 0 || set > 25) std::abort();
    }
    for (const script::Choice& c : line.choices) {
      for (double d : c.doubles) {
        if (!std::isfinite(d)) std::abort();
      }
      for (float f : c.singles) {
        if (!std::isfinite(f)) std::abort();
      }
      if (c.set > 25) std::abort();
    }
  }
  return 0;
}
