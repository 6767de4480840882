// The layout of the binary help file VARNEX2.HLP: the one description that its compiler
// (tools/help_compiler), the help viewer and the tests share. Pure constants; includes
// nothing but <cstdint>.
//
// The index line "*I" CR LF at byte 0; one 36-byte little-endian record per category
// (number: signed 16 bits; name: 30 bytes ended by NUL; offset of the category's first
// text line: signed 32 bits); an end record whose offset is -1; then the category texts
// as CR LF lines, "*P" lines between pages and an "*E" line at the end of each category.
#pragma once

#include <cstdint>

namespace ui {

// The marker lines, each followed by the line end.
constexpr const char* kHelpIndexMark = "*I";
constexpr const char* kHelpPageMark = "*P";
constexpr const char* kHelpEndMark = "*E";
constexpr const char* kHelpLineEnd = "\r\n";
constexpr int kHelpIndexLineBytes = 4;

// A category record: where each field starts and how long it is.
constexpr int kHelpNumberAt = 0;
constexpr int kHelpNumberBytes = 2;
constexpr int kHelpNameAt = kHelpNumberAt + kHelpNumberBytes;
constexpr int kHelpNameField = 30;  // the name and at least one NUL
constexpr int kHelpOffsetAt = kHelpNameAt + kHelpNameField;
constexpr int kHelpOffsetBytes = 4;
constexpr int kHelpRecordBytes = kHelpOffsetAt + kHelpOffsetBytes;
static_assert(kHelpRecordBytes == 36);
constexpr std::int32_t kHelpEndOffset = -1;  // the end record's offset

// The byte where record `index` starts (the end record is the one after the last).
constexpr long HelpRecordAt(long index) {
  return kHelpIndexLineBytes + static_cast<long>(kHelpRecordBytes) * index;
}

// What one page of the help window holds.
constexpr int kHelpPageLines = 16;
constexpr int kHelpLineWidth = 61;   // characters shown on one line
constexpr int kHelpLineBytes = 77;   // bytes of one line with its markup (79 with CR LF)
constexpr int kHelpPageReferences = 20;
constexpr int kHelpNameLength = kHelpNameField - 1;

}  // namespace ui
