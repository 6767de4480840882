// libFuzzer target for the critical-value table reader: the four look-ups over any table
// file, with any statistic and sizes. No crash, no read out of bounds, and every answer
// is one the look-up may give: a tabulated level (or 0), a finite area or critical value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "stats/critical_values.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

float FloatFrom(fuzzsupport::Bytes& in) {
  const std::uint32_t bits = static_cast<std::uint32_t>(in.Word()) | (static_cast<std::uint32_t>(in.Word()) << 16);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool OneOf(float value, std::initializer_list<float> allowed) {
  for (float a : allowed) {
    if (value == a) return true;
  }
  return false;
}

}  // namespace

// Input: a statistic (4 bytes, a float's bits), three sizes (2 bytes each, signed), then
// the table file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes in(data, size);
  fuzzsupport::FreshKit();
  const float statistic = FloatFrom(in);
  const int a = static_cast<std::int16_t>(in.Word());
  const int b = static_cast<std::int16_t>(in.Word());
  const int c = static_cast<std::int16_t>(in.Word());
  fuzzsupport::WriteFile(stats::kTableFileName, in.Rest());

  if (auto t = stats::lookup_t_level(statistic, a)) {
    if (!OneOf(*t, {0.0f, .05f, .02f, .01f, .002f, .001f})) std::abort();
  }
  if (auto f = stats::lookup_f_level(statistic, b, c)) {
    if (!OneOf(*f, {0.0f, .05f, .01f})) std::abort();
  }
  const stats::ULevel u = stats::lookup_u_level(statistic, b, c);
  if (u.available) {
    if (!OneOf(u.level, {0.0f, .05f, .02f, .002f}) || !std::isfinite(u.critical)) std::abort();
    // The deciding cell is one that u_min is at most; with no level there is none.
    if (u.level == 0.0f ? u.critical != 0.0f : !(statistic <= u.critical)) std::abort();
  }
  if (auto area = stats::lookup_normal_area(statistic)) {
    if (!std::isfinite(*area)) std::abort();
  }
  return 0;
}
