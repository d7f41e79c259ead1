// The monkey: its invariants on hand-made states, and whole runs of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/monkey.h"
#include "tests/monkey/run_game.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The baseline the invariant tests start from: a state dump that Check accepts as it stands. Each
// case edits a copy of it, so a reported violation comes from that one edit. It has no ads, gate,
// urls or shares entries; the cases that need them add their own.
json ValidState() {
  // Some values sit on the edge of their range on purpose: background 25 passes where the table
  // below has 26 reported, and body part index 14 passes where 15 is reported.
  json gi = {{"CoinAdetBilgisi", 20},
             {"Selection_Body_Part", 0},
             {"DanceBackgroundIndex", 25},
             {"DansMuzikNumarasi", 2},
             {"SceneNumberIndex", 0},
             {"oncekiRasgeleCikisIndex", -1},
             {"UygulamaKendiIndexBilgisi", 11},
             {"MusicAcikKapaliBilgisi", 1},
             {"SoundAcikKapaliBilgisi", 2},
             {"Selected_Body_Parts", {-1, 0, 14, -1, -1}},
             {"SceneNames", {"Intro", "BodySelection", "Dance", "GardenDance", "DigerUygulamalar"}},
             {"UygulamaPaketAdresleri", json::array()}};
  // Twelve entries, app0 to app11, so the own index of 11 set above still falls inside the list.
  for (int i = 0; i < 12; ++i) gi["UygulamaPaketAdresleri"].push_back("app" + std::to_string(i));
  // All ten lists lock parts 4, 6 and 13. The body parts chosen above, indices 0 and 14, are part
  // numbers 1 and 15, so the baseline shows no locked part.
  for (const char* n : {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Reklam1", "Reklam2", "Reklam3", "Reklam4", "Reklam5"})
    gi[n] = {"4", "6", "13"};
  // The stored side mirrors GameInfo: the same 20 coins, and Coin1 joined with dashes. The other
  // nine lists are not stored here, and the state must still count as valid.
  return {{"scene", "Intro"},
          {"frame", 3},
          {"GameInfo", gi},
          {"prefs", {{"CoinAdet", 20}, {"Coin1", "4-6-13"}}},
          {"builder", {{"surprises", 0}, {"undos", 0}}}};
}

// Runs one edit per row and compares the answer with the row's message: an empty message means the
// state must hold, any other must occur somewhere in the violation. Rows that test one rule change
// GameInfo and prefs together where needed, so that the rule comparing the two stays quiet; the
// "not as stored" rows change GameInfo alone.
TEST(MonkeyInvariants, HoldOnAValidStateAndNameWhatBreaks) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message;  // part of the violation
  };
  const Case cases[] = {
      {"valid", [](json&) {}, ""},
      {"emptied list reads back as one empty entry", [](json& s) { s["GameInfo"]["Coin2"] = {""}; }, ""},
      {"unknown scene", [](json& s) { s["scene"] = "MainMod"; }, "not one of the five"},
      {"negative coins", [](json& s) { s["GameInfo"]["CoinAdetBilgisi"] = -1; s["prefs"]["CoinAdet"] = -1; }, "negative"},
      {"coins not as stored", [](json& s) { s["GameInfo"]["CoinAdetBilgisi"] = 45; }, "stored CoinAdet is 20"},
      {"coins never stored", [](json& s) { s["prefs"].erase("CoinAdet"); }, "CoinAdet is not stored"},
      {"list not as stored", [](json& s) { s["GameInfo"]["Coin1"] = {"4", "6"}; }, "the stored Coin1"},
      {"not a part number", [](json& s) { s["GameInfo"]["Reklam3"] = {"16"}; }, "not a part number"},
      {"leading zero", [](json& s) { s["GameInfo"]["Reklam3"] = {"04"}; }, "not a part number"},
      {"step out of range", [](json& s) { s["GameInfo"]["Selection_Body_Part"] = 5; }, "Selection_Body_Part is 5"},
      {"background out of range", [](json& s) { s["GameInfo"]["DanceBackgroundIndex"] = 26; }, "DanceBackgroundIndex"},
      {"music switch", [](json& s) { s["GameInfo"]["MusicAcikKapaliBilgisi"] = 0; }, "MusicAcikKapaliBilgisi"},
      // What a stored file holds loads as it is: any switch number, pieces that name no part.
      {"music switch as stored",
       [](json& s) {
         // The same 7 on both sides is accepted because it was loaded from the store. The row
         // above sets 0 with nothing stored to account for it, and that is reported.
         s["GameInfo"]["MusicAcikKapaliBilgisi"] = 7;
         s["prefs"]["MusicAcikKapali"] = 7;
       },
       ""},
      {"stray pieces as stored",
       [](json& s) {
         // Splitting "99-abc-" at the dashes gives "99", "abc" and, after the last dash, an empty
         // piece, so this list is just what the store holds.
         s["GameInfo"]["Reklam1"] = {"99", "abc", ""};
         s["prefs"]["Reklam1"] = "99-abc-";
       },
       ""},
      {"character index", [](json& s) { s["GameInfo"]["Selected_Body_Parts"][4] = 15; }, "Selected_Body_Parts holds 15"},
      {"missing field", [](json& s) { s["GameInfo"].erase("DansMuzikNumarasi"); }, "DansMuzikNumarasi is missing"},
      {"banner with nothing over it", [](json& s) { s["ads"] = {{"banner", "shown"}, {"fullscreen", "none"}}; }, ""},
      {"banner hidden under the exit prompt",
       [](json& s) {
         // The exit prompt alone is no violation; only a banner still shown beneath it would be.
         s["ads"] = {{"banner", "hidden"}, {"fullscreen", "none"}};
         s["GameInfo"]["OyundanCikisPopUpAcikInternetli"] = true;
       },
       ""},
      {"banner over a full-screen ad", [](json& s) { s["ads"] = {{"banner", "shown"}, {"fullscreen", "rewarded"}}; },
       "over a full-screen ad"},
      {"banner over the exit prompt",
       [](json& s) {
         // This flag is enough by itself to count as an open exit prompt; the other flag is not
         // set here.
         s["ads"] = {{"banner", "shown"}, {"fullscreen", "none"}};
         s["GameInfo"]["OyundanCikisPopUpAcikInternetsiz"] = true;
       },
       "over the exit prompt"},
      {"banner over the parents' gate",
       [](json& s) {
         // No pass has been given, but no URL or share has gone out either, so the banner is the
         // only thing to report.
         s["ads"] = {{"banner", "shown"}, {"fullscreen", "none"}};
         s["gate"] = {{"open", true}, {"passes", 0}};
       },
       "over the parents' gate"},
      {"banner over the other apps",
       [](json& s) {
         // This scene is one of the known names, so the unknown-scene rule has nothing to say and
         // the banner rule must answer.
         s["ads"] = {{"banner", "shown"}, {"fullscreen", "none"}};
         s["scene"] = "DigerUygulamalar";
       },
       "over the other-apps screen"},
  };
  for (const auto& c : cases) {
    json state = ValidState();
    c.change(state);
    // A new checker for each row, since it remembers earlier states; a shared one would compare
    // this row's lock lists with those of the row before.
    app::MonkeyInvariants inv;
    std::string why = inv.Check(state, {});
    // Empty messages need their own branch: find("") succeeds on every string, so the substring
    // test would pass even when a violation was reported.
    if (*c.message == 0)
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
}

// One checker sees all four states, because the rule compares each state with what came before:
// 4-6-13, then 4-13, then empty, then 6.
TEST(MonkeyInvariants, LockListsOnlyShrinkAcrossChecks) {
  app::MonkeyInvariants inv;
  json state = ValidState();
  ASSERT_EQ(inv.Check(state, {}), "");
  // The list and its stored text change together in every step; otherwise the mismatch between
  // them would be reported instead of the growth.
  state["GameInfo"]["Coin1"] = {"4", "13"};
  state["prefs"]["Coin1"] = "4-13";
  EXPECT_EQ(inv.Check(state, {}), "");  // an unlock
  // An emptied list is written as one empty entry, not as an empty array, because that is how the
  // stored "" reads back.
  state["GameInfo"]["Coin1"] = {""};
  state["prefs"]["Coin1"] = "";
  EXPECT_EQ(inv.Check(state, {}), "");  // the last unlock
  // Part 6 was in the first list and left it in the second, so its return is a lock coming back.
  state["GameInfo"]["Coin1"] = {"6"};
  state["prefs"]["Coin1"] = "6";
  EXPECT_NE(inv.Check(state, {}).find("got \"6\" back"), std::string::npos);
}

// Each right answer at the parents' gate lets one URL or one share through, for three seconds.
TEST(MonkeyInvariants, NothingLeavesTheGameWithoutTheGateJustBefore) {
  // The counts are running totals at that frame, not what happened in it. Passes 1 and urls 0 at
  // frame 20, then 1 and 1 at frame 21, means one URL opened on the pass already given.
  struct Step {
    long frame;
    int passes, urls, shares;
    const char* message;  // part of the violation, "" when it holds
  };
  // The limits from both sides: 65 frames after the pass still holds, kGateFrames + 1 does not.
  // Two URLs on one pass fail because the first uses it up. In the last row the frame falls from
  // 10 to 0 and the totals return to zero, which must read as a restart and not as an error.
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a pass, then the store", {{10, 0, 0, 0, ""}, {20, 1, 0, 0, ""}, {21, 1, 1, 0, ""}}},
      {"a pass, then a share a second later", {{10, 1, 0, 0, ""}, {75, 1, 0, 1, ""}}},
      {"a URL with no pass", {{10, 0, 1, 0, "was opened with no parents' gate"}}},
      {"a share with no pass", {{10, 0, 0, 1, "share sheet was asked for with no parents' gate"}}},
      {"one pass, two URLs", {{10, 1, 0, 0, ""}, {12, 1, 2, 0, "was opened with no parents' gate"}}},
      {"a pass long ago", {{10, 1, 0, 0, ""}, {10 + app::MonkeyInvariants::kGateFrames + 1, 1, 1, 0, "no parents' gate"}}},
      {"a restart starts the counts again", {{10, 1, 1, 0, ""}, {0, 0, 0, 0, ""}, {5, 1, 1, 0, ""}}},
  };
  for (const auto& c : cases) {
    // The checker lives for the whole row, as it has to remember the totals and the frame of the
    // last pass from step to step.
    app::MonkeyInvariants inv;
    for (const Step& step : c.steps) {
      json state = ValidState();
      state["frame"] = step.frame;
      state["gate"] = {{"open", false}, {"passes", step.passes}};
      // Both lists are rebuilt to the length of the step's total, so an entry more than in the
      // step before is something that has just left the game.
      state["urls"] = json::array();
      for (int i = 0; i < step.urls; ++i) state["urls"].push_back("market://details?id=x");
      state["shares"] = json::array();
      for (int i = 0; i < step.shares; ++i) state["shares"].push_back({{"opened", true}});
      std::string why = inv.Check(state, {});
      if (*step.message == 0)
        EXPECT_EQ(why, "") << c.what << " at frame " << step.frame;
      else
        EXPECT_NE(why.find(step.message), std::string::npos) << c.what << ": " << why;
    }
  }
}

