#pragma once
// Boots the game headless straight into the builder and drives it through the engine's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/targets.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/network.h"
#include "engine/services/settings_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

using namespace game;

namespace buildertest {

namespace fs = std::filesystem;

// Free parts on a fresh install, per step (character indexes not in either default lock list).
constexpr int kFree[5][2] = {{0, 1}, {1, 3}, {2, 4}, {1, 3}, {0, 4}};

inline std::string PartPath(int step, int index) {
  return "PartList" + std::to_string(step) + "/Part" + std::to_string(index);
}
inline std::string LayerPath(int index, const std::string& layer) {
  return "Character" + std::to_string(index) + "/" + layer;
}

class BuilderScene : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zn-builder-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    zn::Log::Clear();
    zn::Network::SetOverride(true);
    // A full-screen ad left open by an earlier test would cover this one.
    zn::AdNetwork::ResetForNewProcess();
    zn::Covers::Reset();
  }
  void TearDown() override {
    app_.reset();
    zn::SceneManager::ClearRegistry();
    GlobalFunctions::ForgetStartUp();
    zn::Network::SetOverride(std::nullopt);
    zn::Resources::SetRoot(ZANDRIMO_RESOURCES);
    fs::remove_all(dir_);
  }
  void WriteStore(const std::string& json) { std::ofstream(dir_ / "data" / "settings.json") << json; }
  void Boot(const std::string& scene = "BodySelection") {
    app::Options o;
    o.headless = true;
    o.data_dir = (dir_ / "data").string();
    o.seed = 7;
    o.first_scene = scene;
    o.exe_path = std::string(ZANDRIMO_GAME);
    app_ = std::make_unique<app::GameApp>(o);
    GlobalFunctions::ForgetStartUp();
    ASSERT_TRUE(app_->Boot());
    zn::EventSystem::Reset();  // no press left over from an earlier test
    Frames(2);
  }
  void Restart() {
    app_->Restart();
    zn::EventSystem::Reset();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
  }

 public:
  static zn::GameObject* Get(const std::string& spec) { return app::FirstActiveTarget(spec); }
  static zn::GameObject* Any(const std::string& spec) {
    auto all = app::MatchTargets(spec);
    return all.empty() ? nullptr : all.front();
  }
  static bool Active(const std::string& spec) { return Get(spec) != nullptr; }

 protected:
  static zn::Vec2 PressPoint(zn::GameObject* go) { return app::PressPoint(go); }
  void TapAt(zn::Vec2 p) {
    zn::EventSystem::Push(zn::PointerKind::Down, p);
    Frames(1);
    zn::EventSystem::Push(zn::PointerKind::Up, p);
    Frames(1);
  }
  // Taps the first active match; fails the test when there is none.
  void Tap(const std::string& spec) {
    zn::GameObject* go = Get(spec);
    ASSERT_NE(go, nullptr) << "nothing active matches " << spec;
    TapAt(PressPoint(go));
  }
  // Presses at `from` (screen pixels), moves by `delta` pixels over n frames, releases.
  void DragPixels(zn::Vec2 from, zn::Vec2 delta, int n = 10) {
    zn::EventSystem::Push(zn::PointerKind::Down, from);
    Frames(1);
    for (int i = 1; i <= n; ++i) {
      zn::EventSystem::Push(zn::PointerKind::Move, from + delta * (float(i) / float(n)));
      Frames(1);
    }
    zn::EventSystem::Push(zn::PointerKind::Up, from + delta);
    Frames(1);
  }
  // Scrolls the list of `step` so the button is in view, as a player would, then taps it.
  void TapPart(int step, int index) {
    auto* scroll = Any("BodyPartsScrollView")->GetComponent<zn::ScrollRect>();
    scroll->SetHorizontalNormalizedPosition(float(index) / 14.f);
    Tap(PartPath(step, index));
  }
  // Walks forward choosing the first free part of every step up to (not including) `step`.
  void WalkTo(int step) {
    for (int s = GameInfo::Selection_Body_Part; s < step; ++s) {
      if (GameInfo::Selected_Body_Parts[s] == -1) TapPart(s, kFree[s][0]);
      Tap("ForwardButton");
    }
  }
  // Pixels per world unit of the main camera.
  static float PixelsPerUnit() { return zn::Camera::main()->PixelsPerUnit(); }

  fs::path dir_;
  std::unique_ptr<app::GameApp> app_;
};

inline zn::GameObject* Layer(int index, const std::string& layer) { return BuilderScene::Any(LayerPath(index, layer)); }

}  // namespace buildertest
