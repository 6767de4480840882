// The layers point one way: every #include of the program's sources names its own folder
// or a folder below it (app/ on top, then the procedures, then workspace/, then ui/).
// The build-time tools may include the pure layout headers of any layer.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Folder -> the folders its includes may name besides itself.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"app", {"stats", "editor", "csv", "report", "script", "workspace", "ui"}},
    {"stats", {"workspace", "ui"}},
    {"editor", {"workspace", "ui"}},
    {"csv", {"workspace", "ui"}},
    {"report", {"workspace", "ui"}},
    {"script", {"workspace", "ui"}},
    {"workspace", {"ui"}},
    {"ui", {}},
    {"tools", {}},  // and the layout headers, see IncludeAllowed
};

bool IsLayoutHeader(const std::string& path) {
  const std::string suffix = "_layout.h";
  return path.size() > suffix.size() &&
         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Whether a source in `folder` may write #include "included". An include without a
// folder, or one that climbs with "..", is not allowed: every include names its folder.
bool IncludeAllowed(const std::string& folder, const std::string& included) {
  const std::size_t slash = included.find('/');
  if (slash == std::string::npos || included.find("..") != std::string::npos) return false;
  const std::string target = included.substr(0, slash);
  if (target == folder) return true;
  if (!kAllowed.count(target)) return true;  // not one of the program's folders
  if (folder == "tools" && IsLayoutHeader(included)) return true;
  return kAllowed.at(folder).count(target) > 0;
}

// The quoted includes of a source text, in order.
std::vector<std::string> QuotedIncludes(std::istream& in) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> found;
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, kInclude)) found.push_back(m[1]);
  return found;
}

TEST(IncludeLayers, TheRuleItself) {
  struct Case {
    const char* folder;
    const char* included;
    bool allowed;
  } cases[] = {
      {"app", "stats/t_test_dialogue.h", true},
      {"app", "ui/kit.h", true},
      {"stats", "workspace/results_log.h", true},
      {"stats", "stats/linear_regression_fit.h", true},
      {"stats", "app/main_menu.h", false},
      {"stats", "editor/editor_state.h", false},  // procedures stand side by side
      {"editor", "stats/t_test_dialogue.h", false},
      {"app", "report/report_page.h", true},
      {"report", "workspace/report_record.h", true},
      {"stats", "report/apa.h", false},  // the reporting steps reach the page through workspace/
      {"report", "stats/t_test_report.h", false},
      {"workspace", "report/report_page.h", false},
      {"workspace", "stats/linear_regression_dialogue.h", false},
      {"workspace", "app/startup.h", false},
      {"ui", "workspace/results_log.h", false},
      {"ui", "workspace/data_path.h", false},
      {"ui", "ui/help_file_layout.h", true},
      {"tools", "stats/critical_table_layout.h", true},
      {"tools", "ui/help_file_layout.h", true},
      {"tools", "stats/critical_values.h", false},
      {"ui", "kit.h", false},
      {"ui", "../workspace/results_log.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IncludeAllowed(c.folder, c.included), c.allowed)
        << c.folder << "/ including \"" << c.included << "\"";
}

TEST(IncludeLayers, EveryIncludePointsDown) {
  std::map<std::string, int> sources_read;
  for (const auto& [folder, allowed] : kAllowed) {
    const fs::path root = fs::path(VARNEX_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      ASSERT_TRUE(in) << entry.path();
      ++sources_read[folder];
      for (const std::string& included : QuotedIncludes(in))
        EXPECT_TRUE(IncludeAllowed(folder, included))
            << fs::relative(entry.path(), VARNEX_SOURCE_DIR).string() << " includes \""
            << included << "\", which does not point down (docs/architecture.md, Layers)";
    }
  }
  // The scan found the program: every layer has sources.
  for (const char* folder : {"app", "stats", "editor", "report", "script", "workspace", "ui", "tools"})
    EXPECT_GT(sources_read[folder], 0) << folder << "/ was not read";
}

}  // namespace
