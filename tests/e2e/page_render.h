// The report page rendered by a real browser for the end-to-end tests: headless Chromium
// takes a screenshot of a page (a PNG of the window's size), and the PNG is read back
// (zlib) to see that something was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rendering {
  bool started = false;   // Chromium could start at all (it rendered a trivial page)
  std::string why_not;    // why it could not start
  bool rendered = false;  // the page's PNG was written
  std::string console;    // the page's console messages and errors, one a line
  std::string output;     // Chromium's standard error, for a failure's message
};

// Renders page (a file) to png at width x height; folder holds Chromium's profile.
Rendering RenderPage(const std::string& page, const std::string& png, int width, int height,
                     const std::string& folder);

// An 8-bit RGB or RGBA PNG decoded to RGB pixels; ok false with the reason otherwise.
struct Image {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
  // The pixel's colour as 0xRRGGBB.
  std::uint32_t at(int x, int y) const;
};
Image ReadPng(const std::string& path);

}  // namespace e2e
