/*
 * Builds the script part of the help text from fixed rules followed by each command's example and
 * purpose, kept in table order because the examples build on one another.
 */
#include "app/script_help.h"

#include "app/script_commands.h"

namespace app {

std::string script_usage_text() {
  std::string text =
      "Scripts (--record FILE writes one, --batch FILE runs one): one command a line,\n"
      "named after its menu item; sets by letter; choices as key=value words (a value\n"
      "with blanks in quotes: name=\"DOSE mg\"); # starts a comment. Every command, with\n"
      "an example (they run in order after varnex /Isample, SAMPLE.VDS with sets A-D):\n";
  // A new table row appears here without a change.
  for (const ScriptCommand& command : script_commands()) {
    text += "    " + std::string(command.example) + "\n";
    text += "        " + std::string(command.purpose) + "\n";
  }
  return text;
}

}  // namespace app
