#pragma once
// A booted game in a fresh data folder, on the home screen, driven through the engine's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/targets.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

using namespace game;

namespace fs = std::filesystem;

class HomeTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zn-home-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void Boot(int w = 1080, int h = 1920, const std::string& scene = "Intro") {
    zn::Log::Clear();
    zn::Time::Reset();
    zn::AdNetwork::ResetForNewProcess();
    zn::Covers::Reset();
    game::ParentsGate::ResetForNewProcess();
    zn::AdNetwork::SetFill(true);
    zn::AdNetwork::SetLatency(std::nullopt);
    zn::Screen::SetSize(w, h);
    zn::Network::SetOverride(true);
    app::Options o;
    o.headless = true;
    o.data_dir = (dir_ / "data").string();
    o.seed = 7;
    o.exe_path = std::string(ZANDRIMO_GAME);
    o.first_scene = scene;
    app_ = std::make_unique<app::GameApp>(o);
    GlobalFunctions::ForgetStartUp();
    ASSERT_TRUE(app_->Boot());
  }
  void TearDown() override {
    app_.reset();
    zn::SceneManager::ClearRegistry();
    zn::EventSystem::Reset();
    zn::AdNetwork::ResetForNewProcess();
    GlobalFunctions::ForgetStartUp();
    zn::Network::SetOverride(std::nullopt);
    zn::Application::ResetForNewProcess();
    fs::remove_all(dir_);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) zn::Engine::Frame(zn::Time::kFixedStep);
  }
  static void RunFor(double seconds) {
    double end = zn::Time::unscaledTime + seconds - 1e-6;
    while (zn::Time::unscaledTime < end) Frames(1);
  }
  // Past the loading sequence of the first visit.
  static void PastLoading() { RunFor(1.4); }
  static std::string SceneName() { return zn::SceneManager::Active()->name(); }
  static void Load(const std::string& scene) {
    zn::SceneManager::LoadScene(scene);
    Frames(2);
  }

  // The back key, pressed between frames: it counts as released in the next frame.
  static void Back() {
    zn::Input::PressBack();
    Frames(2);
  }

  // A grown-up answers the parents' gate now open (its action runs in this frame).
  static void PassGate() {
    ASSERT_TRUE(game::ParentsGate::AnswerCorrectly()) << "no parents' gate is open";
    Frames(1);
  }
  static zn::GameObject* Obj(const std::string& target) { return app::FirstActiveTarget(target); }
  static bool Active(const std::string& target) {
    for (auto* go : app::MatchTargets(target))
      if (go->activeInHierarchy()) return true;
    return false;
  }
  static zn::Vec2 PressPoint(zn::GameObject* go) { return app::PressPoint(go); }
  static void Tap(const std::string& target) {
    zn::GameObject* go = Obj(target);
    ASSERT_NE(go, nullptr) << target;
    zn::Vec2 p = PressPoint(go);
    zn::EventSystem::Push(zn::PointerKind::Down, p);
    Frames(1);
    zn::EventSystem::Push(zn::PointerKind::Up, p);
    Frames(1);
  }
  // A tap at a canvas point (reference units, top-left origin), as the scenario command does.
  static void TapAt(zn::Vec2 canvas) {
    zn::LayoutAll();
    zn::Vec2 p = zn::CanvasToScreen(canvas);
    zn::EventSystem::Push(zn::PointerKind::Down, p);
    Frames(1);
    zn::EventSystem::Push(zn::PointerKind::Up, p);
    Frames(1);
  }
  // Off the prompt's card, on its dimmed background.
  static void TapBackground() { TapAt({90, 1650}); }
  static size_t UrlCount() { return zn::Application::OpenedURLs().size(); }
  static std::string LastUrl() {
    const auto& urls = zn::Application::OpenedURLs();
    return urls.empty() ? "" : urls.back();
  }

  fs::path dir_;
  std::unique_ptr<app::GameApp> app_;
};
