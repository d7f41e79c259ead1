// Crash safety end to end: a monkey run killed with SIGKILL at a random moment, then the game
// started again on the same data folder. The store must load, and nothing the last completed
// save held may be lost. The monkey prints the stored settings each time it sees a save
// complete, so the last such line before the kill is the floor of what must survive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/monkey/run_game.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// 5 lanes of 20 trials make 100 kills. Lanes run side by side, each on its own thread and data
// folder.
constexpr int kLanes = 5, kTrialsPerLane = 20;

// The tally of one lane. A counted trial ends either in one of the three counters after trials or
// as a line in failures.
struct Figures {
  int trials = 0, identical = 0, newer = 0, killed_before_first_save = 0;
  std::vector<std::string> failures;
};

// True for keys that begin with "Coin", except the balance CoinAdet, and for keys that begin with
// "Reklam". Only their values are compared entry by entry.
bool IsLockList(const std::string& key) {
  return (key.rfind("Coin", 0) == 0 && key != "CoinAdet") || key.rfind("Reklam", 0) == 0;
}

// Splits at dashes and skips empty pieces, so "4-6-" gives 4 and 6. Being a set, it ignores order
// and repeats.
std::set<std::string> Entries(const std::string& text) {
  std::set<std::string> out;
  size_t start = 0;
  while (true) {
    size_t dash = text.find('-', start);
    std::string e = text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    if (!e.empty()) out.insert(e);
    if (dash == std::string::npos) return out;
    start = dash + 1;
  }
}

// What a later save may change: values, but no key disappears and no lock comes back.
std::string Lost(const json& before, const json& after) {
  // Returns the first loss found, or an empty string. Keys that are new in the later store are
  // accepted.
  for (auto it = before.begin(); it != before.end(); ++it) {
    auto now = after.find(it.key());
    if (now == after.end()) return "key " + it.key() + " is gone";
    if (IsLockList(it.key()) && it->is_string() && now->is_string()) {
      auto was = Entries(it->get<std::string>());
      // Locks may only go away: from "4-6" to "6" is an unlock that happened later, but from "6"
      // to "4-6" means a paid unlock was lost, and 4 is reported.
      for (const auto& e : Entries(now->get<std::string>()))
        if (!was.count(e)) return "lock " + e + " of " + it.key() + " came back";
    }
  }
  return {};
}

// The data folder is not emptied between trials, so each run after the first starts from the store
// the previous kill left behind.
void Lane(int lane, const fs::path& data, Figures& f) {
  std::mt19937 gen(1000u + unsigned(lane));
  for (int t = 0; t < kTrialsPerLane; ++t) {
    // Different for every trial: lane 2, trial 3 uses 2003.
    int seed = lane * 1000 + t;
    // Far more steps than fit in the 1.5 seconds at most before the kill, so the run should not
    // finish by itself.
    gametest::Child c = gametest::Spawn({ZANDRIMO_GAME, "--headless", "--monkey", "100000000", "--seed",
                                         std::to_string(seed), "--data-dir", data.string(), "--out", data.string()});
    if (c.pid < 0) {
      // Gives up the whole lane. Its missing trials then also fail the total checked at the end.
      f.failures.push_back("could not start the game");
      return;
    }
    std::string out;
    auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 1500)(gen));
    bool ended = gametest::ReadOutput(c, out, delay);
    ::kill(c.pid, SIGKILL);
    // Lines still waiting in the pipe count too: without them the last save seen could be an older
    // one, and the check would be too mild.
    gametest::ReadOutput(c, out);  // what it wrote before it died
    int rc = gametest::Wait(c);
    ++f.trials;
    std::string where = "lane " + std::to_string(lane) + " trial " + std::to_string(t) + " (seed " +
                        std::to_string(seed) + ", kill after " + std::to_string(delay.count()) + " ms): ";
    // 128 + SIGKILL is 137, the code for a run that died from the kill. Anything else means it
    // stopped or crashed on its own.
    if (ended || rc != 128 + SIGKILL) {
      f.failures.push_back(where + "the run ended by itself with " + std::to_string(rc) + ":\n" +
                           out.substr(out.size() > 3000 ? out.size() - 3000 : 0));
      continue;
    }
    auto saves = gametest::Lines(out, "monkey: saved ");

    std::string again;
    // Zero steps: the game only loads the store left by the kill and prints it.
    int rc2 = gametest::Run({ZANDRIMO_GAME, "--headless", "--monkey", "0", "--seed", std::to_string(seed), "--data-dir",
                             data.string(), "--out", data.string()},
                            &again);
    if (again.find("is damaged") != std::string::npos || rc2 != 0) {
      f.failures.push_back(where + "the store did not load after the kill (exit " + std::to_string(rc2) + "):\n" + again);
      continue;
    }
    auto loaded = gametest::Lines(again, "monkey: saved ");
    if (loaded.empty()) {
      f.failures.push_back(where + "the restart printed no store:\n" + again);
      continue;
    }
    // The store did load, but with no save seen there is nothing to compare it with.
    if (saves.empty()) {
      ++f.killed_before_first_save;
      continue;
    }
    // Compares the last save printed before the kill with the first store printed after it. The
    // false turns off exceptions, so a broken line gives a discarded value, caught below.
    json before = json::parse(saves.back(), nullptr, false), after = json::parse(loaded.front(), nullptr, false);
    if (before.is_discarded() || after.is_discarded()) {
      f.failures.push_back(where + "unreadable save line");
      continue;
    }
    if (before == after) {
      ++f.identical;
    } else if (std::string lost = Lost(before, after); lost.empty()) {
      ++f.newer;  // a save completed after the last line the monkey printed
    } else {
      f.failures.push_back(where + lost + "\nlast save seen: " + before.dump() + "\nloaded: " + after.dump());
    }
  }
}

TEST(CrashSafety, KilledRunsKeepEveryCompletedSave) {
  // The process id keeps test runs at the same time apart; a folder left under the same id is
  // removed first.
  fs::path root = fs::temp_directory_path() / ("zandrimo-crash-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // Sized before any thread starts and not resized later, so the references handed to the lanes
  // stay valid. Each lane writes to its own element, so no lock is needed.
  std::vector<Figures> figures(kLanes);
  std::vector<std::thread> lanes;
  for (int lane = 0; lane < kLanes; ++lane) {
    fs::create_directories(root / std::to_string(lane));
    lanes.emplace_back(Lane, lane, root / std::to_string(lane), std::ref(figures[size_t(lane)]));
  }
  // The figures may be read only after every lane has ended.
  for (auto& t : lanes) t.join();
  Figures total;
  for (const auto& f : figures) {
    total.trials += f.trials;
    total.identical += f.identical;
    total.newer += f.newer;
    total.killed_before_first_save += f.killed_before_first_save;
    for (const auto& why : f.failures) ADD_FAILURE() << why;
  }
  std::cout << "crash safety: " << total.trials << " kills, " << total.identical << " stores as last seen, "
            << total.newer << " with a later completed save, " << total.killed_before_first_save
            << " killed before the first save, " << (total.trials - total.identical - total.newer -
                                                      total.killed_before_first_save)
            << " failed\n";
  EXPECT_EQ(total.trials, kLanes * kTrialsPerLane);
  // After a failure the data folders are kept, so the damaged store can be looked at.
  if (!testing::Test::HasFailure()) fs::remove_all(root);
}

}  // namespace
