// The app's life in the frame: sent to the background (the focus goes first, then nothing runs,
// moves or is drawn), brought back (the first frame drawn at once), ended by the system, short
// of memory, its rendering device lost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/services/app_life.h"
#include "engine/services/application.h"
#include "engine/services/settings_store.h"
#include "engine/tween/tween.h"

using namespace zn;

namespace {

std::vector<std::string> g_steps;

bool Logged(std::string_view part) {
  for (const LogLine& line : Log::Lines())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

struct Recorder : Component {
  float tweened = 0;
  void OnApplicationFocus(bool focus) override { g_steps.push_back(focus ? "focus" : "unfocus"); }
  void Update() override { g_steps.push_back("update"); }
};

// A platform that counts what it is asked to do.
struct CountingPlatform : Platform {
  int polls = 0, renders = 0, presents = 0, resets = 0;
  size_t idle_bytes = 0;
  void PollEvents() override { ++polls; }
  void Render() override { ++renders; }
  void Present() override { ++presents; }
  void ResetRendering() override { ++resets; }
  size_t ReleaseIdlePictures() override { return idle_bytes; }
};

class LifeTest : public testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    Tweens::Reset();
    Time::Reset();
    Log::Clear();
    Audio::Reset();
    AppLife::Reset();
    Application::ResetForNewProcess();
    g_steps.clear();
    SceneManager::Register("A", [] { GameObject::Create("r")->AddComponent<Recorder>(); });
    SceneManager::LoadImmediately("A");
    recorder = GameObject::Find("r")->GetComponent<Recorder>();
    Engine::SetPlatform(&platform);
  }
  void TearDown() override {
    Engine::SetPlatform(nullptr);
    SceneManager::ClearRegistry();
    Tweens::Reset();
    Audio::Reset();
    AppLife::Reset();
    Application::ResetForNewProcess();
    Application::SetDataFolderOwned(true);
    SettingsStore::Process().RefuseSaves(SaveTrouble::None);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(Time::kFixedStep);
  }
  void Tell(LifeEvent event) {
    AppLife::Notify(event);
    Frames(1);
  }
  CountingPlatform platform;
  Recorder* recorder = nullptr;
};

TEST_F(LifeTest, TheBackgroundStopsTimeUpdatesTweensAndDrawingUntilTheGameIsBack) {
  Tweens::To<float>(recorder->gameObject(), [this] { return recorder->tweened; }, [this](float v) { recorder->tweened = v; },
                    60, 1.f);
  Frames(30);
  g_steps.clear();
  int renders = platform.renders, presents = platform.presents;
  // The frame that hears of it loses the focus as any focus loss does, and runs to its end
  // without drawing.
  Tell(LifeEvent::EnterBackground);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"unfocus", "update"}));
  EXPECT_TRUE(AppLife::InBackground());
  EXPECT_FALSE(Application::isFocused());
  float tweened = recorder->tweened;
  int64_t frame = Time::frameCount;
  double time = Time::unscaledTime;
  g_steps.clear();
  Frames(600);  // ten seconds away
  EXPECT_TRUE(g_steps.empty());
  EXPECT_EQ(recorder->tweened, tweened);
  EXPECT_EQ(Time::frameCount, frame);
  EXPECT_EQ(Time::unscaledTime, time);
  EXPECT_EQ(platform.renders, renders);
  EXPECT_EQ(platform.presents, presents);
  EXPECT_EQ(AppLife::framesInBackground(), 0);
  EXPECT_GT(platform.polls, 600);  // it still listens for the way back
  // Back: the focus returns, the tween goes on from where it was, and the frame is drawn at once.
  AppLife::Notify(LifeEvent::EnterForeground);
  Engine::Frame(0.1f);  // a loop's first step after a long wait: the time away is not the game's
  EXPECT_FALSE(AppLife::InBackground());
  EXPECT_EQ(g_steps, (std::vector<std::string>{"focus", "update"}));
  EXPECT_EQ(platform.renders, renders + 1);
  EXPECT_EQ(platform.presents, presents + 1);
  EXPECT_NEAR(Time::unscaledTime - time, Time::kFixedStep, 1e-6);
  EXPECT_GT(recorder->tweened, tweened);
  EXPECT_LT(recorder->tweened, tweened + 2);
}

