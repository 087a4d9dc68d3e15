// The readers' fuzz targets also put each kind of file that is no regular
// file in the input's place once: a named pipe, links to endless devices
// and a folder. The reader must act as on a missing file, within a time
// limit, so an open that waits for a writer or a read that never ends
// stops the run instead of holding it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "../support/bounded_run.h"

namespace fuzz_odd_files {

inline void Clear(const std::string& path) {
  if (::unlink(path.c_str()) != 0) ::rmdir(path.c_str());
}

// actsAsMissing runs in a child process; it returns true when the reader
// did what it does without the file.
inline void Check(const std::string& path, const std::function<bool()>& actsAsMissing) {
  const std::function<bool(const char*)> makers[] = {
      [](const char* p) { return ::mkfifo(p, 0600) == 0; },
      [](const char* p) { return ::symlink("/dev/zero", p) == 0; },
      [](const char* p) { return ::symlink("/dev/urandom", p) == 0; },
      [](const char* p) { return ::mkdir(p, 0700) == 0; },
  };
  for (const auto& make : makers) {
    Clear(path);
    if (!make(path.c_str())) std::abort();
    const BoundedResult result = RunBounded(actsAsMissing, std::chrono::seconds(5));
    Clear(path);
    if (result != BoundedResult::kPassed) {
      std::fprintf(
          stderr, "a file that is no regular file at %s: %s\n", path.c_str(),
          result == BoundedResult::kTimedOut ? "the reader did not come back" : "not read as missing");
      std::abort();
    }
  }
}

}  // namespace fuzz_odd_files
