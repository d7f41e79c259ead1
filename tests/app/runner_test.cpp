// The scenario language: bad lines stop before anything runs, expectations fail with exit 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/scenario.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int code;
  std::string err;
};

// Runs the real game binary on a scenario text.
RunResult RunScenario(const std::string& name, const std::string& text) {
  std::string safe = name;
  for (char& ch : safe)
    if (ch == ' ') ch = '-';
  fs::path dir = fs::temp_directory_path() / ("zn-runner-" + std::to_string(getpid()) + "-" + safe);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "s.scn") << text;
  std::string cmd = std::string(ZANDRIMO_GAME) + " --headless --seed 1 --script " + (dir / "s.scn").string() +
                    " --data-dir " + (dir / "data").string() + " --out " + dir.string() + " 2>" +
                    (dir / "err.txt").string();
  int status = std::system(cmd.c_str());
  std::ifstream in(dir / "err.txt");
  std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(Scenario, WordsKeepQuotedTextAndDropComments) {
  std::string error;
  auto w = app::SplitWords(R"(expect scene == "Body Selection"  # the builder)", &error);
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, (std::vector<std::string>{"expect", "scene", "==", "\"Body Selection\""}));
  EXPECT_FALSE(app::SplitWords("expect scene == \"open", &error));
}

TEST(Scenario, ExitCodes) {
  struct Case {
    const char* name;
    const char* text;
    int code;
    const char* message;
  } cases[] = {
      {"pass", "frames 2\nexpect scene == \"Intro\"\nexpect GameInfo.Selected_Body_Parts.0 == -1\n", 0, ""},
      {"fail", "frames 1\nexpect GameInfo.CoinAdetBilgisi == 21\n", 1, "s.scn:2: expected GameInfo.CoinAdetBilgisi == 21"},
      {"missing", "expect GameInfo.NoSuchField == 1\n", 1, "no state value"},
      {"unknown", "frames 1\nfly away\n", 2, "s.scn:2: unknown command 'fly'"},
      {"bad number", "frames many\n", 2, "s.scn:1: usage: frames N"},
      {"bad value", "expect scene == Intro\n", 2, "s.scn:1: cannot read the value"},
      {"bad op", "expect scene ~ \"Intro\"\n", 2, "unknown comparison"},
      // The bad line stops the run before the earlier lines run: nothing fails at line 1.
      {"parse first", "expect scene == \"Nowhere\"\nfocus sideways\n", 2, "s.scn:2:"},
      {"inactive", "expect inactive NoSuchObject\n", 1, "nothing matches"},
      // `wait` takes seconds or the name of what to wait for.
      {"wait what", "wait forever\n", 2, "s.scn:1: usage: wait S (seconds, 0 to 3600) | wait export"},
      {"wait nothing", "wait export\n", 1, "s.scn:1: wait export: no dance picture is being made"},
      {"safe area", "safearea 110,0,70\n", 2, "s.scn:1: usage: safearea TOP,RIGHT,BOTTOM,LEFT"},
      {"layout", "wait 2.5\nsafearea 110,0,70,0\nexpect layout\nexpect screen.safeArea.y == 110\n", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = RunScenario(c.name, c.text);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(Scenario, BadCommandLinesExit2) {
  for (const char* args : {"--bogus", "--seed x", "--screen 10x10", "--screen 1080", "--script",
                           // a safe area: four whole numbers, for a screen given, that leave it half
                           "--screen 1080x1920 --safe-area 110,0,70", "--screen 1080x1920 --safe-area 1,-2,3,4",
                           "--screen 1080x1920 --safe-area a,b,c,d", "--safe-area 110,0,70,0",
                           "--screen 1080x1920 --safe-area 1000,0,0,0", "--screen 1080x1920 --safe-area"}) {
    std::string cmd = std::string(ZANDRIMO_GAME) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
  }
}

// Runs the game binary with `args` (a shell word list), giving up after 20 seconds.
RunResult RunGame(const fs::path& dir, const std::string& args) {
  std::string cmd = "timeout 20 " + std::string(ZANDRIMO_GAME) + " " + args + " 2>" + (dir / "err.txt").string();
  int status = std::system(cmd.c_str());
  std::ifstream in(dir / "err.txt");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
}

// What --script is given may be anything: a folder, a device, a FIFO nobody writes, a file that
// never ends. None is read as a scenario; each stops at once with exit 2 and says why.
TEST(Scenario, NamesThatAreNotScenarioFilesExit2) {
  fs::path dir = fs::temp_directory_path() / ("zn-runner-files-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "fifo.scn").c_str(), 0600), 0);
  {
    std::ofstream big(dir / "big.scn");
    for (int i = 0; i < 1000000; ++i) big << "frames 1\n";  // 9 MB
  }
  const std::pair<std::string, const char*> cases[] = {
      {"/", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {(dir / "fifo.scn").string(), "not a regular file"},
      {(dir / "big.scn").string(), "larger than 8 MB"},
      {(dir / "missing.scn").string(), "no such file"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file);
    RunResult r = RunGame(dir, "--headless --script " + file + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find(file + ": cannot read the scenario file (" + message + ")"), std::string::npos) << r.err;
  }
  fs::remove_all(dir);
}

// Screenshots, dumps and the monkey's replay go to --out: a folder that cannot be made stops the
// run before it starts instead of losing them.
TEST(Scenario, AnOutFolderThatCannotBeMadeExit2) {
  fs::path dir = fs::temp_directory_path() / ("zn-runner-out-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "plain-file") << "x";
  std::ofstream(dir / "s.scn") << "frames 1\n";
  std::string out = (dir / "plain-file" / "shots").string();
  for (const std::string& run : {std::string("--monkey 5 --seed 1"), "--headless --script " + (dir / "s.scn").string()}) {
    SCOPED_TRACE(run);
    RunResult r = RunGame(dir, run + " --data-dir " + (dir / "data").string() + " --out " + out);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("cannot use the output folder '" + out + "'"), std::string::npos) << r.err;
  }
  fs::remove_all(dir);
}

}  // namespace
