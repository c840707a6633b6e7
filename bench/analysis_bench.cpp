// loopcalc noise and loopcalc lock: as whole processes (the program run with its output to
// /dev/null, wall-clock time), and their arithmetic in this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "loopcalc/lock_time.h"
#include "loopcalc/noise_integral.h"
#include "loopcalc/phase_noise.h"
#include "loopcalc/step_response.h"

extern char** environ;

namespace {

// The charge-pump loop of order 3 of the README: crossover 10 kHz, phase margin 50 degrees.
const std::vector<std::string> kLoop{"--kphi", "5m",       "--kvco", "50M",      "--n",  "1000",
                                     "--c1",   "10.9426n", "--c2",   "168.761n", "--r2", "262.915",
                                     "--c3",   "1.41904n", "--r3",   "1903.97"};

// Runs loopcalc with the arguments, its stdout to /dev/null; a status other than 0 is an error.
void runLoopcalc(const std::vector<std::string>& args) {
  std::vector<std::string> all{LOOPCALC_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error("loopcalc failed");
  }
}

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.begin() + 1, kLoop.begin(), kLoop.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// 1 Hz to 100 MHz at 1000 per decade: 8001 rows, every source, the jitter of the whole range.
void noiseProcess(benchmark::State& bench) {
  const auto args = with({"noise"}, {"--fpd",        "1e6",
                                     "--from",       "1",
                                     "--to",         "1e8",
                                     "--per-decade", "1000",
                                     "--ref-noise",  "10:-120,1k:-150",
                                     "--vco-noise",  "1k:-80,100k:-120,10M:-150",
                                     "--pd-fom",     "-226",
                                     "--pd-flicker", "-120",
                                     "--integrate",  "1:1e8",
                                     "--fref",       "10M"});
  for (auto _ : bench) runLoopcalc(args);
}
BENCHMARK(noiseProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void lockTimeProcess(benchmark::State& bench) {
  const auto args = with({"lock"}, {"--step", "1e7", "--tolerance", "1e3", "--lock-time"});
  for (auto _ : bench) runLoopcalc(args);
}
BENCHMARK(lockTimeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The arithmetic alone: poles, residues and the lock time of the same loop.
void lockTimeArithmetic(benchmark::State& bench) {
  const loopcalc::OpenLoop g = loopcalc::chargePumpOpenLoop(
      {3, 5E-3, 50E6, 1000, 10.9426E-9, 168.761E-9, 1.41904E-9, 262.915, 1903.97});
  for (auto _ : bench) {
    const loopcalc::FrequencyError error = loopcalc::frequencyError(g, 1e7, 1e-3);
    benchmark::DoNotOptimize(loopcalc::lockTime(error, 1e3));
  }
}
BENCHMARK(lockTimeArithmetic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
