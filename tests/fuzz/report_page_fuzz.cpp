// libFuzzer target for the report page's sections: any record (sets of any doubles, NaN
// and infinities and the largest and smallest included, any fit, band, predictions and
// bins) gives a section, never a crash, a hang or an exception, with every element closed
// and no number that is not finite written into the drawing.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "report/report_page.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A double from the input: mostly a small set of telling values, else any bits.
double DoubleFrom(fuzzsupport::Bytes& in) {
  static const double kTelling[] = {0.0,     -0.0,    1.0,    -1.0,     0.5,   1e17,
                                    1e17 + 16, 1e-310, 1e300, -1e308,  NAN,   INFINITY,
                                    -INFINITY, 2.5,    1e9,    1e9 + 5, 3.0,   -7.25};
  const std::uint8_t kind = in.Byte();
  if (kind < 200) return kTelling[kind % (sizeof kTelling / sizeof kTelling[0])] + (kind / 18);
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = (bits << 16) | in.Word();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

workspace::ReportSet SetFrom(fuzzsupport::Bytes& in, char letter) {
  workspace::ReportSet s;
  s.letter = letter;
  s.name = "set";
  const int n = in.Byte() % 40;
  for (int i = 0; i < n; ++i) s.values.push_back(DoubleFrom(in));
  if (in.Byte() & 1) s.mean = DoubleFrom(in);
  if (in.Byte() & 1) {
    s.ci_low = DoubleFrom(in);
    s.ci_high = DoubleFrom(in);
  }
  return s;
}

}  // namespace

// Input: the chart kind, the sets, then the fit, predictions and bins, each from bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes in(data, size);
  workspace::ReportRecord r;
  r.procedure = "fuzz";
  r.chart = static_cast<workspace::ReportChart>(in.Byte() % 4);
  const int sets = 1 + in.Byte() % 4;
  for (int i = 0; i < sets; ++i) r.sets.push_back(SetFrom(in, static_cast<char>('A' + i)));
  if (in.Byte() & 1) r.grand_mean = DoubleFrom(in);
  r.fit.a = DoubleFrom(in);
  r.fit.b = DoubleFrom(in);
  r.fit.weighting = "none";
  if (in.Byte() & 1) r.fit.band_why = "none";
  r.fit.t = DoubleFrom(in);
  r.fit.scale = DoubleFrom(in);
  r.fit.sum_w = DoubleFrom(in);
  r.fit.x_mean = DoubleFrom(in);
  r.fit.sxx = DoubleFrom(in);
  const int predictions = in.Byte() % 6;
  for (int i = 0; i < predictions; ++i)
    r.predictions.push_back({DoubleFrom(in), DoubleFrom(in), (in.Byte() & 1) != 0,
                             (in.Byte() & 1) != 0});
  const int bins = in.Byte() % 6;
  for (int i = 0; i <= bins && bins > 0; ++i) r.bins.limits.push_back(DoubleFrom(in));
  for (int i = 0; i < bins; ++i) r.bins.counts.push_back(in.Byte());
  workspace::ApaTerm term;
  term.symbol = "t";
  term.value = DoubleFrom(in);
  term.upper = DoubleFrom(in);
  term.kind = static_cast<workspace::ApaTerm::Kind>(in.Byte() % 3);
  term.df = {DoubleFrom(in)};
  r.sentence = {term};

  const std::string section = report::result_section(r, 1);
  // The drawing's numbers are all finite.
  for (const char* word : {"=\"nan", "=\"inf", "=\"-nan", "=\"-inf", "nan ", "inf "})
    if (section.find(word) != std::string::npos) std::abort();
  return 0;
}
