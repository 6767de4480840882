// Prediction from a fitted line: the question, the mode window, and the range and
// individual-value dialogues with their screen lines.
#include "stats/prediction_dialogue.h"

#include <optional>
#include <string>

#include "stats/prediction_math.h"
#include "stats/prediction_report.h"
#include "stats/prediction_run.h"
#include "ui/kit.h"
#include "workspace/help_categories.h"
#include "workspace/no_yes_question.h"
#include "workspace/palette.h"
#include "workspace/procedure_kit.h"
#include "workspace/shared_ops.h"

namespace stats {
namespace {

namespace palette = workspace::palette;

constexpr int kReplySize = kPredictionReplyLength + 1;  // and the terminator
constexpr int kFirstEntryRow = 5;  // individual entries stand on rows 5 to 17
constexpr int kLastEntryRow = 17;

// The mode window. Empty on Esc.
// The four modes, one menu row each.
constexpr ui::MenuRow kModeRows[] = {
    {6, "(1) Y given X (Individual)", '1', 1, workspace::help::kPrediction},
    {8, "(2) Y given X (Range)     ", '2', 2, workspace::help::kPrediction},
    {10, "(3) X given Y (Individual)", '3', 3, workspace::help::kPrediction},
    {12, "(4) X given Y (Range)     ", '4', 4, workspace::help::kPrediction},
};

std::optional<PredictMode> choose_mode() {
  int tag = -1;
  {
    workspace::ProcedureWindow window(8, 36, 23, 70, "[ PREDICT X or Y ]",
                                      palette::kListWindow);
    ui::HideCursor();
    ui::PrintFormatted(" You may predict: a Range\n");
    ui::PrintFormatted("  or Individual values:\n\n");
    ui::BeginMenu();
    ui::AddMenuRows(kModeRows, 2);
    ui::EndMenu(1, ui::kMenuDown, palette::kWindow, palette::kQuickLetter,
                palette::kUnavailable, palette::kBar);
    tag = ui::RunMenu();
  }
  ui::ShowCursor();
  if (tag < 1) return std::nullopt;
  return static_cast<PredictMode>(tag);
}

// Modes 2 and 4: asks for a range until one is accepted, then predicts over it.
PredictionChoices run_range(PredictMode mode, const RegressionFit& fit) {
  PredictionChoices choices{mode, {}};
  RangeReply reply;
  ui::ClearWindow(ui::WindowAttribute());
  for (;;) {
    ui::PrintFormatted("\n Enter range for %c: begin,end,inc,[op][cst] ", given_letter(mode));
    char line[kReplySize];
    if (!ui::ReadReply(line, sizeof line)) {
      ui::PrintFormatted("%s", range_refusal_words(RangeCheck::kTooLong).c_str());
      continue;  // typed on past the field: not read, and not kept
    }
    choices.replies.emplace_back(line);
    RangeCheck check = take_range_line(line, reply);
    if (check == RangeCheck::kAccepted) break;
    ui::PrintFormatted("%s", range_refusal_words(check, reply.bad_item).c_str());
  }
  PredictionRun run{mode, reply, range_rows(mode, fit, reply)};
  report_prediction(fit, run);
  show_prediction_range(run);
  return choices;
}

// Waits for the Return key (or a left click); other keys are dropped. A plain pause: F1
// shows no help here.
void wait_for_return() {
  ui::SuspendHelpKey();
  while (ui::GetKey() != ui::kKeyEnter) {
  }
  ui::ResumeHelpKey();
}

// Asks on row for a reply until it is neither rejected nor asked again, keeping every
// reply read in choices. Returns the outcome, with row filled when a prediction was made.
// A number out of range, "nan" or a reply typed on past the field is told on the row
// below (where Enter left the cursor), with the bell, until the next reply.
EntryOutcome read_entry(int row, IndividualPrediction& predictor, PredictionChoices& choices,
                        PredictionRow& made) {
  bool told = false;
  for (;;) {
    ui::PlaceCursor(row, 1);
    ui::PrintFormatted(" Enter: ");
    ui::ClearToLineEnd();  // a rejected reply must not stay beside the new one
    char line[kReplySize];
    const bool whole = ui::ReadReply(line, sizeof line).has_value();
    if (told) ui::ClearToLineEnd();  // the words about the reply before
    told = false;
    EntryOutcome outcome = EntryOutcome::kTooLong;
    if (whole) {
      choices.replies.emplace_back(line);
      outcome = predictor.take(line, made);
    }
    if (*entry_refusal_words(outcome) != '\0') {
      ui::PlaceCursor(row + 1, 1);
      ui::PrintFormatted("%c%s", ui::kBell, entry_refusal_words(outcome));
      told = true;
      continue;
    }
    if (outcome != EntryOutcome::kRejected) return outcome;
    ui::PrintFormatted("%c", ui::kBell);
  }
}

// Modes 1 and 3: one prediction per reply until a reply without a number; 13 a page. Each
// row goes to the log as it is made.
PredictionChoices run_individual(PredictMode mode, const RegressionFit& fit) {
  const char given = given_letter(mode);
  const char predicted = predicted_letter(mode);
  PredictionChoices choices{mode, {}};
  IndividualPrediction predictor(mode, fit);
  int count = 0;
  int row = kFirstEntryRow - 1;
  ui::ClearWindow(ui::WindowAttribute());
  ui::PrintFormatted("\n Enter: %c value,[op][cst]  or  <return> to quit\n", given);
  ui::PrintFormatted("\n           Input string         %c value   Predicted %c value\n", given,
                     predicted);
  ui::PrintFormatted("         ...............");
  log_prediction_heading(mode, RangeReply{});

  for (;;) {
    ++row;
    PredictionRow made;
    if (read_entry(row, predictor, choices, made) == EntryOutcome::kQuit) {
      ui::PrintFormatted("\n\n\n");
      log_prediction_end();
      return choices;
    }
    ui::PlaceCursor(row, 25);
    ui::PrintFormatted("%s   %s", given_text(made.given).c_str(),
                       predicted_text(made.given, made.predicted).c_str());
    ++count;
    if (row >= kLastEntryRow) {
      row = kFirstEntryRow - 1;
      ui::PrintFormatted("\n press return...");
      wait_for_return();
      ui::PlaceCursor(kFirstEntryRow, 1);
      ui::ClearToWindowEnd();
    }
    log_prediction_row(fit, mode, count, made);
  }
}

}  // namespace

void prediction_dialogue(const RegressionFit& fit, const Completed<PredictionChoices>& completed) {
  if (!fit.line_defined()) return;  // no line to predict from
  if (!workspace::ask_no_yes(17, " Use regression predict values of X or Y?", 50,
                             workspace::help::kPrediction))
    return;
  std::optional<PredictMode> mode = choose_mode();
  if (!mode) return;
  const PredictionChoices choices =
      is_range_mode(*mode) ? run_range(*mode, fit) : run_individual(*mode, fit);
  if (completed) completed(choices);
}

}  // namespace stats
