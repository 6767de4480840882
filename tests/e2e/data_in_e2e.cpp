// The real programs on data that misses values and on files that must not be lost: R's
// airquality, imported by varnex-data, gives the true correlation of Ozone and Temp with
// --pairs and is refused without it; varnex refuses a FIFO and a data file named as its
// log before anything is written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"
#include "varnex_data_run.h"

namespace {

const std::string kAirquality = VARNEX_SOURCE_DIR "/tests/fixtures/csv/r/airquality.csv";

using e2e::VarnexData;

TEST(DataInE2E, AirqualityGivesTheTrueCorrelationWithPairsAndARefusalWithout) {
  e2e::TmuxSession s;
  const std::string out = s.dir() + "/air";
  e2e::ProcessResult refused = VarnexData({"import", kAirquality, "--columns", "Ozone,Temp", "-o", out});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find(":6:2: column \"Ozone\" misses a value on line 6, where column "
                             "\"Temp\" has one, and has values again from line 7"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--pairs"), std::string::npos) << refused.err;
  EXPECT_FALSE(s.ReadFile("AIR.VDS"));

  e2e::ProcessResult imported =
      VarnexData({"import", kAirquality, "--columns", "Ozone,Temp", "--pairs", "-o", out});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  EXPECT_NE(imported.err.find("A  Ozone                     N = 116  dropped 37\n"
                              "B  Temp                      N = 116  dropped 37\n"),
            std::string::npos)
      << imported.err;

  // R: cor(Ozone, Temp) over the 116 days that have both is 0.6984.
  s.Start({"-Iair"});
  ASSERT_TRUE(s.Expect("Press any key to continue"));
  ASSERT_TRUE(s.Press("Enter").Expect("Number of data sets currently active = 2"));
  ASSERT_TRUE(s.Press("l").Expect("Available Data Sets"));
  ASSERT_TRUE(s.Press("a").Expect("DEPENDENT (Y) variable. ==>"));
  ASSERT_TRUE(s.Press("b").Expect("Please enter method of weighting the fit"));
  ASSERT_TRUE(s.Press("a").Expect("Use regression predict values of X or Y?"));
  EXPECT_TRUE(s.Expect("Number of X,Y pairs = 116"));
  EXPECT_TRUE(s.Expect("Correlation  Coefficient  (r)  = 0.69836"));
  ASSERT_TRUE(s.Press("n").Expect("Harvard Graphics?"));
  ASSERT_TRUE(s.Press("n").Expect("Enter selection"));
  ASSERT_TRUE(s.Press("x").ExpectExit(0));
}

TEST(DataInE2E, AFifoOrTheDataFileAsAnOutputIsRefusedWithoutAHang) {
  e2e::SessionOptions options;
  options.capture_stderr = true;
  {
    e2e::TmuxSession s(options);
    ASSERT_EQ(mkfifo((s.dir() + "/fifo").c_str(), 0600), 0);
    s.Start({"--results", "fifo"});  // a blocking open would wait for a reader for ever
    EXPECT_TRUE(s.ExpectExit(2));
    EXPECT_EQ(s.ProgramErrors(),
              "varnex: cannot open the results file fifo: it is a FIFO (a named pipe)\n");
  }
  {
    e2e::TmuxSession s(options);
    s.WriteFile("SLEEP.VDS", "1\nsleep                   \n1\n1.000000\n");
    s.Start({"/ISLEEP", "/OSLEEP.VDS"});
    EXPECT_TRUE(s.ExpectExit(2));
    EXPECT_EQ(s.ProgramErrors(),
              "varnex: the /I data file SLEEP.VDS and the /O results log SLEEP.VDS are the "
              "same file; nothing was written (see varnex --help)\n");
    EXPECT_EQ(s.ReadFile("SLEEP.VDS").value_or(""), "1\nsleep                   \n1\n1.000000\n");
  }
  {
    e2e::TmuxSession s(options);
    ASSERT_EQ(mkfifo((s.dir() + "/fifo").c_str(), 0600), 0);
    s.Start({"/Ofifo"});
    ASSERT_TRUE(s.Expect("Press any key to continue"));
    ASSERT_TRUE(s.Press("Enter").Expect("Cannot open file fifo!"));
    EXPECT_TRUE(s.Expect("it is a FIFO (a named pipe)."));
    ASSERT_TRUE(s.Press("Enter").Expect("Enter selection"));
    ASSERT_TRUE(s.Press("x").Expect("Output NOT saved: file fifo could not be written"));
    EXPECT_TRUE(s.ExpectExit(4));
  }
}

}  // namespace
