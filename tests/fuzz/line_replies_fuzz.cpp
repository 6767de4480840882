// libFuzzer target for the typed replies of the procedures: the frequency distribution's
// bin count ("%d") and limits ("%f"), the transformation constant ("%f"), and
// prediction's range ("%f,%f,%f,%c%f") and individual replies ("%f,%c%f"), each reached
// through its procedure on the scripted terminal with any keys. No crash, no undefined
// behaviour; a procedure that ends closes its windows; and a transformation that says it
// changed the values leaves only finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "editor/transformations.h"
#include "stats/frequency_distribution_dialogue.h"
#include "stats/linear_regression_dialogue.h"
#include "tests/fuzz/fuzz_support.h"
#include "ui/kit.h"
#include "workspace/workspace.h"

namespace {

// A set of up to n values: small whole numbers, halves and large ones from the bytes.
void AddSet(fuzzsupport::Bytes& in, int n) {
  workspace::Workspace& ws = workspace::TheWorkspace();
  workspace::DataSet& set = ws.sets[ws.set_count++];
  std::snprintf(set.set_name, sizeof set.set_name, "%-24s", "Fuzzed");
  const int count = in.Byte() % (n + 1);
  for (int i = 0; i < count; ++i) {
    const int raw = static_cast<std::int8_t>(in.Byte());
    set.set_values[i] = raw % 4 == 0 ? raw * 1e6 : raw / 2.0;
  }
  set.value_count = static_cast<std::int16_t>(count);
}

// The rest of the input as keys, ended by enough Esc and Enter to leave most waits.
void TypeRest(testsupport::ScriptedTerminal& term, fuzzsupport::Bytes& in) {
  for (char ch : in.Rest()) fuzzsupport::AddKeyForByte(term, static_cast<std::uint8_t>(ch));
  for (int i = 0; i < 4; ++i) term.Key(ui::kKeyEsc).Key(ui::kKeyEnter);
}

void Frequency(testsupport::ScriptedTerminal& term, fuzzsupport::Bytes& in) {
  AddSet(in, 40);
  TypeRest(term, in);
  stats::frequency_distribution_dialogue();
}

void Transformation(testsupport::ScriptedTerminal& term, fuzzsupport::Bytes& in) {
  AddSet(in, 40);
  workspace::DataSet& set = workspace::TheWorkspace().sets[0];
  term.Key(ui::KeyForChar("ASMDPLE"[in.Byte() % 7]));
  TypeRest(term, in);
  ui::OpenWindow({0, 0, 24, 79, ui::kBorderNone, 0x30, 0x30});
  if (editor::transform_values(set.set_values, set.value_count)) {
    for (int i = 0; i < set.value_count; ++i) {
      if (!std::isfinite(set.set_values[i])) std::abort();
    }
  }
  ui::CloseWindow();
}

// Item L on two sets, no weighting, then prediction in the mode the input names.
void Prediction(testsupport::ScriptedTerminal& term, fuzzsupport::Bytes& in) {
  AddSet(in, 12);
  AddSet(in, 12);
  term.Type("aba").Type("y").Key(ui::KeyForChar(static_cast<unsigned char>('1' + in.Byte() % 4)));
  TypeRest(term, in);
  stats::linear_regression_dialogue();
}

}  // namespace

// Input: the procedure (1 byte), its data sets (a count byte, then a byte a value), what
// it needs to reach its replies, then the keys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes in(data, size);
  testsupport::ScriptedTerminal& term = fuzzsupport::FreshKit();
  fuzzsupport::InstallTableFile();
  try {
    switch (in.Byte() % 3) {
      case 0: Frequency(term, in); break;
      case 1: Transformation(term, in); break;
      default: Prediction(term, in); break;
    }
  } catch (const testsupport::ScriptExhausted&) {
    return 0;  // still asking when the keys ran out
  }
  if (ui::WindowDepth() != 0) std::abort();
  return 0;
}
