// The home screen: process start to its first frame and to its revealed controls (headless, and
// in a window where a display exists), and the idle CPU of the home screen in a window.
//
//   cmake --build <dir> --target home_bench && <dir>/bin/home_bench
//   (for the window figures: Xvfb :99 -screen 0 1280x2048x24 & DISPLAY=:99 <dir>/bin/home_bench)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/targets.h"
#include "game/config.h"
#include "engine/engine.h"
#include "engine/core/time.h"
#include "engine/platform/sdl/window.h"
#include "engine/services/application.h"

extern char** environ;

namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string TempDir() {
  char dir[] = "/tmp/zandrimo-home-bench-XXXXXX";
  return mkdtemp(dir) ? dir : "";
}

// Runs a program to its end; its standard output is returned, its errors dropped.
bool Spawn(const std::vector<std::string>& args, std::string* out) {
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) return false;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipe_fd[1], 1);
  posix_spawn_file_actions_addclose(&fa, pipe_fd[0]);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(pipe_fd[1]);
  if (rc != 0) {
    close(pipe_fd[0]);
    return false;
  }
  char buf[512];
  ssize_t n;
  while ((n = read(pipe_fd[0], buf, sizeof buf)) > 0) out->append(buf, size_t(n));
  close(pipe_fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Headless: the game plays a scenario that ends at the moment measured.
void HeadlessStart(benchmark::State& state, const char* scenario) {
  std::string dir = TempDir();
  if (dir.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string script = dir + "/home.scn";
  std::ofstream(script) << scenario;
  for (auto _ : state) {
    std::string out;
    if (!Spawn({ZANDRIMO_GAME, "--headless", "--script", script, "--data-dir", dir + "/data", "--seed", "1"}, &out)) {
      state.SkipWithError("the scenario failed");
      break;
    }
  }
  (void)std::system(("rm -rf " + dir).c_str());
}

void BM_HeadlessStartToIntroFirstFrame(benchmark::State& state) {
  HeadlessStart(state, "frames 1\nexpect scene == \"Intro\"\n");
}
BENCHMARK(BM_HeadlessStartToIntroFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(21)->UseRealTime();

// The first run's loading sequence is 1.25 s of game time; headless frames do not wait for it.
void BM_HeadlessStartToRevealedControls(benchmark::State& state) {
  HeadlessStart(state, "wait 1.3\nexpect active StartButton\n");
}
BENCHMARK(BM_HeadlessStartToRevealedControls)->Unit(benchmark::kMillisecond)->Iterations(21)->UseRealTime();

// In a window: a child process (this program again) boots the game in a window and reports the
// time from its spawn to the first presented frame, to the frame that reveals the controls,
// and the CPU it then uses over three idle seconds on the home screen.
void BM_WindowStart(benchmark::State& state) {
  if (!zn::Window::DisplayAvailable()) {
    state.SkipWithError("no display (run under Xvfb for the window figures)");
    return;
  }
  std::vector<double> first, revealed, cpu;
  for (auto _ : state) {
    std::string dir = TempDir();
    std::string out;
    bool ok = Spawn({"/proc/self/exe", "--window-sample", std::to_string(NowNs()), dir}, &out);
    (void)std::system(("rm -rf " + dir).c_str());
    double f = 0, r = 0, c = 0;
    if (!ok || std::sscanf(out.c_str(), "%lf %lf %lf", &f, &r, &c) != 3) {
      state.SkipWithError("the window sample failed");
      break;
    }
    first.push_back(f);
    revealed.push_back(r);
    cpu.push_back(c);
  }
  state.counters["first_frame_ms"] = Median(first);
  state.counters["revealed_ms"] = Median(revealed);
  state.counters["idle_cpu_pct"] = Median(cpu);
}
BENCHMARK(BM_WindowStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The child's side: the same loop as the desktop game, measured.
int WindowSample(int64_t spawned_ns, const std::string& dir) {
  zn::Window window;
  if (!window.Open(game::config::kTitle, 0, 0)) return 3;
  zn::Application::SetPlatform(zn::RuntimePlatform::LinuxPlayer);
  app::Options o;
  o.data_dir = dir + "/data";
  o.seed = 1;
  o.exe_path = ZANDRIMO_GAME;
  app::GameApp game(o);
  if (!game.Boot()) return 4;
  zn::Engine::SetPlatform(&window);
  double first_ms = -1, revealed_ms = -1;
  int64_t last = NowNs();
  auto frame = [&] {
    int64_t start = NowNs();
    game.Frame(std::clamp(float(start - last) * 1e-9f, 0.f, 0.1f));
    last = start;
    double spent = double(NowNs() - start) * 1e-9;
    if (spent < 1.0 / 60 - 0.001) usleep(useconds_t((1.0 / 60 - spent) * 1e6));
  };
  for (int i = 0; i < 600 && revealed_ms < 0; ++i) {
    frame();
    double since = double(NowNs() - spawned_ns) * 1e-6;
    if (first_ms < 0) first_ms = since;
    if (app::FirstActiveTarget("StartButton")) revealed_ms = since;
  }
  for (int i = 0; i < 60; ++i) frame();  // the start button's pop-in settles into its pulse
  struct rusage before {}, after {};
  getrusage(RUSAGE_SELF, &before);
  int64_t idle_start = NowNs();
  while (NowNs() - idle_start < 3'000'000'000LL) frame();
  getrusage(RUSAGE_SELF, &after);
  auto cpu_s = [](const struct rusage& r) {
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
  };
  double wall = double(NowNs() - idle_start) * 1e-9;
  double cpu_pct = 100.0 * (cpu_s(after) - cpu_s(before)) / wall;
  zn::Engine::SetPlatform(nullptr);
  std::printf("%.2f %.2f %.2f\n", first_ms, revealed_ms, cpu_pct);
  return revealed_ms < 0 ? 5 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--window-sample") == 0)
    return WindowSample(std::strtoll(argv[2], nullptr, 10), argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
