// Program entry: set up the terminal and run VARNEX.
#include "workspace/startup.h"

int main(int argc, char** argv) {
  return workspace::run_session(std::vector<std::string>(argv + 1, argv + argc));
}
