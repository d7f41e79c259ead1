// The engine's frame: what runs in which order, and when a press made between frames counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/main_queue.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/tween/tween.h"

using namespace zn;

namespace {

// Drives whole engine frames and checks the order of their steps. Recorder and the posted lambda
// append to this shared list, which the first test compares after each of two frames; the second
// test counts back key releases instead. The list outlives a test, so SetUp empties it.
std::vector<std::string> g_steps;

struct Recorder : Component {
  float tweened = 0;
  void OnApplicationFocus(bool focus) override { g_steps.push_back(focus ? "focus" : "unfocus"); }
  // The tweened value is part of the entry, so the text also shows whether the tween moved before
  // or after this Update.
  void Update() override { g_steps.push_back("update " + std::to_string(int(tweened))); }
  void OnDestroy() override { g_steps.push_back("destroy"); }
};

struct BackWatcher : Component {
  int seen = 0;
  void Update() override { seen += Input::GetBackKeyUp() ? 1 : 0; }
};

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    Tweens::Reset();
    Time::Reset();
    g_steps.clear();
  }
  void TearDown() override {
    SceneManager::ClearRegistry();
    Tweens::Reset();
    // The first test leaves the application without focus, which must not reach the next test.
    Application::ResetForNewProcess();
  }
};

TEST_F(FrameTest, QueueFocusUpdateTweensThenTheSceneLoadInThatOrder) {
  SceneManager::Register("A", [] { GameObject::Create("r")->AddComponent<Recorder>(); });
  SceneManager::Register("B", [] {});
  SceneManager::LoadImmediately("A");
  auto* r = GameObject::Find("r")->GetComponent<Recorder>();
  // Runs from 0 to 9 and is so short that one frame finishes it: the second frame's Update must
  // read 9.
  Tweens::To<float>(r->gameObject(), [r] { return r->tweened; }, [r](float v) { r->tweened = v; }, 9, 0.001f);
  MainQueue::Post([] { g_steps.push_back("queue"); });
  // Only noted here and delivered inside the frame; an immediate call would put "unfocus" before
  // "queue".
  Application::NotifyFocus(false);
  Engine::Frame(Time::kFixedStep);
  // The tween moves after Update: this frame's Update still saw its start.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"queue", "unfocus", "update 0"}));
  g_steps.clear();
  // The switch waits for the end of the next frame, so A still gets one more Update before it is
  // destroyed.
  SceneManager::LoadScene("B");
  Engine::Frame(Time::kFixedStep);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"update 9", "destroy"}));
  EXPECT_EQ(SceneManager::Active()->name(), "B");
}

TEST_F(FrameTest, ABackPressBetweenFramesIsReleasedDuringTheNextFrameOnly) {
  SceneManager::Register("A", [] { GameObject::Create("w")->AddComponent<BackWatcher>(); });
  SceneManager::LoadImmediately("A");
  auto* w = GameObject::Find("w")->GetComponent<BackWatcher>();
  Engine::Frame(Time::kFixedStep);
  Input::PressBack();
  Engine::Frame(Time::kFixedStep);
  Engine::Frame(Time::kFixedStep);
  // The count adds up over all three frames, so 1 rules out both a lost press and one seen twice.
  EXPECT_EQ(w->seen, 1);
}

}  // namespace
