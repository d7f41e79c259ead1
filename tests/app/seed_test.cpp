// A seed makes a whole run repeat: every random choice of the game and of the simulated ad
// network follows it; without a seed two runs differ.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The intro's changing character and colours, the exit prompt's app, the other-apps order, the
// dance's song and background, the interstitial's creative.
const char* kWalk = R"(wait 3
shot intro.png
back
shot exit.png
tap ExitPromptOnline/Card/OtherAppsButton
frames 2
shot apps.png
tap HomeButton
frames 2
wait 2.5
tap StartButton
frames 2
tap PartList0/Part0
tap ForwardButton
tap PartList1/Part1
tap ForwardButton
tap PartList2/Part2
tap ForwardButton
tap PartList3/Part3
tap ForwardButton
tap PartList4/Part0
tap DoneButton
frames 10
shot interstitial.png
ads finish
wait 1
dump state.json
)";

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SeedTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestFolder("seed");
    std::ofstream(dir_ / "walk.scn") << kWalk;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // Plays the walk on a fresh data folder (always the same path, so the dumps can match byte
  // for byte) and keeps what it wrote under `name`.
  void Play(const std::string& name, std::optional<int> seed) {
    fs::path data = dir_ / "data", out = dir_ / name;
    fs::remove_all(data);
    fs::create_directories(data);
    fs::create_directories(out);
    std::string cmd = std::string(ZANDRIMO_GAME) + " --headless --script " + (dir_ / "walk.scn").string() +
                      (seed ? " --seed " + std::to_string(*seed) : "") + " --data-dir " + data.string() +
                      " --out " + out.string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  }
  std::string File(const std::string& run, const char* file) { return Read(dir_ / run / file); }

  fs::path dir_;
};

TEST_F(SeedTest, TheSameSeedGivesTheSameRunByteForByte) {
  Play("a", 42);
  Play("b", 42);
  for (const char* file : {"state.json", "intro.png", "exit.png", "apps.png", "interstitial.png"}) {
    std::string a = File("a", file);
    ASSERT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == File("b", file)) << file << " differs between two runs with seed 42";
  }
}

TEST_F(SeedTest, RunsWithoutASeedDiffer) {
  Play("a", std::nullopt);
  Play("b", std::nullopt);
  // The intro alone recolours its background and swaps character parts many times a second.
  EXPECT_FALSE(File("a", "intro.png") == File("b", "intro.png"));
}

}  // namespace
