#include "editor/transformations.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "editor/transform_math.h"
#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/palette.h"
#include "workspace/shared_ops.h"

namespace editor {
namespace {

namespace palette = workspace::palette;

// A menu row whose tag is the operation.
constexpr ui::MenuRow entry(int row, const char* text, char letter, Operation op) {
  return {row, text, letter, static_cast<int>(op), workspace::help::kTransformations};
}

constexpr ui::MenuRow kEntries[] = {
    entry(1, "A = Add a constant            i+C", 'A', Operation::kAdd),
    entry(3, "S = Subtract a constant       i-C", 'S', Operation::kSubtract),
    entry(5, "M = Multiply by a constant    i*C", 'M', Operation::kMultiply),
    entry(7, "D = Divide by a constant      i/C", 'D', Operation::kDivide),
    entry(9, "P = Power of a constant       i^C", 'P', Operation::kPower),
    entry(11, "L = Log of data               log(i)", 'L', Operation::kLog),
    entry(13, "E = Exponentiation of data    exp(i)", 'E', Operation::kExp),
};

// The window and the menu. Returns the chosen operation's tag, or -1 on Esc.
int run_transformation_menu() {
  ui::OpenWindow({4, 18, 22, 63, ui::kBorderDouble, palette::kFrame, palette::kWindow});
  ui::ClearWindow();
  ui::AddShadow(palette::kShadow);  // always this one, whatever the display
  ui::PlaceCursor(1, 1);
  ui::SetTitle("[ VARNEX Data Transformations ]", ui::kTitleCentre, palette::kFrame);
  ui::PrintFormatted("\n");
  ui::HideCursor();

  ui::BeginMenu();
  ui::AddMenuRows(kEntries, 2);
  ui::EndMenu(static_cast<int>(Operation::kAdd), ui::kMenuDown,
              palette::kWindow, palette::kQuickLetter, palette::kWindow,
              palette::kFrameBar);
  ui::PlaceCursor(16, 2);
  ui::PrintFormatted("[ESC] to cancel, [F1] for help");
  return ui::RunMenu();
}

void print_heading(Operation op) {
  switch (op) {
    case Operation::kAdd: ui::PrintFormatted("\n Add a constant.\n\n"); break;
    case Operation::kSubtract: ui::PrintFormatted("\n Subtract a constant.\n\n"); break;
    case Operation::kMultiply: ui::PrintFormatted("\n Multiply by a constant.\n\n"); break;
    case Operation::kDivide: ui::PrintFormatted("\n Divide by a constant.\n\n"); break;
    case Operation::kPower: ui::PrintFormatted("\n Power of a constant.\n\n"); break;
    default: break;
  }
}

// The constant, read in single precision. A word, or a number beyond single
// precision, is asked for again; Esc or an empty reply gives none, and the window closes
// with the set unchanged.
std::optional<float> ask_constant(Operation op) {
  print_heading(op);
  ui::PrintFormatted(" Enter value: ");
  for (;;) {
    // Esc ends the line as Enter would, and says so.
    bool escaped = false;
    ui::InstallKeyHandler(ui::kKeyEsc, [&escaped] {
      escaped = true;
      ui::PushKey(ui::kKeyEnter);
    });
    char line[256];
    ui::ReadLine(line, sizeof line);
    ui::RemoveKeyHandler(ui::kKeyEsc);
    float c = 0.0f;
    const int converted = std::sscanf(line, "%f", &c);
    if (escaped || converted == EOF) return std::nullopt;
    if (converted == 1 && std::isfinite(c)) return c;
    // "nan" and "inf" convert, but they are words, not numbers; a number beyond single
    // precision is out of range.
    if (converted == 1 && std::isfinite(std::strtod(line, nullptr))) {
      ui::PrintFormatted("%c That number is out of range.\n\r", ui::kBell);
    } else {
      ui::PrintFormatted("%c Please type a number.\n\r", ui::kBell);
    }
    ui::PrintFormatted(" Enter value: ");
  }
}

// Says why nothing was changed, with the bell, and waits for a key.
void report_trouble(const TransformOutcome& outcome, float c) {
  ui::PrintFormatted("%s", trouble_words(outcome, c).c_str());
  workspace::wait_for_key();
}

// Leaves the window when nothing was done, back to the editor's colours.
bool close_without_change() {
  ui::CloseWindow();
  ui::SetTextAttribute(palette::kEditorCell);
  return false;
}

}  // namespace

std::string trouble_words(const TransformOutcome& outcome, float c) {
  char words[256];
  switch (outcome.trouble) {
    case Trouble::kNone: return "";
    case Trouble::kZeroDivisor:
      std::snprintf(words, sizeof words, "\n%c Division by 0 is not defined.\n\r", ui::kBell);
      break;
    case Trouble::kTinyDivisor:
      std::snprintf(words, sizeof words, "\n%c The divisor %g is too small.\n\r", ui::kBell,
                    static_cast<double>(c));
      break;
    default: {
      const char* why = "The result is too large to be stored.";
      if (outcome.trouble == Trouble::kLogOfNegative) {
        why = "A negative value has no logarithm.";
      } else if (outcome.trouble == Trouble::kFractionalPowerOfNegative) {
        why = "A negative value has no fractional power.";
      } else if (outcome.trouble == Trouble::kNegativePowerOfZero) {
        why = "0 has no negative power.";
      }
      std::snprintf(words, sizeof words, "\n%c Value %d of the set is %g.\n\r %s\n\r", ui::kBell,
                    outcome.position, outcome.value, why);
      break;
    }
  }
  return std::string(words) + " Nothing was changed.\n\n\r";
}

bool transform_values(double* values, int count) {
  const int tag = run_transformation_menu();
  // The menu's lines give way to the dialogue.
  ui::ClearWindow();
  ui::ShowCursor();
  // Esc: nothing done.
  if (tag < 0) return close_without_change();
  const Operation op = static_cast<Operation>(tag);
  // The constant, for the operations that take one.
  float c = 0.0f;
  if (needs_constant(op)) {
    const std::optional<float> typed = ask_constant(op);
    if (!typed) return close_without_change();
    c = *typed;
  }
  // All or nothing: a value without a defined result leaves the set as it was.
  const TransformOutcome outcome = apply_transformation(op, c, values, count);
  if (outcome.trouble != Trouble::kNone) report_trouble(outcome, c);
  // Back to the editor's screen and colours.
  ui::CloseWindow();
  ui::SetTextAttribute(palette::kEditorCell);
  return outcome.trouble == Trouble::kNone;
}

}  // namespace editor
