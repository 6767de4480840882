// The printer: one print job piped to the system's spooler.
#include "ui/printer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ui {
namespace {

std::string g_command;     // set by tests; empty: lp, else lpr
std::FILE* g_job = nullptr;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) dir = ".";
    std::string candidate = dir;
    candidate += '/';
    candidate += program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string SpoolerCommand() {
  if (!g_command.empty()) return g_command;
  if (OnPath("lp")) return "lp -s";
  if (OnPath("lpr")) return "lpr";
  return "";
}

}  // namespace

bool OpenPrinter() {
  if (g_job) return true;
  std::string command = SpoolerCommand();
  if (command.empty()) return false;
  g_job = popen(command.c_str(), "w");
  return g_job != nullptr;
}

void PrinterPutChar(int ch) {
  if (!g_job) return;
  if (ch == '\n') std::fputc('\r', g_job);
  std::fputc(ch, g_job);
}

bool ClosePrinter() {
  if (!g_job) return false;
  int status = pclose(g_job);
  g_job = nullptr;
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetPrinterCommand(const std::string& command) { g_command = command; }

}  // namespace ui
