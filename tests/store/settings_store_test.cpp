// The settings store: damaged files never crash anything, and a save interrupted at any moment
// leaves the old or the new contents.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/settings_store.h"
#include "tests/monkey/run_game.h"
#include "tests/support/test_folder.h"

using zn::SettingsStore;
namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestFolder("store");
    path_ = (dir_ / "settings.json").string();
    zn::Log::Clear();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  int ErrorLinesContaining(const std::string& text) const {
    int n = 0;
    for (const auto& l : zn::Log::Lines()) n += l.error && l.text.find(text) != std::string::npos;
    return n;
  }
  int AsideFiles() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir_)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(StoreTest, MissingFileIsAnEmptyStoreAndSavedValuesReadBack) {
  SettingsStore s;
  s.Open(path_);
  EXPECT_FALSE(s.HasKey("CoinAdet"));
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
  s.SetInt("CoinAdet", 37);
  s.SetString("Coin1", "4-6-8-13");
  s.SetString("Empty", "");
  ASSERT_TRUE(s.Save());
  SettingsStore t;
  t.Open(path_);
  EXPECT_EQ(t.GetInt("CoinAdet"), 37);
  EXPECT_EQ(t.GetString("Coin1"), "4-6-8-13");
  EXPECT_TRUE(t.HasKey("Empty"));
  EXPECT_EQ(t.GetString("Empty", "x"), "");
  // One value per key: writing a text replaces an integer of the same key.
  t.SetString("CoinAdet", "many");
  EXPECT_EQ(t.GetInt("CoinAdet", -1), -1);
}

struct Damage {
  const char* name;
  std::string bytes;
};

