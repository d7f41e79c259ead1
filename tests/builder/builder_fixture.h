#pragma once
// Boots the game headless straight into the builder and drives it through the engine's input.
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/state/GameInfo.h"
#include "tests/support/game_fixture.h"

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

class BuilderScene : public testsupport::GameFixture {
 protected:
  BuilderScene() : GameFixture("builder") {}
  void Boot(const std::string& scene = "BodySelection") {
    BootGame(scene);
    zn::EventSystem::Reset();  // no press left over from an earlier test
    Frames(2);
  }
  void Restart() {
    app_->Restart();
    zn::EventSystem::Reset();
    Frames(2);
  }

 public:
  static zn::GameObject* Get(const std::string& spec) { return app::FirstActiveTarget(spec); }
  static zn::GameObject* Any(const std::string& spec) {
    auto all = app::MatchTargets(spec);
    return all.empty() ? nullptr : all.front();
  }
  static bool Active(const std::string& spec) { return Get(spec) != nullptr; }

 protected:
  // Presses at `from` (screen pixels), moves by `delta` pixels over n frames, releases.
  static void DragPixels(zn::Vec2 from, zn::Vec2 delta, int n = 10) {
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
};

inline zn::GameObject* Layer(int index, const std::string& layer) { return BuilderScene::Any(LayerPath(index, layer)); }

}  // namespace buildertest