// Each row makes two checks with one checker: the valid state first, then the edited one. A
// counter that goes from 0 to 1 between them tells the checker that a surprise or an undo took
// place, and only then are coins and locks held to the stricter rules.
TEST(MonkeyInvariants, SurprisesAndUndosLeaveCoinsAndLocksAlone) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;  // from the valid state, on the second check
    const char* message;
  };
  // Sets the live and the stored count alike, so the check that they agree cannot answer before
  // the rule under test.
  auto coins = [](json& s, int n) {
    s["GameInfo"]["CoinAdetBilgisi"] = n;
    s["prefs"]["CoinAdet"] = n;
  };
  const Case cases[] = {
      {"a surprise of unlocked parts", [](json& s) { s["builder"]["surprises"] = 1; }, ""},
      {"a surprise that spends",
       [&](json& s) {
         s["builder"]["surprises"] = 1;
         coins(s, 0);
       },
       "a surprise spent 20 coins"},
      {"a surprise with a locked part",
       [](json& s) {
         // Choosing an index does not touch the coins or the lists; the fault is only that Coin3
         // still locks this part.
         s["builder"]["surprises"] = 1;
         s["GameInfo"]["Selected_Body_Parts"][2] = 12;  // part number 13 of Coin3
       },
       "locked part 13 of Coin3"},
      {"coins spent without a surprise", [&](json& s) { coins(s, 0); }, ""},
      {"an undo", [](json& s) { s["builder"]["undos"] = 1; }, ""},
      {"an undo that pays",
       [&](json& s) {
         s["builder"]["undos"] = 1;
         coins(s, 50);
       },
       "an undo changed the coins from 20 to 50"},
      {"an undo that unlocks",
       [](json& s) {
         // Dropping "6" is a proper unlock in the lock list test above; here it is a violation
         // only because an undo happened in the same step.
         s["builder"]["undos"] = 1;
         s["GameInfo"]["Coin1"] = {"4", "13"};
         s["prefs"]["Coin1"] = "4-13";
       },
       "an undo changed the lock list Coin1"},
      {"no builder counters", [](json& s) { s.erase("builder"); }, "no builder.surprises"},
  };
  for (const auto& c : cases) {
    app::MonkeyInvariants inv;
    json state = ValidState();
    // This check lays down the state to compare with. If it fails, the second check means nothing,
    // so the test stops here.
    ASSERT_EQ(inv.Check(state, {}), "") << c.what;
    c.change(state);
    std::string why = inv.Check(state, {});
    if (*c.message == 0)
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
}

