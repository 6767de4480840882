/*
 * Renders a page by running headless Chromium twice through the shell, first on a tiny probe page
 * and then on the page itself, so that a browser that cannot start is told apart from a page that
 * fails. Both runs share the profile and the error file in the caller's folder, and that file is
 * read after each run before the next overwrites it. The PNG is decoded separately: its chunks are
 * gathered, inflated as one zlib stream, unfiltered row by row and reduced to RGB.
 */
#include "page_render.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs Chromium on url; its standard error goes to err. True when it exited with 0.
bool Chromium(const std::string& url, const std::string& png, int width, int height,
              const std::string& folder, const std::string& err) {
  // Paths and the URL stand between single quotes for the shell, so none may contain one. A run
  // stopped by the 120-second timeout exits with a nonzero status and counts as failed.
  const std::string command =
      "timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--no-first-run --disable-extensions --enable-logging=stderr --v=0 "
      "--user-data-dir='" + folder + "/chromium-profile' --window-size=" +
      std::to_string(width) + "," + std::to_string(height) + " --screenshot='" + png + "' '" +
      url + "' >/dev/null 2>'" + err + "' </dev/null";
  return std::system(command.c_str()) == 0;
}

// PNG stores its integers high byte first: 00 00 03 84 gives 900. The cast to uint8_t keeps a byte
// above 0x7F from being sign-extended where char is signed.
std::uint32_t Be32(const std::string& s, std::size_t at) {
  return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// Picks the neighbour nearest to a + b - c. With a=10, b=20, c=12 the estimate is 18, the
// distances are 8, 2 and 6, and b wins. Ties must go to a, then b, then c, or the decoded pixels
// differ from the encoded ones.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

Rendering RenderPage(const std::string& page, const std::string& png, int width, int height,
                     const std::string& folder) {
  Rendering r;
  const std::string probe = folder + "/chromium-probe.html";
  std::ofstream(probe) << "<!DOCTYPE html><html><body><p>probe</p></body></html>\n";
  const std::string probe_png = folder + "/chromium-probe.png";
  const std::string err = folder + "/chromium.err";
  if (!Chromium("file://" + probe, probe_png, 200, 100, folder, err) || !fs::exists(probe_png)) {
    r.why_not = "Chromium cannot start here: " + Slurp(err).substr(0, 2000);
    return r;
  }
  r.started = true;
  // A picture left by an earlier run would otherwise pass for this page's.
  fs::remove(png);
  const bool ran = Chromium("file://" + fs::absolute(page).string(), png, width, height, folder, err);
  r.output = Slurp(err);
  r.rendered = ran && fs::exists(png);
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    if (line.find(":CONSOLE") != std::string::npos) r.console += line + "\n";
  return r;
}

std::uint32_t Image::at(int x, int y) const {
  // No bounds check: x and y must lie inside the image.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return (std::uint32_t(rgb[i]) << 16) | (std::uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
}

Image ReadPng(const std::string& path) {
  Image image;
  const std::string s = Slurp(path);
  // 33 bytes are the 8-byte signature plus a whole IHDR chunk (12 bytes of framing, 13 of data).
  if (s.size() < 33 || s.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    image.error = "not a PNG";
    return image;
  }
  std::string idat;
  int depth = 0, colour = 0, interlace = 0;
  for (std::size_t at = 8; at + 12 <= s.size();) {
    const std::uint32_t length = Be32(s, at);
    const std::string type = s.substr(at + 4, 4);
    if (at + 12 + length > s.size()) break;
    if (type == "IHDR") {
      image.width = static_cast<int>(Be32(s, at + 8));
      image.height = static_cast<int>(Be32(s, at + 12));
      depth = std::uint8_t(s[at + 16]);
      colour = std::uint8_t(s[at + 17]);
      interlace = std::uint8_t(s[at + 20]);
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks at arbitrary points, so they
      // are joined before inflating.
      idat += s.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const int channels = colour == 6 ? 4 : colour == 2 ? 3 : 0;
  if (depth != 8 || channels == 0 || interlace != 0 || image.width <= 0 || image.height <= 0) {
    image.error = "not an 8-bit RGB or RGBA PNG without interlace";
    return image;
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  // Each row is preceded by one filter byte: 900 RGB pixels take 2701 bytes.
  std::vector<std::uint8_t> raw((stride + 1) * image.height);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) !=
          Z_OK ||
      raw_size != raw.size()) {
    image.error = "its image data do not inflate to the image's size";
    return image;
  }
  // Undo each row's filter, then keep the colour channels.
  std::vector<std::uint8_t> previous(stride, 0), row(stride);
  image.rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* line = raw.data() + y * (stride + 1);
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // Neighbours are the same channel of the pixel to the left, above and above left, already
      // unfiltered; outside the image they count as 0.
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: break;
      }
      // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
      row[i] = static_cast<std::uint8_t>(line[1 + i] + predicted);
    }
    // An alpha channel is dropped, not blended.
    for (int x = 0; x < image.width; ++x)
      for (int k = 0; k < 3; ++k) image.rgb.push_back(row[x * channels + k]);
    previous = row;
  }
  image.ok = true;
  return image;
}

}  // namespace e2e
