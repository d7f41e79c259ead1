#pragma once
// A booted game in a fresh data folder, on the home screen, driven through the engine's input.
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/state/GameInfo.h"
#include "tests/support/game_fixture.h"

using namespace game;

namespace fs = std::filesystem;

class HomeTest : public testsupport::GameFixture {
 protected:
  HomeTest() : GameFixture("home") {}
  void Boot(int w = 1080, int h = 1920, const std::string& scene = "Intro") { BootGame(scene, w, h); }

  // Past the loading sequence of the first visit.
  static void PastLoading() { RunFor(1.4); }
  static std::string SceneName() { return zn::SceneManager::Active()->name(); }
  static void Load(const std::string& scene) {
    zn::SceneManager::LoadScene(scene);
    Frames(2);
  }
  // A tap at a canvas point (reference units, top-left origin), as the scenario command does.
  static void TapAt(zn::Vec2 canvas) { TapAtCanvas(canvas); }
  // Off the prompt's card, on its dimmed background.
  static void TapBackground() { TapAt({90, 1650}); }
  static size_t UrlCount() { return zn::Application::OpenedURLs().size(); }
  static std::string LastUrl() {
    const auto& urls = zn::Application::OpenedURLs();
    return urls.empty() ? "" : urls.back();
  }
};
