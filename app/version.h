// The program's identity, shown on the banner, the main menu and by --version.
#pragma once

namespace app {

constexpr float kVersion = 2.0f;  // printed with "%2.1f"
constexpr const char* kReleaseDate = "08/29/89";

}  // namespace app