TEST_F(StoreTest, DamagedFilesAreSetAsideWithOneErrorAndTheStoreStartsEmpty) {
  const Damage cases[] = {
      {"truncated", R"({"format":1,"ints":{"CoinAdet":2)"},
      {"not json", "CoinAdet=20\n"},
      {"empty file", ""},
      {"not an object", "[1,2,3]"},
      {"unknown section", R"({"floats":{"x":1}})"},
      {"unknown format", R"({"format":2,"ints":{}})"},
      {"not utf-8", std::string("{\"texts\":{\"Coin1\":\"4-\xff\xfe-6\"}}")},
      {"absurd size", "{\"texts\":{\"pad\":\"" + std::string(SettingsStore::kMaxFileBytes + 10, 'a') + "\"}}"},
      {"absurd text", "{\"texts\":{\"pad\":\"" + std::string(SettingsStore::kMaxTextBytes + 1, 'a') + "\"}}"},
      {"binary junk", std::string("\x00\x01\x02\x7f\x80", 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    zn::Log::Clear();
    Write(c.bytes);
    SettingsStore s;
    s.Open(path_);
    EXPECT_TRUE(s.contents().ints.empty() && s.contents().texts.empty());
    EXPECT_EQ(zn::Log::ErrorCount(), 1);
    EXPECT_EQ(AsideFiles(), 1);
    EXPECT_FALSE(fs::exists(path_));
    // The game goes on: the next save writes a good file.
    s.SetInt("CoinAdet", 20);
    EXPECT_TRUE(s.Save());
    SettingsStore t;
    t.Open(path_);
    EXPECT_EQ(t.GetInt("CoinAdet"), 20);
  }
}

// One value of the wrong type drops only itself: the coins and unlocks beside it are kept, one
// error line names it, and the next save writes the file without it.
TEST_F(StoreTest, AValueOfTheWrongTypeDropsOnlyItself) {
  const Damage cases[] = {
      {"integer as text", R"({"ints":{"CoinAdet":500,"DRU":1,"MusicAcikKapali":"1"},"texts":{"Coin1":"4-6-13"}})"},
      {"text as integer", R"({"ints":{"CoinAdet":500,"DRU":1},"texts":{"Coin1":"4-6-13","Language":5}})"},
      {"fraction", R"({"ints":{"CoinAdet":500,"DRU":1,"MusicAcikKapali":2.5},"texts":{"Coin1":"4-6-13"}})"},
      {"true", R"({"ints":{"CoinAdet":500,"DRU":1,"MusicAcikKapali":true},"texts":{"Coin1":"4-6-13"}})"},
      {"null", R"({"ints":{"CoinAdet":500,"DRU":1},"texts":{"Coin1":"4-6-13","Language":null}})"},
      {"an object", R"({"ints":{"CoinAdet":500,"DRU":1},"texts":{"Coin1":"4-6-13","Language":{"a":1}}})"},
      {"too big for 32 bits", R"({"ints":{"CoinAdet":500,"DRU":1,"MusicAcikKapali":4294967296},"texts":{"Coin1":"4-6-13"}})"},
      {"negative beyond 32 bits", R"({"ints":{"CoinAdet":500,"DRU":1,"MusicAcikKapali":-2147483649},"texts":{"Coin1":"4-6-13"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zn::Log::Clear();
    Write(c.bytes);
    SettingsStore s;
    s.Open(path_);
    EXPECT_EQ(s.GetInt("CoinAdet"), 500);
    EXPECT_EQ(s.GetInt("DRU"), 1);
    EXPECT_EQ(s.GetString("Coin1"), "4-6-13");
    EXPECT_FALSE(s.HasKey("MusicAcikKapali"));
    EXPECT_FALSE(s.HasKey("Language"));
    EXPECT_EQ(zn::Log::ErrorCount(), 1);
    EXPECT_EQ(AsideFiles(), 0);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(SettingsStore::Parse(Read(path_))->dropped.size(), 0u) << "saved without it";
  }
}

TEST_F(StoreTest, BoundaryIntegersAreKept) {
  Write(R"({"format":1,"ints":{"lo":-2147483648,"hi":2147483647},"texts":{}})");
  SettingsStore s;
  s.Open(path_);
  EXPECT_EQ(s.GetInt("lo"), INT32_MIN);
  EXPECT_EQ(s.GetInt("hi"), INT32_MAX);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

TEST_F(StoreTest, SaveIntoAMissingFolderFailsWithAnErrorInsteadOfCrashing) {
  SettingsStore s;
  s.Open((dir_ / "gone" / "settings.json").string());
  s.SetInt("CoinAdet", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(zn::Log::ErrorCount(), 1);
}

TEST_F(StoreTest, PlantedLinksAreNeverWrittenThrough) {
  fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside) << "precious";
  // The temporary's old fixed name, and the store itself.
  for (const char* name : {"settings.json.tmp", "settings.json"}) fs::create_symlink(outside, dir_ / name);
  SettingsStore s;
  s.Open(path_);
  s.SetInt("CoinAdet", 999);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(Read(outside), "precious");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
  SettingsStore t;
  t.Open(path_);
  EXPECT_EQ(t.GetInt("CoinAdet"), 999);
}

// A settings file that exists but cannot be read may hold every coin and unlock: it is kept byte
// for byte, no save replaces it, and the store says why, once.
TEST_F(StoreTest, AnUnreadableFileIsKeptAndNeverSavedOver) {
  const std::string precious = R"({"format":1,"ints":{"CoinAdet":999},"texts":{"Coin1":""}})";
  // Opens the store as the case makes the file unreadable and tries to save over it: true when
  // the store refused, knew why and said so in one line.
  auto open_and_save = [&](const std::function<void(SettingsStore&)>& open) {
    zn::Log::Clear();
    SettingsStore s;
    open(s);
    s.SetInt("CoinAdet", 20);
    return !s.Save() && s.trouble() == zn::SaveTrouble::Unreadable && zn::Log::ErrorCount() == 1;
  };
  auto plain_open = [&](SettingsStore& s) { s.Open(path_); };
  struct Case {
    const char* name;
    std::function<bool()> attempt;
  };
  std::vector<Case> cases = {
      {"too many open files",
       [&] {
         return open_and_save([&](SettingsStore& s) {
           std::vector<int> fds;
           for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fds.push_back(fd);
           s.Open(path_);
           for (int fd : fds) ::close(fd);  // the save that follows could write again
         });
       }},
      {"no permission",
       [&] {
         ::chmod(path_.c_str(), 0);
         if (geteuid() != 0) return open_and_save(plain_open);
         // Root reads anything: try as an ordinary user, in a child, in a folder it may write.
         ::chmod(dir_.c_str(), 0777);
         pid_t pid = fork();
         if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && open_and_save(plain_open) ? 0 : 1);
         int status = 0;
         waitpid(pid, &status, 0);
         ::chmod(dir_.c_str(), 0755);
         return WIFEXITED(status) && WEXITSTATUS(status) == 0;
       }},
  };
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers probe memory through a pipe: with no descriptor left they report faults that
  // are not there.
  cases.erase(cases.begin());
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Write(precious);
    EXPECT_TRUE(c.attempt());
    ::chmod(path_.c_str(), 0600);
    EXPECT_EQ(Read(path_), precious);
    EXPECT_EQ(AsideFiles(), 0);
  }
}

// A FIFO would hang the start for ever, a folder cannot be read: anything but a regular file is
// moved aside at once and the game starts fresh.
TEST_F(StoreTest, NamesThatAreNotFilesAreSetAsideWithoutWaiting) {
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    zn::Log::Clear();
    if (std::string(kind) == "fifo")
      ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    else
      fs::create_directories(path_);
    SettingsStore s;
    auto opened = std::async(std::launch::async, [&] { s.Open(path_); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "opening a " << kind << " does not return";
      // Let the stuck reader go: a writer appears and leaves at once.
      int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      opened.wait();
      continue;
    }
    EXPECT_EQ(ErrorLinesContaining("not a regular file"), 1);
    EXPECT_EQ(AsideFiles(), 1);
    s.SetInt("CoinAdet", 20);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(fs::is_regular_file(path_));
  }
}

// The saves of one action inside a group are one write; a failing write is the store's trouble,
// told once until a save works again.
TEST_F(StoreTest, GroupedSavesAreOneWriteAndFailuresAreToldOnce) {
  SettingsStore s;
  s.Open(path_);
  {
    zn::SaveGroup purchase(s);
    s.SetInt("CoinAdet", 0);
    EXPECT_TRUE(s.Save());
    {
      zn::SaveGroup inner(s);
      s.SetString("Coin2", "1-3");
      s.Save();
    }
    EXPECT_EQ(s.writes(), 0);
    EXPECT_FALSE(fs::exists(path_));
  }
  EXPECT_EQ(s.writes(), 1);
  SettingsStore back;
  back.Open(path_);
  EXPECT_EQ(back.GetString("Coin2"), "1-3");

  EXPECT_EQ(s.TakeUnannouncedTrouble(), zn::SaveTrouble::None);
  fs::remove_all(dir_);  // the folder vanishes under the game
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.trouble(), zn::SaveTrouble::WriteFailed);
  EXPECT_EQ(s.TakeUnannouncedTrouble(), zn::SaveTrouble::WriteFailed);
  EXPECT_EQ(s.TakeUnannouncedTrouble(), zn::SaveTrouble::None);  // once
  fs::create_directories(dir_);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(s.trouble(), zn::SaveTrouble::None);
  fs::remove_all(dir_);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.TakeUnannouncedTrouble(), zn::SaveTrouble::WriteFailed);  // news again
  fs::create_directories(dir_);
}

