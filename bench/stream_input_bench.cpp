// The stream front end's reading: one line of 64 MB without a line feed until its end (a stuck
// writer, `</dev/zero`), read from a file in memory and cut to the longest line; and, for
// comparison, the same bytes as ordinary short lines.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "console/frontend/stream_terminal.h"
#include "console/testing/console_fixture.h"

namespace {

constexpr std::size_t kInput = std::size_t{64} << 20;

// A file in memory holding `input`, read from its start.
int memoryFile(const std::string& input) {
  const int fd = ::memfd_create("stream_input_bench", MFD_CLOEXEC);
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return fd;
}

void readAll(benchmark::State& state, const std::string& input) {
  const int in = memoryFile(input);
  const int out = ::memfd_create("stream_input_bench_out", MFD_CLOEXEC);
  for (auto _ : state) {
    ::lseek(in, 0, SEEK_SET);
    console::StreamTerminal terminal(in, out);
    console::testing::MemoryPrinter printer;
    console::Console console(terminal, printer);
    std::size_t lines = 0;
    try {
      for (;;) {
        benchmark::DoNotOptimize(terminal.readLine());
        ++lines;
      }
    } catch (const console::BreakRequest&) {
      // the end of input
    }
    state.counters["lines"] = static_cast<double>(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
  ::close(in);
  ::close(out);
}

void BM_OneLineOf64MegabytesWithoutAnEnd(benchmark::State& state) {
  readAll(state, std::string(kInput, 'x') + "\n");
}
BENCHMARK(BM_OneLineOf64MegabytesWithoutAnEnd)->Unit(benchmark::kMillisecond);

void BM_64MegabytesOfShortLines(benchmark::State& state) {
  std::string input;
  input.reserve(kInput);
  while (input.size() < kInput) input += "1,2,3\n";
  readAll(state, input);
}
BENCHMARK(BM_64MegabytesOfShortLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
