// The printer: one print job piped to the system's spooler.
#include "ui/printer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ui {
namespace {

std::string g_command;     // set by tests; empty: lp, else lpr
std::FILE* g_job = nullptr;
bool g_job_failed = false;  // a character did not reach the spooler
void (*g_pipe_handler)(int) = SIG_DFL;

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
  if (!g_job) return false;
  // A spooler that stops reading early fails the job instead of ending the program.
  g_pipe_handler = std::signal(SIGPIPE, SIG_IGN);
  g_job_failed = false;
  return true;
}

void PrinterPutChar(int ch) {
  if (!g_job) return;
  if (ch == '\n' && std::fputc('\r', g_job) == EOF) g_job_failed = true;
  if (std::fputc(ch, g_job) == EOF) g_job_failed = true;
}

bool ClosePrinter() {
  if (!g_job) return false;
  if (std::fflush(g_job) != 0) g_job_failed = true;
  int status = pclose(g_job);
  g_job = nullptr;
  std::signal(SIGPIPE, g_pipe_handler);
  return !g_job_failed && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetPrinterCommand(const std::string& command) { g_command = command; }

}  // namespace ui
