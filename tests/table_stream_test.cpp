// The table read from a stream: whatever sizes the reads come in, the same rows and
// lines as from the whole text at once, or the same fault; and a row too long to hold is
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "csv/table_stream.h"

namespace {

struct Read {
  std::vector<csv::Row> rows;
  std::optional<csv::TextFault> fault;
  csv::Encoding encoding = csv::Encoding::kUtf8;
};

// The text read through reads of at most `piece` bytes.
Read ReadInPieces(const std::string& text, std::size_t piece, char sep = ',') {
  csv::RowStream stream(
      [&text, piece, at = std::size_t{0}](char* buffer, std::size_t n, bool*) mutable {
        const std::size_t take = std::min({n, piece, text.size() - at});
        std::memcpy(buffer, text.data() + at, take);
        at += take;
        return take;
      },
      sep);
  Read out;
  for (csv::Row row; stream.next(row);) out.rows.push_back(row);
  out.fault = stream.fault();
  out.encoding = stream.encoding();
  return out;
}

std::string Utf16Little(const std::u16string& text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST(TableStreamTest, ReadsInAnySizeGiveTheRowsLinesAndFaultsOfTheWholeText) {
  const std::vector<std::string> texts = {
      "a,b\n1,2\n",
      "a,b\r\n1,2\r\n\r\n3,4",
      "x,\"y\nz\",w\n1,\"2\"\"3\",4\n",
      "a,b,\n1,2,\n3,,\r\n",
      "\xEF\xBB\xBF" "a,b\n1,2\n",
      "\xEF\xBB\xBF\xEF\xBB\xBF" "a,b\n1,2\n",
      "a\rb\r\rc",
      "\"q\r\nr\"\r,s\r\n",
      Utf16Little(u"a,b\n1,\u20AC\n\U0001F600,2\n"),
      "a,\"b\n1,2\n",            // a quote never closed
      "a,\"b\"c\n1,2\n",         // text after a closing quote
      std::string("a,b\n1,2\n3\0,4\n", 14),  // a NUL byte on line 3
      Utf16Little(u"a,b\n") + "x",            // UTF-16 of odd length
      Utf16Little(u"a,b\n1,\xD800\n"),        // half of a surrogate pair
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    const Read whole = ReadInPieces(text, text.size() + 1);
    for (std::size_t piece : {1, 2, 3, 5, 7}) {
      const Read split = ReadInPieces(text, piece);
      ASSERT_EQ(split.fault.has_value(), whole.fault.has_value()) << "reads of " << piece;
      if (whole.fault) {  // the rows before a fault may be given or not
        EXPECT_EQ(split.fault->line, whole.fault->line);
        EXPECT_EQ(split.fault->what, whole.fault->what);
        continue;
      }
      ASSERT_EQ(split.rows.size(), whole.rows.size()) << "reads of " << piece;
      for (std::size_t r = 0; r < whole.rows.size(); ++r) {
        ASSERT_EQ(split.rows[r].size(), whole.rows[r].size()) << "row " << r;
        for (std::size_t c = 0; c < whole.rows[r].size(); ++c) {
          EXPECT_EQ(split.rows[r][c].text, whole.rows[r][c].text);
          EXPECT_EQ(split.rows[r][c].line, whole.rows[r][c].line);
        }
      }
    }
  }
  // What the whole reads say, for a few of them.
  const Read quoted = ReadInPieces(texts[2], 1);
  ASSERT_EQ(quoted.rows.size(), 2u);
  EXPECT_EQ(quoted.rows[0][1].text, "y\nz");
  EXPECT_EQ(quoted.rows[1][1].text, "2\"3");
  EXPECT_EQ(quoted.rows[1][0].line, 3);
  const Read utf16 = ReadInPieces(texts[8], 1);
  EXPECT_EQ(utf16.encoding, csv::Encoding::kUtf16Little);
  ASSERT_EQ(utf16.rows.size(), 3u);
  EXPECT_EQ(utf16.rows[1][1].text, "\xE2\x82\xAC");
  EXPECT_EQ(utf16.rows[2][0].text, "\xF0\x9F\x98\x80");
  const Read nul = ReadInPieces(texts[11], 2);
  ASSERT_TRUE(nul.fault);
  EXPECT_EQ(nul.fault->line, 3);
  EXPECT_EQ(ReadInPieces(texts[5], 1).rows[0][0].text, "a");
}

TEST(TableStreamTest, ARowLongerThanTheLongestReadIsRefused) {
  const std::string text = "a,b\n\"" + std::string(csv::kLongestRow + 10, 'x') + "\",1\n";
  const Read read = ReadInPieces(text, 1 << 16);
  EXPECT_EQ(read.rows.size(), 1u);
  ASSERT_TRUE(read.fault);
  EXPECT_EQ(read.fault->line, 2);
  EXPECT_NE(read.fault->what.find("longer than 4 MB"), std::string::npos) << read.fault->what;
}

}  // namespace
