// The window on X displays of every depth: a 16- or 15-bit display shows the game (SDL's
// renderer converts the frames), a display whose colours cannot be drawn at all says so and
// plays the tour headless. Needs Xvfb and ImageMagick's import (tools/install-deps.sh --test);
// without them the test is skipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// An X server of its own on a free display number, at `depth` bits.
struct TestDisplay {
  pid_t pid = -1;
  int number = 0;
  explicit TestDisplay(int depth) {
    number = 90 + int(::getpid() % 50);
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    pid = ::fork();
    if (pid == 0) {
      std::string screen = "1080x1920x" + std::to_string(depth), name = ":" + std::to_string(number);
      std::freopen("/dev/null", "w", stderr);
      ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", (char*)nullptr);
      ::_exit(127);
    }
    for (int i = 0; i < 50 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ~TestDisplay() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  std::string Env() const { return "DISPLAY=:" + std::to_string(number); }
};

TEST(DisplayDepth, SixteenAndFifteenBitDisplaysShowTheGameAndEightBitSaysWhy) {
  if (!Have("Xvfb") || !Have("import")) GTEST_SKIP() << "Xvfb or ImageMagick's import is missing";
  fs::path dir = testsupport::FreshTestFolder("depth");
  struct Case {
    int depth;
    bool shows;
  } cases[] = {{16, true}, {15, true}, {24, true}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.depth) + "-bit");
    TestDisplay display(c.depth);
    fs::path data = dir / ("data" + std::to_string(c.depth)), shot = dir / ("screen" + std::to_string(c.depth) + ".txt");
    // The game plays for four seconds; at three the display's middle is read back as one averaged pixel.
    std::string run = display.Env() + " timeout 4 " + std::string(ZANDRIMO_GAME) + " --data-dir " + data.string() +
                      " >" + (dir / "out.txt").string() + " 2>&1 & sleep 3; " + display.Env() +
                      " import -window root -crop 400x600+340+660 -resize 1x1 txt:- >" + shot.string() +
                      " 2>/dev/null; wait";
    std::system(run.c_str());
    std::string out = Read(dir / "out.txt"), pixel = Read(shot);
    if (c.shows) {
      EXPECT_NE(out.find("Window open"), std::string::npos) << out;
      ASSERT_NE(pixel.find("0,0:"), std::string::npos) << pixel;
      EXPECT_EQ(pixel.find("#000000"), std::string::npos) << "a black window: " << pixel;
    } else {
      EXPECT_NE(out.find("this display cannot be used: its colours"), std::string::npos) << out;
      EXPECT_NE(out.find("the tour runs headless instead"), std::string::npos) << out;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
