// Runs a program with the monotonic clock read just before it is loaded, so
// the program can tell how long its whole start took (bench/startup/first_paint.h).
// The launcher replaces itself by the program: nothing of its own is timed.
//   usage: startup_launch PROGRAM [ARGUMENT...]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: startup_launch PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string launched = std::to_string(static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
  setenv("KORVELIX_LAUNCHED_NS", launched.c_str(), 1);
  execv(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
