// The reader of the command language, against the program's command table: what a line
// gives, and a clear FILE:LINE:COLUMN message for every kind of bad input.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/script_commands.h"
#include "script/script_reader.h"
#include "script/script_text.h"

namespace {

script::Script Read(const std::string& text) {
  return script::read_script(text, "run.vnx", app::script_command_specs());
}

TEST(ScriptReaderTest, ALineGivesItsSetsAndChoices) {
  const script::Script s = Read(
      "# a comment line, then a blank one\n"
      "\n"
      "  input a name=\"DOSE mg\" values=1,-2.5,3e2,+4   # a comment after\r\n"
      "transform A divide=3\n"
      "transform A log\n"
      "frequency A limits=0,0.1,10\n"
      "copy from=doses to-path=\"/tmp/x y\\\\z\\x41\"\n");
  ASSERT_TRUE(s.errors.empty()) << script::format_error("run.vnx", s.errors.front());
  ASSERT_EQ(s.lines.size(), 5u);
  const script::Line& input = s.lines[0];
  EXPECT_EQ(input.number, 3);
  EXPECT_STREQ(input.spec->name, "input");
  EXPECT_EQ(input.sets, std::vector<int>{0});
  EXPECT_EQ(input.find("name")->text, "DOSE mg");
  EXPECT_EQ(input.find("values")->doubles, (std::vector<double>{1, -2.5, 300, 4}));
  EXPECT_EQ(s.lines[1].find("divide")->singles, std::vector<float>{3.0f});
  EXPECT_NE(s.lines[2].find("log"), nullptr);
  EXPECT_EQ(s.lines[3].find("limits")->singles, (std::vector<float>{0.0f, 0.1f, 10.0f}));
  EXPECT_EQ(s.lines[4].find("to-path")->text, "/tmp/x y\\zA");
  EXPECT_EQ(s.lines[4].find("from")->text, "doses");
}

// Each kind of mistake: where it is reported and what the message says.
TEST(ScriptReaderTest, EveryMistakeIsToldAtItsColumnWithWhatIsAllowed) {
  struct Case {
    std::string line;
    int column;
    const char* says;
  };
  const Case cases[] = {
      {"sumary A", 1, "unknown command 'sumary' (did you mean 'summary'?): expected one of input"},
      {"name=x", 1, "a line starts with a command"},
      {"summary Q1", 9, "'Q1' is not a set: expected the set, a letter A to Z"},
      {"summary", 8, "summary needs the set, a letter A to Z"},
      {"summary A B", 11, "'B' is one word too many for summary, which takes at most 1"},
      {"t-test A", 9, "t-test needs the first and the second set"},
      {"transform A add=1e39", 17, "'1e39' is beyond single precision"},
      {"transform A add=-3.5e38", 17, "is beyond single precision"},
      {"transform A add=nan", 17, "'nan' is not a number"},
      {"transform A add=inf", 17, "'inf' is not a number"},
      {"transform A add=0x10", 17, "'0x10' is not a number"},
      {"transform A add=", 17, "'' is empty"},
      {"transform A", 12, "transform needs one of add, subtract, multiply, divide, power, log or exp"},
      {"transform A add=1 log", 19, "log and add cannot both be given"},
      {"transform A log=2", 13, "log takes no value"},
      {"transform A add", 13, "add needs a value"},
      {"input A values=1,2,1e999", 20, "number 3 of values=, '1e999', is beyond double precision"},
      {"input A values=1,,2", 18, "number 2 of values=, '', is empty"},
      {"input A name=\"a very long name of thirty chars\"", 14, "name= holds at most 24 characters"},
      {"input A colour=red", 9, "'colour' is not a choice of input: allowed are name= and values="},
      {"frequency A", 12, "frequency needs limits="},
      {"frequency A limits=1", 20, "limits= needs at least 2 numbers"},
      {"frequency A limits=1,2 limits=3,4", 24, "limits is given twice (first at column 13)"},
      {"read", 5, "read needs one of file or path"},
      {"read file=a path=b", 13, "path and file cannot both be given"},
      {"read file=", 11, "file= needs a data file's name"},
      {"new-log", 8, "new-log needs file="},
      {"print-log now", 11, "'now' is one word too many for print-log, which takes nothing more"},
      {"edit A name=\"abc", 13, "the quoted text has no closing '\"'"},
      {"edit A name=\"a\\qb\"", 15, "'\\' inside quotes starts"},
      {"=5", 1, "'=' needs the name of a choice before it"},
      {"summary \x01", 9, "byte 0x01 is not allowed here: a script is plain text"},
      {std::string("summary A\0", 10), 10, "byte 0x00 is not allowed here"},
      {"input A name=\"caf\xC3\xA9\"", 18, "byte 0xC3 is not allowed here"},
      {"regression x=A y=B", 19, "regression needs weighting=, a weighting: none, instrumental or "
                                 "statistical"},
      {"regression x=A y=B weighting=heavy", 30, "'heavy' is not a weighting: allowed are none"},
      {"regression x=A y=B weighting=none sd=C", 35, "sd= goes only with weighting=instrumental"},
      {"regression x=A y=B weighting=instrumental", 42,
       "regression with weighting=instrumental needs sd="},
      {"regression x=A y=7 weighting=none", 18, "'7' is not a set: y= takes the Y (dependent) set"},
      {"predict y-given-x 5", 1, "predict goes right after regression, whose result it uses"},
      {"export file=x.txt", 1, "export goes right after regression or predict"},
  };
  for (const Case& c : cases) {
    const script::Script s = Read("summary A\n" + c.line + "\n");
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_TRUE(s.lines.empty() || s.lines.size() == 1u);
    const script::Error& e = s.errors.front();
    EXPECT_EQ(e.line, 2) << c.line;
    EXPECT_EQ(e.column, c.column) << c.line << ": " << e.message;
    EXPECT_NE(e.message.find(c.says), std::string::npos) << c.line << ": " << e.message;
  }
}

TEST(ScriptReaderTest, AnErrorQuotesTheLineWithACaretUnderTheColumn) {
  const script::Script s = Read("summary A\n\ttransform A add=nan\n");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(script::format_error("run.vnx", s.errors.front()),
            "run.vnx:2:18: 'nan' is not a number: expected a decimal number such as 1.5, -2 or "
            "3e-4; add= takes the constant C, a number read in single precision\n"
            "     transform A add=nan\n"
            "                     ^\n");
}

// The later phases of a regression follow it as the dialogue has them: prediction once,
// then the export.
TEST(ScriptReaderTest, PredictAndExportFollowTheirRegression) {
  const std::string fit = "regression x=A y=B weighting=none\n";
  EXPECT_TRUE(Read(fit + "predict y-given-x 5 \"5, *2\" \"\"\nexport file=a.txt\n").errors.empty());
  EXPECT_TRUE(Read(fit + "export file=a.txt\n").errors.empty());
  const struct {
    std::string script;
    const char* says;
  } cases[] = {
      {fit + "predict sideways 5\n", "'sideways' is not a way to run predict: expected y-given-x"},
      {fit + "predict\n", "predict needs its way of running"},
      {fit + "predict x-given-y 1\npredict x-given-y 2\n", "predict goes right after regression"},
      {fit + "export file=a\npredict y-given-x 1\n", "predict goes right after regression"},
      {fit + "summary A\nexport file=a\n", "export goes right after regression or predict"},
      {"regression x=A y=B weighting=nine\npredict y-given-x 5\n", "'nine' is not a weighting"},
  };
  for (const auto& c : cases) {
    const script::Script s = Read(c.script);
    ASSERT_EQ(s.errors.size(), 1u) << c.script;
    EXPECT_NE(s.errors.front().message.find(c.says), std::string::npos) << s.errors.front().message;
  }
  const script::Script replies = Read(fit + "predict y-given-x 5 \"5, *2\" \"\"\n");
  EXPECT_EQ(replies.lines[1].texts, (std::vector<std::string>{"5", "5, *2", ""}));
}

// A 10 MB line, a binary file and a flood of mistakes: each is told briefly, and the
// quoted line stays short.
TEST(ScriptReaderTest, HugeLinesBinaryBytesAndManyMistakesAreToldBriefly) {
  const script::Script huge = Read("input A values=" + std::string(10 << 20, '1') + "\nsummary A\n");
  ASSERT_EQ(huge.errors.size(), 1u);
  EXPECT_EQ(huge.errors.front().column, static_cast<int>(script::kMaxLineLength) + 1);
  EXPECT_NE(huge.errors.front().message.find("the line is 10485775 characters long"),
            std::string::npos);
  EXPECT_LT(script::format_error("x", huge.errors.front()).size(), 400u);

  std::string binary;
  std::mt19937 random(20);
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>(random());
  const script::Script b = Read(binary);
  ASSERT_FALSE(b.errors.empty());
  EXPECT_LE(b.errors.size(), script::kMaxErrors + 1);
  for (const script::Error& e : b.errors) EXPECT_LT(script::format_error("x", e).size(), 700u);

  std::string many;
  for (int i = 0; i < 100; ++i) many += "summary ?\n";
  const script::Script m = Read(many);
  ASSERT_EQ(m.errors.size(), script::kMaxErrors + 1);
  EXPECT_NE(m.errors.back().message.find("too many mistakes"), std::string::npos);
}

// What the recorder writes reads back to the same bits: values in double precision,
// limits in single precision, and any name.
TEST(ScriptTextTest, NumbersAndTextsReadBackToTheSameBits) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    std::string error;
    const std::optional<double> back = script::read_double(script::write_double(d), error);
    ASSERT_TRUE(back) << script::write_double(d) << " " << error;
    EXPECT_EQ(std::memcmp(&*back, &d, sizeof d), 0) << script::write_double(d);
    float f;
    const auto fbits = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    const std::optional<float> fback = script::read_single(script::write_single(f), error);
    ASSERT_TRUE(fback) << script::write_single(f) << " " << error;
    EXPECT_EQ(std::memcmp(&*fback, &f, sizeof f), 0) << script::write_single(f);
  }
  for (const std::string& text : std::vector<std::string>{"", "DOSE", "two words", "q\"uote", "back\\slash", "#hash",
                                 "a=b", std::string("\x01\xFF\xB2 cp437", 10)}) {
    const script::Script s = Read("input A name=" + script::quote_text(text) + "\n");
    ASSERT_TRUE(s.errors.empty()) << script::quote_text(text);
    EXPECT_EQ(s.lines[0].find("name")->text, text);
  }
  // The smallest numbers a float holds read as themselves; a number below them reads as 0.
  std::string error;
  EXPECT_EQ(script::read_single("1e-45", error), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(script::read_single("1e-50", error), 0.0f);
}

}  // namespace