// A child saves in a loop; we kill it with SIGKILL at random moments. The file must always read
// back as one whole generation: the counter and the padding written with it agree.
TEST_F(StoreTest, KilledWhileSavingLeavesTheOldOrTheNewContents) {
  constexpr int kTrials = 200;
  std::mt19937 rng(12345);
  int generations_seen = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SettingsStore s;
      s.Open(path_);
      for (int32_t n = s.GetInt("n") + 1;; ++n) {
        s.SetInt("n", n);
        s.SetString("pad", std::string(size_t(2000 + n % 3000), char('a' + n % 26)));
        s.Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    SettingsStore check;
    zn::Log::Clear();
    check.Open(path_);
    ASSERT_EQ(zn::Log::ErrorCount(), 0) << "trial " << trial;
    ASSERT_EQ(AsideFiles(), 0) << "trial " << trial;
    if (!check.HasKey("n")) continue;  // killed before the first save finished
    int32_t n = check.GetInt("n");
    std::string pad = check.GetString("pad");
    ASSERT_EQ(pad, std::string(size_t(2000 + n % 3000), char('a' + n % 26))) << "trial " << trial;
    ASSERT_GE(n, generations_seen) << "a completed save was lost in trial " << trial;
    generations_seen = n;
  }
  RecordProperty("generations", generations_seen);
  std::printf("crash trials: %d, generations saved in total: %d\n", kTrials, generations_seen);
}

