// Shared by the editor's procedure tests: the kit fixture with the editor's program-wide
// state reset, and readers for the editor's screen.
#pragma once

#include <string>
#include <utility>

#include "editor/data_set_editor.h"
#include "tests/support/kit_fixture.h"
#include "workspace/workspace.h"

namespace editortest {

// Screen rows of the editor's window (it covers the whole screen).
constexpr int kHeaderRow = 1;
constexpr int kLegendRow = 23;
constexpr int kEntryRow = 24;

class EditorTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    editor::reset_editor_state();
  }

  // The 14 characters of grid cell row, col of the page on screen.
  std::string Cell(int row, int col) const { return RowPart(row + 2, col * 15 + 1, 14); }
  unsigned CellAttr(int row, int col) const { return Attr(row + 2, col * 15 + 1); }
  // The cells shown in the cursor's attribute 0x03, as row * 10 + col; -1 when none, -2
  // when more than one.
  int Highlighted() const {
    int found = -1;
    for (int row = 0; row < 20; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (CellAttr(row, col) != 0x03) continue;
        found = found == -1 ? row * 10 + col : -2;
      }
    }
    return found;
  }
  std::string Header() const { return RowPart(kHeaderRow, 1, 76); }

  // Runs the editor; the script must end it, and every step of it must have been used
  // (a check left over was never run).
  void Edit(editor::EditMode mode) {
    EXPECT_NO_THROW(editor::edit_data_set(mode));
    EXPECT_EQ(term.remaining(), 0u) << "the editor ended before the script";
  }

  const workspace::DataSet& Set(int index) const {
    return workspace::TheWorkspace().sets[index];
  }
  int SetCount() const { return workspace::TheWorkspace().set_count; }
};

// A name padded to 24 characters, as the editor stores it.
inline std::string Padded(const std::string& name) {
  return name + std::string(24 - name.size(), ' ');
}

// The header text as the editor shows it.
inline std::string HeaderText(char letter, const std::string& name, const char* n_field,
                              int page, bool auto_on) {
  return std::string(" Set ") + letter + ": " + Padded(name) + "      N=" + n_field +
         "       Page " + std::to_string(page) + " of 2      " +
         (auto_on ? "Auto on  " : "Auto off ");
}

}  // namespace editortest
