#pragma once
// A booted game in a fresh data folder, with the builder's hand-off already written into
// GameInfo, ready to load "Dance" or "GardenDance" and drive them through the engine's input.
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
#include "engine/render/capture.h"
#include "engine/resources/resources.h"
#include "engine/services/application.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "engine/share/capture/screen_capture.h"
#include "engine/share/share_sheet.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

using namespace game;

namespace fs = std::filesystem;

class DanceTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zn-dance-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    zn::Log::Clear();
    zn::Time::Reset();
    zn::AdNetwork::ResetForNewProcess();
    zn::Covers::Reset();
    game::ParentsGate::ResetForNewProcess();
    zn::AdNetwork::SetFill(true);
    zn::AdNetwork::SetLatency(std::nullopt);
    zn::ShareSheet::ResetForNewProcess();
    zn::ShareSheet::SetPicturesFolder((dir_ / "Pictures").string());
    zn::ScreenCapture::ResetForNewProcess();
    zn::Screen::SetSize(1080, 1920);
    zn::Network::SetOverride(true);
    app::Options o;
    o.headless = true;
    o.data_dir = (dir_ / "data").string();
    o.seed = 7;
    o.exe_path = std::string(ZANDRIMO_GAME);
    o.first_scene = "BodySelection";
    app_ = std::make_unique<app::GameApp>(o);
    GlobalFunctions::ForgetStartUp();
    ASSERT_TRUE(app_->Boot());
  }
  void TearDown() override {
    app_.reset();
    zn::SceneManager::ClearRegistry();
    zn::EventSystem::Reset();
    zn::ShareSheet::ResetForNewProcess();
    zn::ScreenCapture::ResetForNewProcess();
    zn::AdNetwork::ResetForNewProcess();
    GlobalFunctions::ForgetStartUp();
    zn::Network::SetOverride(std::nullopt);
    fs::remove_all(dir_);
  }

  // What the builder's hand-off leaves behind.
  static void HandOff(std::array<int, 5> parts, int song = 1) {
    GameInfo::Selected_Body_Parts = parts;
    GameInfo::vectorGoz = {0.2f, 4.8f, 0};
    GameInfo::vectorAgiz = {0, 3.6f, 0};
    GameInfo::vectorKulak = {0, 5.8f, 0};
    GameInfo::oranGoz = GameInfo::oranAgiz = GameInfo::oranKulak = 1;
    GameInfo::flipGoz = GameInfo::flipAgiz = GameInfo::flipKulak = false;
    GameInfo::Selected_Colours = {0, 0, 0, 0, 0};
    GameInfo::turnGoz = GameInfo::turnAgiz = GameInfo::turnKulak = 0;
    GameInfo::DansMuzikNumarasi = song;
    GameInfo::backgroundChangeCounter = 0;
  }
  void Load(const std::string& scene) {
    zn::SceneManager::LoadScene(scene);
    Frames(2);
    ASSERT_EQ(zn::SceneManager::Active()->name(), scene);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) zn::Engine::Frame(zn::Time::kFixedStep);
  }
  static void RunFor(double seconds) {
    double end = zn::Time::unscaledTime + seconds - 1e-6;
    while (zn::Time::unscaledTime < end) Frames(1);
  }
  // The network's loads land (the banner, interstitial and rewarded ads).
  static void SettleAds() { RunFor(1.0); }

  // A grown-up answers the parents' gate now open (its action runs in this frame).
  static void PassGate() {
    ASSERT_TRUE(game::ParentsGate::AnswerCorrectly()) << "no parents' gate is open";
    Frames(1);
  }
  static zn::GameObject* Obj(const std::string& spec) { return app::FirstActiveTarget(spec); }
  static zn::Vec2 PressPoint(zn::GameObject* go) { return app::PressPoint(go); }
  static void Tap(const std::string& spec) {
    zn::GameObject* go = Obj(spec);
    ASSERT_NE(go, nullptr) << spec;
    zn::Vec2 p = PressPoint(go);
    zn::EventSystem::Push(zn::PointerKind::Down, p);
    Frames(1);
    zn::EventSystem::Push(zn::PointerKind::Up, p);
    Frames(1);
  }
  static bool Active(const std::string& spec) {
    for (auto* go : app::MatchTargets(spec))
      if (go->activeInHierarchy()) return true;
    return false;
  }

  fs::path dir_;
  std::unique_ptr<app::GameApp> app_;
};
