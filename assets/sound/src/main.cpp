// zandrimo-sound [--levels] DIR: writes the game's sounds, songs and dance clips into the
// resources folder DIR (Audio/*.ogg, Animation/*.json), then DIR/.sound.stamp so the build
// knows they are up to date. Every piece is composed in its own thread. --levels prints
// each song's balance, part by part, for mixing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dances.h"
#include "effects_library.h"
#include "ogg_writer.h"
#include "songs/songs.h"
#include "synth/mixer.h"

namespace fs = std::filesystem;

namespace {

// Vorbis quality: music is the bulk of the size budget, effects are tiny.
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.4f;

// One unit of work for one thread. Failures come back as text because an exception that escapes a
// thread's function ends the whole program.
struct Job {
  std::string name;
  std::function<std::string(const fs::path& dir)> run;  // returns an error, or empty
};

// Takes the composer rather than a finished buffer, so the composing happens inside the job's
// thread and not while the list is built.
std::string WriteSong(const fs::path& dir, const std::string& name, const std::function<assets::sound::Buffer()>& compose) {
  return assets::sound::WriteOgg(dir / "Audio" / (name + ".ogg"), compose(), kMusicQuality);
}

std::vector<Job> Jobs() {
  std::vector<Job> jobs;
  const std::pair<const char*, assets::sound::Buffer (*)()> songs[] = {{"Dance0", assets::sound::ComposeBouncyPop},
                                                                {"Dance1", assets::sound::ComposeFunkyDisco},
                                                                {"Dance2", assets::sound::ComposeSunnyTropical},
                                                                {"Menu", assets::sound::ComposeMenuLoop}};
  for (const auto& [name, compose] : songs) {
    // Both values are captured by copy, since the job runs after this function has returned and
    // its songs array is gone.
    jobs.push_back({name, [name = std::string(name), compose = compose](const fs::path& dir) {
                      return WriteSong(dir, name, compose);
                    }});
  }
  for (const assets::sound::SoundEffect& effect : assets::sound::SoundEffects()) {
    jobs.push_back({effect.name, [effect](const fs::path& dir) {
                      return assets::sound::WriteOgg(dir / "Audio" / (effect.name + ".ogg"), effect.make(), kEffectQuality);
                    }});
  }
  // All clips share one job and are written one after another, so the first that fails stops the
  // rest.
  jobs.push_back({"dances", [](const fs::path& dir) { return assets::sound::WriteDances(dir / "Animation"); }});
  return jobs;
}

}  // namespace

int main(int argc, char** argv) {
  const bool levels = argc == 3 && std::string(argv[1]) == "--levels";
  if (argc != 2 && !levels) {
    std::fprintf(stderr, "usage: zandrimo-sound [--levels] RESOURCES_DIR\n");
    return 2;
  }
  // Set before the threads start, so no song is composed while the switch changes.
  assets::sound::Mixer::SetLevelsReport(levels);
  const auto started = std::chrono::steady_clock::now();
  // The folder is the last argument in both accepted forms.
  const fs::path dir = argv[argc - 1];
  const fs::path stamp = dir / ".sound.stamp";
  std::error_code ec;
  // The old stamp goes first, so a run that fails later cannot leave the outputs looking up to
  // date.
  fs::remove(stamp, ec);
  fs::create_directories(dir / "Audio", ec);
  fs::create_directories(dir / "Animation", ec);
  if (ec) {
    std::fprintf(stderr, "zandrimo-sound: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }

  const std::vector<Job> jobs = Jobs();
  // Sized in advance so that each thread writes only its own slot; no lock is needed and the
  // vector never moves under them.
  std::vector<std::string> errors(jobs.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < jobs.size(); ++i)
    threads.emplace_back([&, i] { errors[i] = jobs[i].run(dir); });
  // The threads refer to jobs, errors and dir on this stack frame, and the errors are complete
  // only once every thread has been joined.
  for (std::thread& thread : threads) thread.join();

  bool failed = false;
  // Reports every failed job, not just the first.
  for (const std::string& error : errors) {
    if (error.empty()) continue;
    std::fprintf(stderr, "zandrimo-sound: %s\n", error.c_str());
    failed = true;
  }
  if (failed) return 1;

  std::ofstream stamp_file(stamp);
  stamp_file << "sounds, songs and dances written by zandrimo-sound\n";
  // Closing flushes the text, so the check below also catches a write that fails only at that
  // point.
  stamp_file.close();
  if (!stamp_file) {
    std::fprintf(stderr, "zandrimo-sound: cannot write %s\n", stamp.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("zandrimo-sound: %zu jobs written to %s in %.2f s\n", jobs.size(), dir.c_str(), seconds);
  return 0;
}