TEST_F(LifeTest, FocusAlreadyLostStaysLostAndBackAndForthInOneFrameIsAFocusBlink) {
  Application::NotifyFocus(false);
  Frames(1);
  g_steps.clear();
  Tell(LifeEvent::EnterBackground);
  Tell(LifeEvent::EnterBackground);  // a second word of the same is no news
  EXPECT_EQ(g_steps, (std::vector<std::string>{"update"}));
  g_steps.clear();
  Tell(LifeEvent::EnterForeground);
  // The focus was not the game's before it left: it is not given back.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"update"}));
  EXPECT_FALSE(Application::isFocused());

  Application::NotifyFocus(true);
  Frames(1);
  g_steps.clear();
  int renders = platform.renders;
  AppLife::Notify(LifeEvent::EnterBackground);
  AppLife::Notify(LifeEvent::EnterForeground);
  Frames(1);
  EXPECT_FALSE(AppLife::InBackground());
  EXPECT_EQ(g_steps, (std::vector<std::string>{"unfocus", "focus", "update"}));
  EXPECT_EQ(platform.renders, renders + 1);

  // Away, then back and away again before the next frame: it stays away.
  Tell(LifeEvent::EnterBackground);
  g_steps.clear();
  AppLife::Notify(LifeEvent::EnterForeground);
  AppLife::Notify(LifeEvent::EnterBackground);
  Frames(1);
  EXPECT_TRUE(AppLife::InBackground());
  EXPECT_EQ(g_steps, (std::vector<std::string>{"focus", "unfocus", "update"}));
  EXPECT_FALSE(Application::isFocused());
  EXPECT_EQ(Audio::PauseReasons(), (std::set<std::string>{"background"}));
}

TEST_F(LifeTest, TheSoundHoldsInTheBackgroundBesideOtherReasons) {
  Audio::Pause("an ad");
  Tell(LifeEvent::EnterBackground);
  EXPECT_EQ(Audio::PauseReasons(), (std::set<std::string>{"an ad", "background"}));
  Tell(LifeEvent::EnterForeground);
  // Back in front, the ad's pause is still the ad's to lift.
  EXPECT_EQ(Audio::PauseReasons(), (std::set<std::string>{"an ad"}));
  Audio::Resume("an ad");
  EXPECT_FALSE(Audio::Paused());
}

TEST_F(LifeTest, TerminatingSavesWhatIsPendingGivesUpTheFolderAndQuits) {
  SettingsStore::Process().Open("");  // in memory: a save only marks the contents saved
  SettingsStore::Process().SetInt("Coins", 7);
  ASSERT_TRUE(SettingsStore::Process().HasUnsavedChanges());
  Tell(LifeEvent::EnterBackground);
  EXPECT_FALSE(SettingsStore::Process().HasUnsavedChanges());  // the background saved it
  SettingsStore::Process().SetInt("Coins", 8);
  g_steps.clear();
  int renders = platform.renders;
  Tell(LifeEvent::Terminate);  // in the background too
  EXPECT_FALSE(SettingsStore::Process().HasUnsavedChanges());
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_FALSE(Application::dataFolderOwned());
  EXPECT_TRUE(g_steps.empty());
  EXPECT_EQ(platform.renders, renders);
  EXPECT_TRUE(Logged("The system ends the game"));
}

TEST_F(LifeTest, LowMemoryAndARenderResetAreHandledInEitherStateAndPlayGoesOn) {
  platform.idle_bytes = 3 << 20;
  Tell(LifeEvent::LowMemory);
  EXPECT_TRUE(Logged("Low memory: let go of 3.0 MB (pictures not on screen 3.0 MB"));
  Tell(LifeEvent::RenderReset);
  EXPECT_EQ(platform.resets, 1);
  Tell(LifeEvent::EnterBackground);
  Tell(LifeEvent::RenderReset);
  Tell(LifeEvent::LowMemory);
  EXPECT_EQ(platform.resets, 2);
  EXPECT_TRUE(AppLife::InBackground());
  g_steps.clear();
  Tell(LifeEvent::EnterForeground);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"focus", "update"}));
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
