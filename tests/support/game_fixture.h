#pragma once
// A booted game in a fresh data folder, headless and seeded, driven through the engine's input:
// what the scene tests share. Every test starts from a clean process (log, time, ads, covers,
// share sheet, captures) on a reachable 1080 × 1920 device and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/targets.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "engine/share/capture/screen_capture.h"
#include "engine/share/share_sheet.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/VideoOffer.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GlobalFunctions.h"
#include "tests/support/test_folder.h"

namespace testsupport {

class GameFixture : public testing::Test {
 protected:
  explicit GameFixture(std::string kind) : kind_(std::move(kind)) {}

  void SetUp() override {
    dir_ = FreshTestFolder(kind_);
    zn::Log::Clear();
    zn::Time::Reset();
    zn::AdNetwork::ResetForNewProcess();
    zn::AdNetwork::SetFill(true);
    zn::AdNetwork::SetLatency(std::nullopt);
    zn::Covers::Reset();
    game::ParentsGate::ResetForNewProcess();
    game::VideoOffer::ResetForNewProcess();
    zn::ShareSheet::ResetForNewProcess();
    zn::ShareSheet::SetPicturesFolder((dir_ / "Pictures").string());
    zn::ScreenCapture::ResetForNewProcess();
    zn::Screen::SetSize(1080, 1920);
    zn::Network::SetOverride(true);
  }
  void TearDown() override {
    app_.reset();
    zn::SceneManager::ClearRegistry();
    zn::EventSystem::Reset();
    zn::ShareSheet::ResetForNewProcess();
    zn::ScreenCapture::ResetForNewProcess();
    zn::AdNetwork::ResetForNewProcess();
    game::GlobalFunctions::ForgetStartUp();
    zn::Network::SetOverride(std::nullopt);
    zn::Application::ResetForNewProcess();
    zn::Resources::SetRoot(ZANDRIMO_RESOURCES);
    std::filesystem::remove_all(dir_);
  }

  // The settings file the next boot finds.
  void WriteStore(const std::string& json) {
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.json") << json;
  }
  // The game as the player starts it, in `scene` on a w × h screen.
  void BootGame(const std::string& scene, int w = 1080, int h = 1920, uint64_t seed = 7) {
    zn::Screen::SetSize(w, h);
    app::Options o;
    o.headless = true;
    o.data_dir = (dir_ / "data").string();
    o.seed = seed;
    o.exe_path = std::string(ZANDRIMO_GAME);
    o.first_scene = scene;
    o.language = language_;
    app_ = std::make_unique<app::GameApp>(o);
    game::GlobalFunctions::ForgetStartUp();
    ASSERT_TRUE(app_->Boot());
    // Boot puts a headless game's pictures in its data folder; the tests look for them here.
    zn::ShareSheet::SetPicturesFolder((dir_ / "Pictures").string());
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) zn::Engine::Frame(zn::Time::kFixedStep);
  }
  // Frames until `seconds` of game time have passed.
  static void RunFor(double seconds) {
    double end = zn::Time::unscaledTime + seconds - 1e-6;
    while (zn::Time::unscaledTime < end) Frames(1);
  }

  static zn::GameObject* Obj(const std::string& target) { return app::FirstActiveTarget(target); }
  static bool Active(const std::string& target) {
    for (auto* go : app::MatchTargets(target))
      if (go->activeInHierarchy()) return true;
    return false;
  }
  static zn::Vec2 PressPoint(zn::GameObject* go) { return app::PressPoint(go); }
  // Press and release at a screen point, a frame each.
  static void TapAt(zn::Vec2 screen) {
    zn::EventSystem::Push(zn::PointerKind::Down, screen);
    Frames(1);
    zn::EventSystem::Push(zn::PointerKind::Up, screen);
    Frames(1);
  }
  // Taps the first active match; fails the test when there is none.
  static void Tap(const std::string& target) {
    zn::GameObject* go = Obj(target);
    ASSERT_NE(go, nullptr) << "nothing active matches " << target;
    TapAt(PressPoint(go));
  }
  // A tap at a canvas point (reference units, top-left origin), as the scenario command does.
  static void TapAtCanvas(zn::Vec2 canvas) {
    zn::LayoutAll();
    TapAt(zn::CanvasToScreen(canvas));
  }
  // A grown-up answers the parents' gate now open (its action runs in this frame).
  static void PassGate() {
    ASSERT_TRUE(game::ParentsGate::AnswerCorrectly()) << "no parents' gate is open";
    Frames(1);
  }
  // The back key, pressed between frames: it counts as released in the next frame.
  static void Back() {
    zn::Input::PressBack();
    Frames(2);
  }

  std::filesystem::path dir_;
  std::string language_;  // --language for the next boot
  std::unique_ptr<app::GameApp> app_;

 private:
  std::string kind_;
};

}  // namespace testsupport
