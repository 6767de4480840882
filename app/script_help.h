// The part of varnex --help that teaches the command language: its rules and an example
// of every command, from the command table.
#pragma once

#include <string>

namespace app {

std::string script_usage_text();

}  // namespace app
