#include "windows/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace {

void (*fatalErrorCleanup)() = nullptr;

}  // namespace

void SetFatalErrorCleanup(void (*cleanup)()) { fatalErrorCleanup = cleanup; }

void FatalError(const char* message, const char* file, int line) {
  // Taken first, so a fault inside the cleanup cannot come back here forever.
  if (auto cleanup = fatalErrorCleanup) {
    fatalErrorCleanup = nullptr;
    cleanup();
  }
  std::printf("%s: file=%s, line=%d\n", message != nullptr ? message : "", file != nullptr ? file : "", line);
  std::fflush(stdout);
  std::exit(3);
}
