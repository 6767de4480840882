// varnex-data: CSV and TSV files in and out of VARNEX data files, and a check of a data
// file. The options are read here (CLI11); the commands are in csv/commands.h.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/version.h"
#include "csv/commands.h"

namespace {

// What CLI11 fills in while it parses. The add_ functions hand it references to these fields, so
// the object has to outlive app.parse, as it does in run. The three commands share input, and
// import and export share output; they do not collide, since exactly one command is accepted per
// call.
struct Arguments {
  std::string input;
  // Has no value when -o was not given and is passed on like that, so that a missing name can be
  // told from a typed one.
  std::optional<std::string> output;
  std::string sep;
  csv::ImportOptions import;
  std::vector<std::string> extra_missing;
  std::vector<std::string> where;
  // CLI11 refuses the two together; with neither, finish_import_options picks kAligned.
  bool pairs = false, each = false;
  bool tsv = false;
  bool long_layout = false;
};

constexpr const char* kDescription =
    "varnex-data: CSV and TSV files in and out of VARNEX data files (*.VDS).\n"
    "Exit status: 0 done, 1 input refused or a file not read or written, 2 usage error.";

// Maps a separator's name, or the character itself, to the character. The 0 for everything else
// does two jobs: the --sep check takes it as a refusal, and when --sep is left out the empty name
// gives 0, which stands for no separator chosen.
char separator_of(const std::string& name) {
  if (name == "tab" || name == "\t") return '\t';
  if (name == "semicolon" || name == ";") return ';';
  if (name == "comma" || name == ",") return ',';
  return 0;
}

void add_import(CLI::App& app, Arguments& a) {
  CLI::App* cmd = app.add_subcommand("import", "Read a CSV or TSV file into a data file.");
  cmd->add_option("input", a.input, "the CSV or TSV file")->required();
  cmd->add_option("-o,--output", a.output,
                  "the data file (default: the input's name, upper-cased, cut at its first "
                  "dot, with .VDS)");
  cmd->add_option("--sep", a.sep, "the separator: comma, semicolon or tab (default: TAB for "
                                  ".tsv, else found from the header line)")
      ->check(CLI::Validator(
          [](std::string& name) {
            // CLI11 reads an empty string as accepted and other text as the error to show.
            return separator_of(name) ? std::string() : "not a separator: " + name;
          },
          "comma|semicolon|tab"));
  CLI::Option* columns = cmd->add_option("--columns", a.import.columns,
                                         "these columns, in this order (wide layout)")
                             ->delimiter(',');
  CLI::Option* group = cmd->add_option("--group", a.import.group,
                                       "long layout: one set per level of this column, or per "
                                       "combination of levels of several (--group wool,tension)")
                            ->delimiter(',');
  CLI::Option* value = cmd->add_option("--value", a.import.value,
                                       "long layout: the column of the values");
  // Each needs the other, so --group or --value alone is a usage error; --columns belongs to the
  // wide layout and is refused beside either.
  group->needs(value);
  value->needs(group);
  columns->excludes(group)->excludes(value);
  cmd->add_option("--missing", a.extra_missing,
                  "more codes for a missing value, besides empty cells, NA, NaN, . and N/A")
      ->delimiter(',');
  cmd->add_option("--where", a.where,
                  "read only the rows whose COLUMN holds VALUE (repeatable: all must hold)")
      ->type_name("COLUMN=VALUE")
      ->check(CLI::Validator(
          [](std::string& text) {
            // Only the presence of = is checked, which lets finish_import_options cut the text
            // without testing for a failed search.
            return text.find('=') == std::string::npos ? "not COLUMN=VALUE: " + text : std::string();
          },
          "COLUMN=VALUE"));
  CLI::Option* pairs = cmd->add_flag("--pairs", a.pairs,
                                     "leave out every row that misses a value in any chosen column")
                           ->excludes(group);
  cmd->add_flag("--each", a.each,
                "drop missing values column by column, though the sets then no longer pair")
      ->excludes(group)
      ->excludes(pairs);
  cmd->add_flag("--split", a.import.split,
                "cut a column of more than 200 values into sets NAME 1, NAME 2, ...");
  cmd->add_flag("--decimal-comma", a.import.cells.decimal_comma, "read 1,5 as 1.5");
}

// The import options once the command line is read: the separator, the codes, the
// conditions and how missing values go.
void finish_import_options(Arguments& a) {
  a.import.sep = separator_of(a.sep);
  // Added behind the codes already in the options, not in their place, so --missing extends the
  // list.
  a.import.cells.missing_codes.insert(a.import.cells.missing_codes.end(),
                                      a.extra_missing.begin(), a.extra_missing.end());
  for (const std::string& w : a.where) {
    // The first = divides, so the value may hold more of them: a=b=c gives column a and value b=c.
    const std::size_t eq = w.find('=');
    a.import.where.push_back({w.substr(0, eq), w.substr(eq + 1)});
  }
  a.import.missing = a.pairs ? csv::Missing::kPairs
                             : a.each ? csv::Missing::kEach : csv::Missing::kAligned;
}

void add_export(CLI::App& app, Arguments& a) {
  CLI::App* cmd = app.add_subcommand("export", "Write a data file as CSV or TSV.");
  cmd->add_option("input", a.input, "the data file")->required();
  cmd->add_option("-o,--output", a.output,
                  "the CSV or TSV file (default: the input's name with .csv or .tsv)");
  cmd->add_flag("--tsv", a.tsv, "separate the fields with TABs");
  cmd->add_flag("--long", a.long_layout, "one row per value: set,name,value");
}

void add_check(CLI::App& app, Arguments& a) {
  CLI::App* cmd = app.add_subcommand("check", "Read a data file and list its sets, or its first fault.");
  cmd->add_option("input", a.input, "the data file")->required();
}

// A first argument that is no option and no command, named (CLI11 would only say that it
// was not expected).
bool unknown_command(int argc, char** argv) {
  // No argument at all, or a leading option such as --help, is left to CLI11.
  if (argc < 2 || argv[1][0] == '-') return false;
  const std::string command = argv[1];
  if (command == "import" || command == "export" || command == "check") return false;
  const std::string shown = csv::printable_for_message(command);
  std::fprintf(stderr,
               "varnex-data: there is no command \"%s\" (the commands are import, export and "
               "check; see varnex-data --help)\n",
               shown.c_str());
  return true;
}

// Every write to standard output and standard error reached them, or the code becomes
// kExitRefused (a full disk or a closed pipe must not look like success).
int checked_streams(int code) {
  // Cleared so that the error reported below comes from these flushes and not from an earlier call
  // that left errno set.
  errno = 0;
  std::cout.flush();  // through stdout's buffer, which it flushes
  // fflush catches text still in the buffer; ferror and the stream state catch writes that failed
  // earlier, while the command ran.
  const bool out_failed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
  const int err = errno;
  const bool err_failed = std::ferror(stderr) || !std::cerr;
  if (!out_failed && !err_failed) return code;
  if (out_failed) {
    // When the failure came earlier and the flushes set no errno, err is 0; EIO then stands in, so
    // that the message still names an error.
    std::fprintf(stderr, "varnex-data: cannot write to standard output: %s\n",
                 std::strerror(err ? err : EIO));
  }
  // Only success is turned into a refusal; a code such as kExitUsage already reports a failure and
  // stays. A failed standard error changes the code without a message of its own.
  return code == csv::kExitDone ? csv::kExitRefused : code;
}

// Builds the parser, then hands over to one command, whose return value becomes the exit code.
// Output may still sit in a buffer on return, so main passes the code through checked_streams.
int run(int argc, char** argv) {
  char version[64];
  std::snprintf(version, sizeof version, "varnex-data (VARNEX version %2.1f)", app::kVersion);
  // Said here rather than by CLI11, which answers --version by throwing: in a statically
  // linked program the first exception thrown costs a sort of every unwind table, which
  // would double the time of this call.
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("%s\n", version);
    return csv::kExitDone;
  }
  CLI::App app{kDescription, "varnex-data"};
  app.set_version_flag("--version", std::string(version));
  // Exactly one command must be given; the front() after the parse relies on it.
  app.require_subcommand(1);
  Arguments a;
  add_import(app, a);
  add_export(app, a);
  add_check(app, a);
  // Has to come before app.parse, which would otherwise answer first in its own words.
  if (unknown_command(argc, argv)) return csv::kExitUsage;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help also arrives here as an exception, for which app.exit prints the text and returns 0.
    // CLI11's other codes are folded into kExitUsage, to keep to the statuses in kDescription.
    return app.exit(e) == 0 ? csv::kExitDone : csv::kExitUsage;
  }
  const std::string command = app.get_subcommands().front()->get_name();
  if (command == "import") {
    // options_conflict judges the finished options, so the separator, conditions and missing-value
    // rule must be filled in first.
    finish_import_options(a);
    if (std::optional<std::string> conflict = csv::options_conflict(a.import)) {
      std::fprintf(stderr, "varnex-data: %s\n", conflict->c_str());
      return csv::kExitUsage;
    }
    return csv::run_import(a.input, a.output, a.import, stderr);
  }
  if (command == "export") {
    return csv::run_export(a.input, a.output, a.tsv,
                           a.long_layout ? csv::Layout::kLong : csv::Layout::kWide, stderr);
  }
  return csv::run_check(a.input, stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) { return checked_streams(run(argc, argv)); }
