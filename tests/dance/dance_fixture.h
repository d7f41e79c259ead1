#pragma once
// A booted game in a fresh data folder, with the builder's hand-off already written into
// GameInfo, ready to load "Dance" or "GardenDance" and drive them through the engine's input.
#include <array>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "game/state/GameInfo.h"
#include "tests/support/game_fixture.h"

using namespace game;

namespace fs = std::filesystem;

class DanceTest : public testsupport::GameFixture {
 protected:
  DanceTest() : GameFixture("dance") {}
  void SetUp() override {
    GameFixture::SetUp();
    BootGame("BodySelection");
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
  // The network's loads land (the banner, interstitial and rewarded ads).
  static void SettleAds() { RunFor(1.0); }
};
