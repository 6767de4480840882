// varnex_table_gen OUTPUT: writes the critical-value table file the program reads.
#include <cstdio>

#include "tools/critical_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varnex_table_gen OUTPUT\n");
    return 2;
  }
  return tools::write_table_file(argv[1]) ? 0 : 1;
}
