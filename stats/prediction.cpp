// Prediction from a fitted line: the question, the mode window, and the range and
// individual-value dialogues with their screen and log lines.
#include "stats/prediction.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "workspace/no_yes_question.h"
#include "stats/extra_results.h"
#include "stats/prediction_math.h"
#include "stats/result_output.h"
#include "stats/undefined_text.h"
#include "ui/kit.h"
#include "workspace/procedure_kit.h"
#include "workspace/results_log.h"
#include "workspace/shared_ops.h"

namespace stats {
namespace {

constexpr int kPredictHelp = 16;
constexpr int kReplySize = 26;     // 25 characters and the terminator
constexpr int kFirstEntryRow = 5;  // individual entries stand on rows 5 to 17
constexpr int kLastEntryRow = 17;
// Shown in place of an X predicted from a line with slope 0 (12 characters, the width of
// the numbers it replaces).
constexpr const char* kFlatLine = "line is flat";

// The given column: "%12.4g", or "undefined" when op and cst took the value beyond single
// range.
std::string given_text(float g) {
  char text[32];
  if (std::isfinite(g)) {
    std::snprintf(text, sizeof text, "%12.4g", static_cast<double>(g));
  } else {
    std::snprintf(text, sizeof text, "%12s", kUndefinedWord);
  }
  return text;
}

// The predicted column: "%12.4g", kFlatLine, or the words for a value beyond single range.
std::string predicted_text(float g, const std::optional<float>& value) {
  if (!std::isfinite(g) || (value && !std::isfinite(*value))) return kUndefinedOverflow;
  if (!value) return kFlatLine;
  char text[32];
  std::snprintf(text, sizeof text, "%12.4g", static_cast<double>(*value));
  return text;
}

// The mode window. Empty on Esc.
// The four modes, one menu row each.
constexpr ui::MenuRow kModeRows[] = {
    {6, "(1) Y given X (Individual)", '1', 1, kPredictHelp},
    {8, "(2) Y given X (Range)     ", '2', 2, kPredictHelp},
    {10, "(3) X given Y (Individual)", '3', 3, kPredictHelp},
    {12, "(4) X given Y (Range)     ", '4', 4, kPredictHelp},
};

std::optional<PredictMode> choose_mode() {
  int tag = -1;
  {
    workspace::ProcedureWindow window(8, 36, 23, 70, "[ PREDICT X or Y ]", 0x6F);
    ui::HideCursor();
    ui::PrintFormatted(" You may predict: a Range\n");
    ui::PrintFormatted("  or Individual values:\n\n");
    ui::BeginMenu();
    ui::AddMenuRows(kModeRows, 2);
    ui::EndMenu(1, ui::kMenuDown, 0x2F, 0x2E, 0x27, 0x70);
    tag = ui::RunMenu();
  }
  ui::ShowCursor();
  if (tag < 1) return std::nullopt;
  return static_cast<PredictMode>(tag);
}

// Tells why a range reply was refused.
void show_refusal(RangeCheck check) {
  switch (check) {
    case RangeCheck::kTooFewItems:
      ui::PrintFormatted(" First three items (beg,end,inc) must be entered \n%c", ui::kBell);
      break;
    case RangeCheck::kIncTooLarge:
      ui::PrintFormatted(" INC is too large \n%c", ui::kBell);
      break;
    case RangeCheck::kBegNotBelowEnd:
      ui::PrintFormatted(" BEG must be less than END, INC>0.0 \n%c", ui::kBell);
      break;
    case RangeCheck::kBadOperator:
      ui::PrintFormatted("\n OP invalid, must be: +,-,*,/");
      break;
    case RangeCheck::kZeroConstant:
      ui::PrintFormatted(" CST must be non-zero for multipication or division \n%c", ui::kBell);
      break;
    case RangeCheck::kNeverEnds:
      ui::PrintFormatted(" INC is too small, the range would never end \n%c", ui::kBell);
      break;
    case RangeCheck::kTooManyRows:
      ui::PrintFormatted(" Range would give more than %d rows \n%c", kMaxRangeRows, ui::kBell);
      break;
    case RangeCheck::kAccepted:
      break;
  }
}

// Modes 2 and 4: asks for a range until one is accepted, then predicts over it.
void run_range(PredictMode mode, const RegressionFit& fit) {
  const char given = given_letter(mode);
  const char predicted = predicted_letter(mode);
  RangeReply reply;
  int count = 0;
  ui::ClearWindow(ui::WindowAttribute());
  for (;;) {
    ui::PrintFormatted("\n Enter range for %c: begin,end,inc,[op][cst] ", given);
    char line[kReplySize];
    ui::ReadLine(line, sizeof line);
    RangeCheck check = take_range_line(line, reply);
    if (check == RangeCheck::kAccepted) break;
    show_refusal(check);
  }
  ui::PrintFormatted("\n          %c value       Predicted %c value\n\n", given, predicted);
  workspace::log_printf("\n Predicted %c Values Over a Range of %c values", predicted, given);
  workspace::log_printf("\n Parameters: beg: %.3g, end: %.3g, inc: %.3g", reply.beg, reply.end,
                        reply.inc);
  workspace::log_printf("\n constant applied to %c: (%c %c %.3g)", given, given, reply.op,
                        reply.cst);
  workspace::log_printf("\n\n       Given %c value     Predicted %c value\n", given, predicted);
  workspace::log_printf("       -------------     -----------------");

  const Adjustment adj{reply.op, adjusted_constant(reply.op, reply.cst)};
  for (float v : range_values(reply.beg, reply.end, reply.inc, kMaxRangeRows, nullptr)) {
    float g = adjust_given(v, adj);
    std::optional<float> value = predict_value(mode, fit, g);
    ++count;
    const std::string given_column = given_text(g), predicted_column = predicted_text(g, value);
    for (const ResultOutput& out : {kToScreen, kToLog}) {
      out.same("\n %3d) %s        %s", count, given_column.c_str(), predicted_column.c_str());
    }
    add_prediction_extras(fit, mode, g, value);
  }
  workspace::log_printf("\n\n");
  ui::PrintFormatted("\n\n\n");
}

// Waits for the Return key (or a left click); other keys are dropped. A plain pause: F1
// shows no help here.
void wait_for_return() {
  ui::SuspendHelpKey();
  while (ui::GetKey() != ui::kKeyEnter) {
  }
  ui::ResumeHelpKey();
}

// Asks on row for a reply until it is not rejected. Returns the outcome with value and
// adj set from the reply in line.
EntryOutcome read_entry(int row, char (&line)[kReplySize], float& value, Adjustment& adj) {
  for (;;) {
    ui::PlaceCursor(row, 1);
    ui::PrintFormatted(" Enter: ");
    ui::ClearToLineEnd();  // a rejected reply must not stay beside the new one
    ui::ReadLine(line, sizeof line);
    EntryOutcome outcome = take_individual_line(line, value, adj);
    if (outcome != EntryOutcome::kRejected) return outcome;
    ui::PrintFormatted("%c", ui::kBell);
  }
}

// Modes 1 and 3: one prediction per reply until a reply without a number; 13 a page.
void run_individual(PredictMode mode, const RegressionFit& fit) {
  const char given = given_letter(mode);
  const char predicted = predicted_letter(mode);
  int count = 0;
  int row = kFirstEntryRow - 1;
  ui::ClearWindow(ui::WindowAttribute());
  ui::PrintFormatted("\n Enter: %c value,[op][cst]  or  <return> to quit\n", given);
  ui::PrintFormatted("\n           Input string         %c value   Predicted %c value\n", given,
                     predicted);
  ui::PrintFormatted("         ...............");
  workspace::log_printf("\n\n Predicted Values for %c, Given a Value of %c", predicted, given);
  workspace::log_printf("\n\n        Input String        %c value        Predicted %c value\n",
                        given, predicted);
  workspace::log_printf("      ---------------     -----------      -----------------");

  Adjustment adj;
  float value = 0.0f;
  for (;;) {
    ++row;
    char line[kReplySize];
    if (read_entry(row, line, value, adj) == EntryOutcome::kQuit) {
      ui::PrintFormatted("\n\n\n");
      workspace::log_printf("\n\n");
      return;
    }
    float g = adjust_given(value, adj);
    std::optional<float> result = predict_value(mode, fit, g);
    const std::string given_column = given_text(g), predicted_column = predicted_text(g, result);
    ui::PlaceCursor(row, 25);
    ui::PrintFormatted("%s   %s", given_column.c_str(), predicted_column.c_str());
    ++count;
    if (row >= kLastEntryRow) {
      row = kFirstEntryRow - 1;
      ui::PrintFormatted("\n press return...");
      wait_for_return();
      ui::PlaceCursor(kFirstEntryRow, 1);
      ui::ClearToWindowEnd();
    }
    workspace::log_printf("\n %3d) %15s   %s        %s", count, line, given_column.c_str(),
                          predicted_column.c_str());
    add_prediction_extras(fit, mode, g, result);
  }
}

}  // namespace

void predict_from_fit(const RegressionFit& fit) {
  if (!fit.line_defined()) return;  // no line to predict from
  if (!workspace::ask_no_yes(17, " Use regression predict values of X or Y?", 50, kPredictHelp)) return;
  std::optional<PredictMode> mode = choose_mode();
  if (!mode) return;
  if (is_range_mode(*mode)) {
    run_range(*mode, fit);
  } else {
    run_individual(*mode, fit);
  }
}

}  // namespace stats
