// The game through the app's life: a lost rendering device gives the same picture again, a
// low-memory warning lets go of what can be made again and play goes on, and a game ended by
// the system has saved and given its data folder up (in this process, and as a process that
// exits 0 for the next game to take the folder).
#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/backend.h"
#include "engine/render/capture.h"
#include "engine/render/scene_renderer.h"
#include "engine/services/app_life.h"
#include "engine/services/settings_store.h"
#include "game/state/GameInfo.h"
#include "tests/support/frames.h"
#include "tests/support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Surface {
  explicit Surface(SDL_Surface* s) : s(s) {}
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  SDL_Surface* s;
};

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  return a && b && a->w == b->w && a->h == b->h && zn::test::WorstLevelsApart(a, b) == 0;
}

bool Logged(std::string_view part) {
  for (const zn::LogLine& line : zn::Log::Lines())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class LifeGame : public testsupport::GameFixture {
 protected:
  LifeGame() : GameFixture("life") {}
  void TearDown() override {
    zn::AppLife::Reset();
    zn::SettingsStore::Process().RefuseSaves(zn::SaveTrouble::None);
    zn::Application::SetDataFolderOwned(true);
    GameFixture::TearDown();
  }
  // The builder at its eyes, a head and eyes chosen, the eyes recoloured: textures, recoloured
  // pictures and text on one screen.
  void BuildSomething() {
    BootGame("BodySelection");
    RunFor(1);
    Tap("PartList0/Part1");
    Frames(20);
    Tap("ForwardButton");
    Frames(2);
    Tap("PartList1/Part1");
    Frames(20);
    Tap("ColourButton3");
    Frames(20);
  }
};

// Each backend draws the same frame again after losing every picture it had: ours into memory
// (headless, as the scenario command does it) and SDL's own drawing.
TEST_F(LifeGame, ARenderResetDrawsTheSameFrameAgain) {
  BuildSomething();
  ASSERT_EQ(zn::Log::ErrorCount(), 0);
  {
    Surface before(zn::FrameCapture::Snapshot());
    zn::Engine::ResetRendering();
    Surface after(zn::FrameCapture::Snapshot());
    ASSERT_TRUE(before.s);
    EXPECT_TRUE(SamePixels(before.s, after.s));
  }
  {
    // Our blitter keeps its pictures between frames: they all go, and come back the same.
    zn::SoftwareFrame frame;
    Surface before(SDL_DuplicateSurface(frame.Render()));
    ASSERT_GT(frame.renderer()->CachedTextureCount(), 3u);
    ASSERT_GT(frame.renderer()->CachedPictureBytes(), 0u);
    frame.renderer()->DiscardPictures();
    EXPECT_EQ(frame.renderer()->CachedPictureBytes(), 0u);  // no pixels until they are read again
    EXPECT_EQ(frame.renderer()->CachedTextCount(), 0u);
    SDL_Surface* again = frame.Render();
    EXPECT_TRUE(SamePixels(before.s, again));
  }
  {
    // SDL's drawing, as on a graphics card, on a software renderer of the screen's size.
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, zn::Screen::width(), zn::Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
    ASSERT_TRUE(renderer);
    {
      zn::SceneRenderer scene(zn::Backend::For(renderer, /*force_sdl=*/true));
      scene.DrawFrame();
      Surface before(SDL_DuplicateSurface(target.s));
      ASSERT_GT(scene.CachedTextureCount(), 3u);
      scene.DiscardPictures();
      SDL_FillRect(target.s, nullptr, 0);  // what the lost device showed is gone too
      scene.DrawFrame();
      EXPECT_TRUE(SamePixels(before.s, target.s));
    }
    SDL_DestroyRenderer(renderer);
  }
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

TEST_F(LifeGame, LowMemoryLetsGoOfWhatTheScreenDoesNotShowAndPlayGoesOn) {
  BuildSomething();
  zn::SceneManager::LoadScene("Intro");
  RunFor(3);
  size_t textures = zn::Resources::CachedTextureCount();
  zn::AppLife::Notify(zn::LifeEvent::LowMemory);
  Frames(1);
  EXPECT_LT(zn::Resources::CachedTextureCount(), textures);
  EXPECT_TRUE(Logged("Low memory: let go of "));
  // Back to the builder: the creature is as it was, its pictures made again.
  Tap("StartButton");
  RunFor(1);
  EXPECT_EQ(zn::SceneManager::Active()->name(), "BodySelection");
  Surface shown(zn::FrameCapture::Snapshot());
  EXPECT_TRUE(shown.s);
  EXPECT_EQ(game::GameInfo::Selected_Body_Parts[1], 1);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

TEST_F(LifeGame, TerminatingSavesAndGivesTheDataFolderUp) {
  BootGame("Intro");
  RunFor(2);
  // A change the game has not saved yet.
  zn::SettingsStore::Process().SetInt("LifeTestMark", 5);
  zn::AppLife::Notify(zn::LifeEvent::Terminate);
  Frames(1);
  EXPECT_TRUE(zn::Application::QuitRequested());
  EXPECT_NE(Read(dir_ / "data" / "settings.json").find("\"LifeTestMark\": 5"), std::string::npos);
  // The lock is free while this process still lives: the next game may take the folder.
  zn::DataFolderLock next;
  EXPECT_EQ(next.Take((dir_ / "data").string()), zn::DataFolderLock::Result::Taken);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

// The browser's online and offline events: the connectivity monitor checks at once, where it
// would otherwise notice a lost network only at the next press that needs it.
TEST_F(LifeGame, ANetworkChangeTheBrowserReportsIsCheckedAtOnce) {
  BootGame("Intro");
  RunFor(3);
  ASSERT_TRUE(game::GameInfo::internetVar);
  ASSERT_TRUE(game::GameInfo::bannerAd);
  zn::Network::SetOverride(false);
  Frames(30);
  EXPECT_TRUE(game::GameInfo::internetVar) << "unheard of, the loss is not noticed on its own";
  zn::Network::NotifyChanged();
  Frames(1);
  EXPECT_FALSE(game::GameInfo::internetVar);
  EXPECT_TRUE(!game::GameInfo::bannerAd || game::GameInfo::bannerAd->IsDestroyed());
  int loads = zn::AdNetwork::LoadsStarted(zn::AdFormat::Banner);
  zn::Network::SetOverride(true);
  zn::Network::NotifyChanged();
  Frames(1);
  EXPECT_TRUE(game::GameInfo::internetVar);
  EXPECT_GT(zn::AdNetwork::LoadsStarted(zn::AdFormat::Banner), loads);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
}

// The game process itself: ended by the system it exits 0 without playing on, and the next game
// on the folder is its owner (it saves; it does not say the game is already running).
TEST_F(LifeGame, ATerminatedGameExitsCleanlyAndTheNextOneOwnsTheFolder) {
  fs::path data = dir_ / "data";
  auto play = [&](const std::string& script) {
    std::ofstream(dir_ / "s.scn") << script;
    std::string cmd = std::string(ZANDRIMO_GAME) + " --headless --seed 1 --script " + (dir_ / "s.scn").string() +
                      " --data-dir " + data.string() + " --out " + dir_.string() + " 2>" + (dir_ / "err.txt").string();
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The line after the end would fail the run if it were played.
  EXPECT_EQ(play("wait 3\napp background\napp terminate\nexpect scene == \"Nowhere\"\n"), 0) << Read(dir_ / "err.txt");
  EXPECT_NE(Read(dir_ / "err.txt").find("passed"), std::string::npos);
  EXPECT_NE(Read(data / "zandrimo.log").find("The system ends the game"), std::string::npos);
  EXPECT_EQ(play("frames 2\nexpect errors == 0\n"), 0) << Read(dir_ / "err.txt");
  EXPECT_EQ(Read(dir_ / "err.txt").find("already running"), std::string::npos);
}

}  // namespace