// A coin purchase spends 30 coins and lifts a lock. The real game buys three parts while it is
// killed at each rename of its settings file in turn, just before and just after it: those are
// the only moments the file changes, so these are all the states a crash can leave. Each holds
// both changes of every purchase or neither.
TEST(PurchaseCrash, EveryStateAKillCanLeaveHoldsWholePurchases) {
  fs::path dir = fs::temp_directory_path() / ("zn-purchase-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "buy.scn") << "frames 3\ntap PartList0/Part3\nframes 2\ntap ForwardButton\nframes 2\n"
                                    "tap PartList1/Part0\nframes 2\ntap PartList1/Part2\nframes 2\n"
                                    "expect prefs.CoinAdet == 910\n";
  const std::map<std::string, std::set<std::string>> defaults = {{"Coin1", {"4", "6", "7", "8", "13"}},
                                                                 {"Coin2", {"1", "3", "5", "6", "7", "11", "12"}}};
  auto bought = [&](const SettingsStore& s) {
    int n = 0;
    for (const auto& [key, parts] : defaults) {
      if (!s.HasKey(key)) continue;
      std::set<std::string> left;
      std::stringstream text(s.GetString(key));
      for (std::string part; std::getline(text, part, '-');) left.insert(part);
      for (const auto& p : parts) n += !left.count(p);
    }
    return n;
  };
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  setenv("LD_PRELOAD", ZANDRIMO_KILL_AT_RENAME, 1);
  setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
  int states = 0;
  bool finished = false;
  for (int rename = 1; rename <= 60 && !finished; ++rename) {
    for (bool after : {false, true}) {
      fs::path data = dir / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      std::ofstream(data / "settings.json") << R"({"ints":{"CoinAdet":1000}})";
      setenv("ZN_KILL_AT_RENAME", std::to_string(rename).c_str(), 1);
      if (after)
        setenv("ZN_KILL_AFTER", "1", 1);
      else
        unsetenv("ZN_KILL_AFTER");
      std::string out;
      int rc = gametest::Run({ZANDRIMO_GAME, "--headless", "--seed", "1", "--scene", "BodySelection", "--script",
                              (dir / "buy.scn").string(), "--data-dir", data.string(), "--out", dir.string()},
                             &out);
      std::string where = std::string("killed ") + (after ? "after" : "before") + " rename " + std::to_string(rename);
      if (rc == 0) {
        finished = true;
      } else {
        ASSERT_EQ(rc, 128 + SIGKILL) << where << ":\n" << out;
      }
      SettingsStore s;
      s.Open((data / "settings.json").string());
      int coins = s.HasKey("CoinAdet") ? s.GetInt("CoinAdet") : -1;
      EXPECT_EQ(coins + 30 * bought(s), 1000) << where << ": " << coins << " coins with " << bought(s) << " parts bought";
      ++states;
      if (finished) {
        EXPECT_EQ(bought(s), 3);
        break;
      }
    }
  }
  unsetenv("LD_PRELOAD");
  unsetenv("ZN_KILL_AT_RENAME");
  unsetenv("ZN_KILL_AFTER");
  if (asan.empty())
    unsetenv("ASAN_OPTIONS");
  else
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
  EXPECT_TRUE(finished);
  std::printf("purchase crash states: %d\n", states);
  if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