// First shows that Check turns an unexplained error line into a violation even on a valid state,
// then tests the rule that decides which lines are explained.
TEST(MonkeyInvariants, ErrorLinesNeedAnExplanation) {
  app::MonkeyInvariants inv;
  EXPECT_NE(inv.Check(ValidState(), {"Reward 2 not paid: X cannot take it."}).find("nothing explains"), std::string::npos);
  struct Case {
    const char* line;
    // The missing-resource lines depend on this: the same 'Dance_Backgrounds/3' line is explained
    // when the resources are absent and is a violation when they are present.
    bool resources_present, explained;
  };
  const Case cases[] = {
      {"Rewarded ad failed to load an ad with error : No fill", true, true},
      {"Interstitial ad is not ready yet.", true, true},
      {"Rewarded ad failed to load an ad with error : Internal", true, false},
      {"Resource 'Dance_Backgrounds/3' not found", false, true},
      {"Resource 'Dance_Backgrounds/3' not found", true, false},
      {"Audio clip 'Sounds/pop' not found", false, true},
      {"Reward 2 not paid: X cannot take it.", true, false},
      {"Scene 'X' couldn't be loaded because it is not registered", true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(app::MonkeyExplainsError(c.line, c.resources_present), c.explained) << c.line;
}

// Runs the real game headless in a temporary folder of the test's own and judges it by its exit
// code, its output and the files it leaves.
class MonkeyRun : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("zandrimo-monkey-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    // A failed run leaves its folder behind and process ids are reused, so old files could
    // otherwise leak into this run.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    // After a failure the folder stays, with the log and the replay needed to look into it.
    if (!HasFailure()) fs::remove_all(root_);
  }
  // Runs the monkey on a fresh data folder named `name`.
  int Monkey(const std::string& name, long events, int seed, std::string* out) {
    // Creating a folder that exists changes nothing, so a test may put files in the data folder
    // before calling this. Output goes one level up, beside the data.
    fs::create_directories(root_ / name / "data");
    return gametest::Run({ZANDRIMO_GAME, "--headless", "--monkey", std::to_string(events), "--seed", std::to_string(seed),
                          "--data-dir", (root_ / name / "data").string(), "--out", (root_ / name).string()},
                         out);
  }
  fs::path root_;
};

TEST_F(MonkeyRun, ShortRunsKeepEveryInvariant) {
  for (int seed : {1, 2, 3}) {
    std::string out;
    int rc = Monkey("seed" + std::to_string(seed), 2000, seed, &out);
    auto summary = gametest::Lines(out, "monkey: seed " + std::to_string(seed) + ": ");
    // Prints only the last 4000 characters. The size is compared first because it is unsigned:
    // 1500 - 4000 would wrap to a huge position and substr would throw.
    ASSERT_EQ(summary.size(), 1u) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    EXPECT_EQ(rc, 0) << summary[0] << "\n" << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    // The full count shows that the run played to its end and did not stop early.
    EXPECT_NE(summary[0].find("2000 events, "), std::string::npos) << summary[0];
    EXPECT_NE(summary[0].find(": no violation"), std::string::npos) << summary[0];
  }
}

// Random play presses the builder's extras too, so their invariants are put to the test: every
// seed makes surprises and takes changes back. (2500 events: random taps on guarded buttons now
// meet the parents' gate's wait card, which takes the next tap.)
TEST_F(MonkeyRun, RandomPlayUsesTheBuildersExtras) {
  for (int seed : {4, 5, 6}) {
    std::string out;
    EXPECT_EQ(Monkey("extras" + std::to_string(seed), 2500, seed, &out), 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    std::ifstream log(root_ / ("extras" + std::to_string(seed)) / "data" / "zandrimo.log");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. If the log cannot be opened the text is empty, and both searches below fail.
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Surprise creature: "), std::string::npos) << "seed " << seed;
    EXPECT_NE(text.find("Builder: undo"), std::string::npos) << "seed " << seed;
  }
}

// Each run has its own folder, so the second does not start from what the first saved.
TEST_F(MonkeyRun, TheSameSeedPlaysTheSameRun) {
  std::string a, b;
  Monkey("a", 600, 11, &a);
  Monkey("b", 600, 11, &b);
  auto sa = gametest::Lines(a, "monkey: "), sb = gametest::Lines(b, "monkey: ");
  // Two empty lists would compare equal, so there must be something to compare.
  ASSERT_FALSE(sa.empty());
  EXPECT_EQ(sa, sb);  // every save seen and the summary
}

// A store that already breaks an invariant (edited by hand) stops the run at once, with a
// replay the runner accepts.
TEST_F(MonkeyRun, AViolationStopsWithTheSeedTheFrameAndAReplay) {
  fs::create_directories(root_ / "bad" / "data");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game reads it.
  std::ofstream(root_ / "bad" / "data" / "settings.json") << R"({"format":1,"ints":{"CoinAdet":-5}})";
  std::string out;
  EXPECT_EQ(Monkey("bad", 100, 4, &out), 1);
  // The game starts such a store at 0 coins and says so in an error line, which the monkey reports.
  EXPECT_NE(out.find("monkey: seed 4: an error line nothing explains: \"Stored coin count -5 is negative; using 0\" at frame 0"),
            std::string::npos)
      << out;
  fs::path replay = root_ / "bad" / "monkey-4.scn";
  ASSERT_TRUE(fs::exists(replay)) << out;
  fs::create_directories(root_ / "replay");
  // The replay gets a new, empty data folder without the -5, so the violation does not come up
  // again and the script must end with 0.
  EXPECT_EQ(gametest::Run({ZANDRIMO_GAME, "--headless", "--script", replay.string(), "--seed", "4", "--data-dir",
                           (root_ / "replay").string()},
                          &out),
            0)
      << out;
}

}  // namespace

namespace {

// A data folder a player could have after trouble: damaged and foreign creature files, a name
// that is not valid text (in the file and in the file's own name), a settings file with a value
// of the wrong type.
void PrepareDamagedFolder(const fs::path& data) {
  fs::path creatures = data / "creatures";
  fs::create_directories(creatures);
  fs::copy(fs::path(ZANDRIMO_SOURCE_DIR) / "tests/scenarios/gallery_damaged.data/creatures", creatures,
           fs::copy_options::recursive);
  std::ifstream good(creatures / "creature-4.json");
  std::string text((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
  // The bytes FF and FE never occur in valid UTF-8. The content is that of creature 4, so only the
  // file's name is out of order.
  std::ofstream(creatures / "creature-6\xff\xfe.json") << text;
  // Language is a number among the texts, while CoinAdet beside it is sound; the dump test below
  // checks that the 40 survives.
  std::ofstream(data / "settings.json") << R"({"format":1,"ints":{"CoinAdet":40},"texts":{"Language":7}})";
}

}  // namespace

// The monkey plays on damaged data too: the error lines reading it at the start are what the
// folder brought (and come again after each restart); anything else is still a violation.
TEST_F(MonkeyRun, DamagedDataCanBeMonkeyed) {
  PrepareDamagedFolder(root_ / "damaged" / "data");
  std::string out;
  int rc = gametest::Run({ZANDRIMO_GAME, "--headless", "--monkey", "1500", "--seed", "8", "--data-dir",
                          (root_ / "damaged" / "data").string(), "--out", (root_ / "damaged").string()},
                         &out);
  auto summary = gametest::Lines(out, "monkey: seed 8: ");
  ASSERT_EQ(summary.size(), 1u) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  EXPECT_EQ(rc, 0) << summary[0];
  EXPECT_NE(summary[0].find(": no violation"), std::string::npos) << summary[0];
  // The two sides of the exemption: failing to read a damaged file is excused, failing to write a
  // new creature is not.
  EXPECT_TRUE(app::MonkeyDamagedDataLine("Gallery: skipped 'creature-3.json': not JSON"));
  EXPECT_FALSE(app::MonkeyDamagedDataLine("Gallery: could not keep Zippy: no space left"));
}

// The runner's dump replaces bytes that are not text (a creature file's name) instead of
// stopping the run.
TEST_F(MonkeyRun, TheDumpOfAFolderWithBadNamesIsWritten) {
  PrepareDamagedFolder(root_ / "dump" / "data");
  fs::path script = root_ / "dump.scn";
  // The expect line is part of the script, so the exit code below also covers the gallery's count
  // of three.
  std::ofstream(script) << "wait 2.5\nexpect gallery.count == 3\ndump state.json\n";
  std::string out;
  int rc = gametest::Run({ZANDRIMO_GAME, "--headless", "--script", script.string(), "--data-dir",
                          (root_ / "dump" / "data").string(), "--out", (root_ / "dump").string()},
                         &out);
  EXPECT_EQ(rc, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  std::ifstream dumped(root_ / "dump" / "state.json");
  // With exceptions turned off, bad JSON gives a discarded value, which the next line reports as
  // an ordinary test failure.
  json state = json::parse(dumped, nullptr, false);
  ASSERT_FALSE(state.is_discarded());
  EXPECT_EQ(state["prefs"]["CoinAdet"], 40) << "the settings kept beside the mistyped value";
  // Each of the two bad bytes becomes one replacement character, U+FFFD, which is EF BF BD in
  // UTF-8.
  EXPECT_EQ(state["gallery"]["ids"][0], "creature-6\xef\xbf\xbd\xef\xbf\xbd") << state["gallery"].dump();
}
