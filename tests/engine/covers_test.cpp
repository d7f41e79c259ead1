// The stack of what covers the game: who gets the back key, whether the banner may show, and
// scene objects that cover the game exactly while they are active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/covers.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/services/input.h"

using namespace zn;

namespace {

// Checks the stack of covers through one small scene: a watcher that counts the frames in which
// the game sees the back key released, and an inactive panel with a Cover component. Tests push
// covers directly or wake the panel, press back for one frame, then compare what was closed with
// what the watcher saw. The stack is static and shared between tests, so it is emptied before and
// after each one.
struct BackWatcher : Component {
  int seen = 0;
  void Update() override { seen += Input::GetBackKeyUp() ? 1 : 0; }
};

class CoversTest : public testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    Time::Reset();
    Covers::Reset();
    SceneManager::Register("S", [] {
      GameObject::Create("Watcher")->AddComponent<BackWatcher>();
      GameObject* panel = GameObject::Create("Panel");
      auto* cover = panel->AddComponent<Cover>();
      cover->rules.close = [] { GameObject::Find("Panel")->SetActive(false); };
      // Left inactive so that each test starts with nothing covering the game; an active panel
      // would already take the back key.
      panel->SetActive(false);
    });
    SceneManager::LoadImmediately("S");
    watcher = GameObject::Find("Watcher")->GetComponent<BackWatcher>();
  }
  void TearDown() override {
    SceneManager::ClearRegistry();
    Covers::Reset();
  }
  void Back() {
    Input::PressBack();
    Engine::Frame(Time::kFixedStep);
  }
  BackWatcher* watcher = nullptr;
};

TEST_F(CoversTest, TheBackKeyGoesToTheTopmostCoverFirst) {
  std::vector<std::string> closed;
  Covers::Id a = Covers::Push("a", {.close = [&] { closed.push_back("a"); }});
  Covers::Id b = Covers::Push("b", {.close = [&] { closed.push_back("b"); }});
  Back();
  EXPECT_EQ(closed, std::vector<std::string>{"b"});
  // The callback ran, so the key is used up: neither the cover below nor the game gets it. The
  // callback only records, so b stays on the stack until it is removed.
  EXPECT_EQ(watcher->seen, 0);
  Covers::Remove(b);
  Back();
  EXPECT_EQ(closed, (std::vector<std::string>{"b", "a"}));
  Covers::Remove(a);
  Back();
  EXPECT_EQ(watcher->seen, 1) << "with nothing covering, the game gets the key";
}

TEST_F(CoversTest, EachKindOfCoverHandlesTheBackKeyItsOwnWay) {
  struct Case {
    CoverBack back;
    int game_sees, closes;
  } cases[] = {{CoverBack::Ignore, 0, 0}, {CoverBack::Close, 0, 1}, {CoverBack::LetThrough, 1, 0}};
  for (const auto& c : cases) {
    int closes = 0;
    watcher->seen = 0;
    // Every case gets a close callback, so a count of 0 comes from the rule and not from a missing
    // callback.
    Covers::Id id = Covers::Push("x", {.back = c.back, .close = [&] { ++closes; }});
    Back();
    EXPECT_EQ(watcher->seen, c.game_sees) << int(c.back);
    EXPECT_EQ(closes, c.closes) << int(c.back);
    // The callback refers to this round's closes, so the cover must go before that variable does.
    Covers::Remove(id);
  }
}

// An ad shown while a panel is open, or a panel opened under an ad, leaves the ad on top.
TEST_F(CoversTest, SystemCoversStayAboveSceneCovers) {
  Covers::Push("panel", {});
  Covers::Push("ad", {.back = CoverBack::Ignore, .system = true});
  Covers::Push("prompt", {});
  // Names run from bottom to top: prompt, though pushed last, lands under the system cover.
  EXPECT_EQ(Covers::Names(), (std::vector<std::string>{"panel", "prompt", "ad"}));
  EXPECT_EQ(Covers::Top(), "ad");
}

TEST_F(CoversTest, TheBannerWaitsWhileACoverHidesIt) {
  EXPECT_TRUE(Covers::BannerAllowed());
  Covers::Id panel = Covers::Push("panel", {});
  EXPECT_TRUE(Covers::BannerAllowed());
  Covers::Id prompt = Covers::Push("prompt", {.hidesBanner = true});
  EXPECT_FALSE(Covers::BannerAllowed());
  // Taken from beneath the prompt: covers go by id, in any order.
  Covers::Remove(panel);
  EXPECT_FALSE(Covers::BannerAllowed());
  Covers::Remove(prompt);
  EXPECT_TRUE(Covers::BannerAllowed());
}

TEST_F(CoversTest, ACoverComponentCoversWhileItsObjectIsActive) {
  // Roots keep the order of creation: Watcher is 0, Panel is 1.
  GameObject* panel = SceneManager::Active()->roots()[1].get();
  EXPECT_FALSE(Covers::Any());
  panel->SetActive(true);
  EXPECT_EQ(Covers::Names(), std::vector<std::string>{"Panel"});
  Back();  // closes it through its rules
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Covers::Any());
  EXPECT_EQ(watcher->seen, 0);
  panel->SetActive(true);
  SceneManager::UnloadActive();
  EXPECT_FALSE(Covers::Any()) << "a scene that goes takes its covers with it";
}

}  // namespace
