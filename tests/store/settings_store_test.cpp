// The settings store: damaged files never crash anything, and a save interrupted at any moment
// leaves the old or the new contents.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/settings_store.h"

using zn::SettingsStore;
namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zn-store-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.json").string();
    zn::Log::Clear();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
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
      {"integer as text", R"({"ints":{"CoinAdet":"20"}})"},
      {"text as integer", R"({"texts":{"Coin1":4}})"},
      {"fraction", R"({"ints":{"CoinAdet":20.5}})"},
      {"too big for 32 bits", R"({"ints":{"CoinAdet":4294967296}})"},
      {"negative beyond 32 bits", R"({"ints":{"CoinAdet":-2147483649}})"},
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

}  // namespace
