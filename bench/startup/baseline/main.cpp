// Prints the lines that the headless start is timed to, at once, and waits to be ended: what the dynamic
// loader and the process cost for the application's shared libraries, with none of the application run.

#include <unistd.h>

#include <cstdio>

int main() {
  std::puts("First frame of the baseline");
  std::puts("Baseline in range; measuring");
  std::fflush(stdout);
  pause();
  return 0;
}
