// Opening level 2 or the practice area reads WORD.LST: the word selector
// built over a generated list of about 3 MB, six sections of word lines.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/memory_backend.h"
#include "support/scratch_folder.h"
#include "typing/word_selector.h"

namespace {

// Six sections of the given size in all, each opened by its directive;
// words of two to eight letters, about sixty characters a line.
std::string GeneratedList(size_t bytes) {
  static constexpr char kLetters[] = "asdfjkl;ghrueiwoqptyvmcnxbz";
  std::string text = "! generated for the benchmark\n";
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int section = 1; section <= 6; ++section) {
    text +=
        ".Exercise," + std::to_string(section) + ",\"Section " + std::to_string(section) + "\",\"keys\"\n";
    const size_t end = bytes * static_cast<size_t>(section) / 6;
    while (text.size() < end) {
      std::string line;
      while (line.size() < 60) {
        if (!line.empty()) line += ' ';
        const unsigned length = 2 + next() % 7;
        for (unsigned i = 0; i < length; ++i) line += kLetters[next() % (sizeof kLetters - 1)];
      }
      text += line + '\n';
    }
  }
  return text;
}

void BM_OpenWordList(benchmark::State& state) {
  ScratchFolder folder{"tavrion-bench"};
  if (!folder.Made()) {
    state.SkipWithError("no scratch directory");
    return;
  }
  {
    const std::string list = GeneratedList(static_cast<size_t>(state.range(0)));
    std::ofstream("WORD.LST", std::ios::binary) << list;
    platform::MemoryBackend mem;
    for (auto _ : state) {
      WordSelector selector;
      benchmark::DoNotOptimize(selector.wordSet.sectionEnd.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size()));
  }
}
BENCHMARK(BM_OpenWordList)->Arg(4 * 1024)->Arg(3 * 1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
