// No negative zero in the results log: where single-precision sums underflow or cancel,
// or a transformation turns a zero around, every procedure writes 0, never -0. Each case
// is a script whose figures are zero or tiny positive numbers (a tiny negative one, such
// as a mean of -2e-30, is shown with its sign: it is not a negative zero).
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "app/batch.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/program_state.h"
#include "workspace/results_log.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class NegativeZeroTest : public testsupport::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallTableFile();
  }
  // The log that the script writes.
  std::string LogOf(const std::string& script) {
    testsupport::ResetProgramState();
    workspace::set_log_date_for_testing(3, 14, 2026);
    WriteFileBytes(dir / "run.vnx", script);
    ::testing::internal::CaptureStderr();
    const int status = app::run_batch("run.vnx", {}, "");
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << messages;
    return ReadFileBytes(dir / "VARNEX2.OUT");
  }
};

// A number whose every digit is zero, with a minus sign: -0, -0.000, -0.000000e+00.
const std::regex kNegativeZero(R"((^|[^0-9A-Za-z.])-0(\.0*)?(e[+-]?0+)?($|[^0-9.]))");

TEST_F(NegativeZeroTest, NoProcedureWritesMinusZero) {
  struct Case {
    const char* name;
    std::string script;
  };
  const Case cases[] = {
      {"summary: squares underflow", "input A values=1e-30,2e-30,3e-30\nsummary A\n"},
      {"summary: cancellation", "input A values=3,3,3\nsummary A\n"},
      {"t-test: equal means", "input A values=1e-30,2e-30,3e-30\ninput B values=1,2,3\n"
                              "input C values=1,2,3\nt-test B C\nt-test A A\n"},
      {"t-test: a difference that underflows",
       "input A values=-1e30,0,1e30\ninput B values=1e-38,1e-38,1e-38\nt-test A B\n"},
      {"regression: a flat line", "input A values=1,2,3,4\ninput B values=0,0,0,0\n"
                                  "regression x=A y=B weighting=none\n"},
      {"regression: tiny values", "input A values=1e-30,2e-30,3e-30\n"
                                  "input B values=1e-30,2e-30,3e-30\n"
                                  "regression x=A y=B weighting=statistical\n"},
      {"prediction at zero", "input A values=1,2,3\ninput B values=0,0,0\n"
                             "regression x=A y=B weighting=none\npredict y-given-x 0,*-1\n"},
      {"anova: equal groups", "input A values=1e-30,2e-30,3e-30\n"
                              "input B values=1e-30,2e-30,3e-30\nanova A B\n"},
      {"mann-whitney: zeros turned around", "input A values=0,0,1,0,4\ninput B values=0,2,3,5,6,7,8,9,10\n"
                                            "transform A multiply=-1\nmann-whitney A B\n"},
      {"transformation: zero times -1", "input A values=0,1,2\ntransform A multiply=-1\n"
                                        "summary A\n"},
      {"a typed -0", "input A values=-0,1,2\nsummary A\nfrequency A limits=-0,1,2\n"},
      {"a -0 in a data file", "read file=zero\nsummary A\n"},
      {"frequency: zeros turned around", "input A values=0,0,1\ntransform A multiply=-1\n"
                                         "frequency A limits=-2,0,2\n"},
  };
  // A data file may hold a -0 (varnex-data keeps it as it is); read, it is 0.
  WriteFileBytes(dir / "ZERO.VDS", "1\nZERO" + std::string(20, ' ') +
                                       "\n3\n-0.000000\n1.000000\n2.000000\n");
  for (const Case& c : cases) {
    const std::string log = LogOf(c.script);
    std::smatch found;
    EXPECT_FALSE(std::regex_search(log, found, kNegativeZero))
        << c.name << ": \"" << found.str() << "\" in\n" << log;
  }
}

}  // namespace
