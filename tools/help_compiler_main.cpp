// varnex_help_compiler SOURCE OUTPUT: compiles the help source into the help file.
// Exit status 0 when the file was written; 1 when the source was refused or a file could
// not be read or written (every problem is reported as SOURCE:LINE: message); 2 on a
// wrong command line.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tools/help_compiler.h"

namespace {

bool ReadWhole(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  return !in.bad();
}

// Writes beside the target first, so that a failed write never leaves a partial help file.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(temporary.c_str(), "wb"), std::fclose);
    if (!out) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
      std::remove(temporary.c_str());
      return false;
    }
    if (std::fclose(out.release()) != 0) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argc > 0 ? argv[0] : "varnex_help_compiler");
    return 2;
  }
  const char* source_name = argv[1];
  const char* output_name = argv[2];
  std::string source;
  if (!ReadWhole(source_name, source)) {
    std::fprintf(stderr, "%s: cannot read the help source\n", source_name);
    return 1;
  }
  std::string help_file;
  std::vector<tools::HelpProblem> problems;
  if (!tools::CompileHelpSource(source, help_file, problems)) {
    for (const tools::HelpProblem& problem : problems) {
      std::fprintf(stderr, "%s\n", tools::FormatHelpProblem(source_name, problem).c_str());
    }
    std::fprintf(stderr, "%s: help file not written\n", output_name);
    return 1;
  }
  if (!WriteWhole(output_name, help_file)) {
    std::fprintf(stderr, "%s: cannot write the help file\n", output_name);
    return 1;
  }
  return 0;
}
