// Headless process start to the first frame: spawns the game with a one-frame scenario and
// reports the wall time and the child's peak resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// The timed region runs from spawn to the child's exit, so shutdown counts as well as the first
// frame.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  // mkdtemp writes the final name over the six X characters, so this must be a writable array.
  char dir[] = "/tmp/zandrimo-startup-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string script = std::string(dir) + "/one.scn";
  std::ofstream(script) << "frames 1\n";
  // One data folder serves all iterations, so a later run can find what an earlier one left there.
  std::string data = std::string(dir) + "/data";
  long peak_kb = 0;
  for (auto _ : state) {
    const char* argv[] = {ZANDRIMO_GAME, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                          "--seed", "1", nullptr};
    pid_t pid;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, ZANDRIMO_GAME, &fa, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("the game could not start");
      break;
    }
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    struct rusage ru {};
    // wait4 blocks until this child has ended and returns the usage of this child alone, which
    // waitpid would not give.
    wait4(pid, &status, 0, &ru);
    // The highest peak of all runs is kept. Linux gives ru_maxrss in kilobytes, so 51200 is
    // reported as 50 MiB.
    peak_kb = std::max(peak_kb, ru.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the one-frame scenario failed");
      break;
    }
  }
  state.counters["peak_MiB"] = double(peak_kb) / 1024.0;
  std::string cleanup = std::string("rm -rf ") + dir;
  (void)std::system(cleanup.c_str());
}
// The work happens in another process, so this process's CPU time would miss it; real time is what
// counts.
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
