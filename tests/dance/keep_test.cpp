// Keeping a creature from the dance and bringing it back from the gallery, and the dance as an
// animated picture, driven through taps on the real scenes.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/anim/animator.h"
#include "engine/services/input.h"
#include "engine/ui/graphic.h"
#include "game/dance/DanceExport.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"
#include "game/gallery/SaveCreatureButton.h"
#include "tests/dance/dance_fixture.h"

namespace {

// These tests follow a creature from the dance into the gallery and back, and the dance's film
// from recording to a finished file. Taps and the back key drive the scenes, and the results are
// read from the gallery, the export's state and the files written. The gallery, the export and the
// gallery dance are shared by the whole process and outlive a scene, so each test clears them when
// it ends. The film is encoded on a thread of its own, so waiting for it takes real time as well
// as frames.
class KeepTest : public DanceTest {
 protected:
  // The shared state is cleared before the base fixture shuts the game down. Otherwise a kept
  // creature or an unfinished export would carry over into the next test.
  void TearDown() override {
    DanceExport::Reset();
    GalleryDance::Reset();
    CreatureGallery::ForgetProcess();
    DanceTest::TearDown();
  }
  void Enter() {
    HandOff({0, 2, 1, 4, 3});
    Load("Dance");
  }
  static IntializeSelectedParts* Assembly() { return Obj("DanceManager")->GetComponent<IntializeSelectedParts>(); }
  static CreatureGallery& Gallery() { return CreatureGallery::Process(); }
  static zn::Animator* Dancer() { return Obj("Character0")->GetComponent<zn::Animator>(); }
  static void Back() {
    zn::Input::PressBack();
    Frames(2);
  }
  // Runs frames until the export is no longer at `state`, with the encoder's thread given time.
  static void RunWhile(DanceExport::State state) {
    // The limit is real time, because frames alone do not measure the encoder's work. If it runs
    // out, the loop simply ends and the caller's check of the state fails.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (DanceExport::state() == state && std::chrono::steady_clock::now() < end) {
      Frames(1);
      // Recording advances with the frames and needs no pause. Encoding does, or this loop would
      // spin through frames while the other thread works.
      if (state == DanceExport::State::Encoding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(KeepTest, TheHeartKeepsTheCreatureWithAThumbnailOfItDancing) {
  Enter();
  // Set after the scene has loaded, so the kept creature shows that the colours are read at the
  // moment of the tap.
  GameInfo::Selected_Colours = {0, 4, 0, 0, 0};
  Tap("SaveCreatureButton");
  ASSERT_EQ(Gallery().count(), 1);
  const Creature& kept = Gallery().creatures()[0];
  EXPECT_EQ(kept.parts, (std::array<int, 5>{0, 2, 1, 4, 3}));
  EXPECT_EQ(kept.colours[1], 4);
  EXPECT_EQ(kept.dance, Assembly()->currentAnimatorIndex);
  EXPECT_TRUE(Active("SaveCreatureButton/SavedMark"));
  // The thumbnail is the creature on its stage: not one flat colour.
  SDL_Surface* thumb = IMG_Load(Gallery().ThumbnailPath(kept.id).c_str());
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->w, SaveCreatureButton::kThumbWidth);
  EXPECT_EQ(thumb->h, SaveCreatureButton::kThumbHeight);
  // One known 32-bit format lets the pixels be compared as whole numbers, whatever format the file
  // was loaded in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(thumb, SDL_PIXELFORMAT_ARGB8888, 0);
  const auto* px = static_cast<const uint32_t*>(argb->pixels);
  int differing = 0;
  // Compares every 97th pixel with the first, leaving out alpha. A picture of one flat colour
  // would count 0.
  for (int i = 0; i < argb->w * argb->h; i += 97) differing += (px[i] & 0xFFFFFF) != (px[0] & 0xFFFFFF);
  EXPECT_GT(differing, 100);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(thumb);
  // The screen is as it was: the controls did not move.
  EXPECT_EQ(zn::Screen::width(), 1080);
}

TEST_F(KeepTest, AFullGalleryKeepsNothingAndSaysSo) {
  Enter();
  Creature other;
  other.parts = {5, 5, 5, 5, 5};
  // The filler differs from the creature on stage, which would otherwise count as already kept.
  // Add gives equal creatures a place each, so the same one can fill the gallery.
  for (int i = 0; i < CreatureGallery::kMaxCreatures; ++i) ASSERT_TRUE(Gallery().Add(other, ""));
  Tap("SaveCreatureButton");
  EXPECT_EQ(Gallery().count(), CreatureGallery::kMaxCreatures);
  EXPECT_TRUE(Active("GalleryFullPanel"));
  EXPECT_FALSE(Active("CharactersPanel"));
  Tap("GalleryFullPanel/Card/OkButton");
  EXPECT_FALSE(Active("GalleryFullPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
  // A creature already kept is kept again even then: it takes no new place.
  Gallery().Remove(Gallery().creatures()[0].id);
  // The removal left one place free. The first tap takes it and fills the gallery again, and the
  // second finds the creature already there, so the count stays at the limit and no notice
  // appears.
  Tap("SaveCreatureButton");
  Tap("SaveCreatureButton");
  EXPECT_EQ(Gallery().count(), CreatureGallery::kMaxCreatures);
  EXPECT_FALSE(Active("GalleryFullPanel"));
}

TEST_F(KeepTest, ACreatureFromTheGalleryDancesItsOwnDanceAndGoesBackThere) {
  Creature c;
  c.parts = {1, 1, 2, 3, 0};
  c.background = 11;
  c.dance = 1;
  ASSERT_TRUE(Gallery().Add(c, ""));
  Load(GalleryDance::kSceneName);
  // Read before the dance loads, since entry coins are paid on the way in.
  int coins = GameInfo::CoinAdetBilgisi;
  Tap("Creature0");
  Frames(2);
  ASSERT_EQ(zn::SceneManager::Active()->name(), "Dance");
  EXPECT_EQ(GameInfo::Selected_Body_Parts, c.parts);
  EXPECT_EQ(GameInfo::DanceBackgroundIndex, 11);
  EXPECT_EQ(GameInfo::backgroundChangeCounter, 0);
  // The creature's own dance, 1, is used instead of the 3 that the builder's hand-off in this file
  // starts with.
  EXPECT_EQ(Assembly()->currentAnimatorIndex, 1);
  EXPECT_EQ(Dancer()->controller(), Assembly()->animators[1]);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins) << "a creature that danced before pays no entry coins";
  // The garden and back keep it a gallery creature.
  Tap("GardenButton");
  Frames(2);
  Back();
  ASSERT_EQ(zn::SceneManager::Active()->name(), "Dance");
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins);
  // The back key, and the back button, lead to the gallery with the selection cleared.
  Back();
  ASSERT_EQ(zn::SceneManager::Active()->name(), GalleryDance::kSceneName);
  // Leaving must end the gallery dance as well as clear the selection, or a later dance from the
  // builder would still be taken for a gallery one.
  EXPECT_FALSE(GalleryDance::active);
  EXPECT_EQ(GameInfo::Selected_Body_Parts[0], -1);
  Tap("Creature0");
  Frames(2);
  Tap("BackButton");
  Frames(2);
  EXPECT_EQ(zn::SceneManager::Active()->name(), GalleryDance::kSceneName);
  // From the gallery the back key leads home.
  Back();
  EXPECT_EQ(zn::SceneManager::Active()->name(), "Intro");
}

TEST_F(KeepTest, TheBuildersDanceStillPaysAndGoesBackToTheBuilder) {
  Creature c;
  c.parts = {1, 1, 2, 3, 0};
  ASSERT_TRUE(Gallery().Add(c, ""));
  int coins = GameInfo::CoinAdetBilgisi;
  Enter();
  // A creature waiting in the gallery makes no difference: the dance entered from the builder pays
  // its 10 coins and starts at its usual index.
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins + 10);
  EXPECT_EQ(Assembly()->currentAnimatorIndex, 3);
  Back();
  EXPECT_EQ(zn::SceneManager::Active()->name(), "BodySelection");
}

TEST_F(KeepTest, TheGalleryAsksBeforeACreatureGoes) {
  Creature a, b;
  a.parts = {1, 1, 2, 3, 0};
  b.parts = {0, 1, 2, 3, 0};
  ASSERT_TRUE(Gallery().Add(a, "") && Gallery().Add(b, ""));
  Load(GalleryDance::kSceneName);
  // The dice draws another name, shown at once and kept.
  std::string was = Gallery().creatures()[0].name;
  Tap("Creature0/Thumbnail/DiceButton");
  std::string newest = Gallery().creatures()[0].name;
  // The new name must differ from the old one, so a draw that repeats the current name does not
  // count.
  EXPECT_NE(newest, was);
  EXPECT_EQ(Obj("Creature0/Name")->GetComponent<zn::Text>()->text, newest);
  Tap("Creature0/TrashButton");
  EXPECT_TRUE(Active("RemoveQuestion"));
  // The back key answers no.
  Back();
  EXPECT_FALSE(Active("RemoveQuestion"));
  EXPECT_EQ(zn::SceneManager::Active()->name(), GalleryDance::kSceneName);
  EXPECT_EQ(Gallery().count(), 2);
  Tap("Creature0/TrashButton");
  Tap("YesButton");
  ASSERT_EQ(Gallery().count(), 1);
  // The second creature moves up into the first place, so the name there is no longer the removed
  // one's. The cards follow: Creature0 stays and Creature1 is hidden.
  EXPECT_NE(Gallery().creatures()[0].name, newest);
  EXPECT_TRUE(Active("Creature0"));
  EXPECT_FALSE(Active("Creature1"));
  Tap("Creature0/TrashButton");
  Tap("YesButton");
  EXPECT_TRUE(Active("EmptyCard"));
}

TEST_F(KeepTest, TheFilmRecordsOneLoopWhileTheDanceGoesOnAndAReaderOpensIt) {
  Enter();
  Tap("ExportButton");
  ASSERT_EQ(DanceExport::state(), DanceExport::State::Recording);
  // Read while the dance is loaded, to work out below how many frames one loop should give.
  const float loop = Dancer()->controller()->length();
  RunWhile(DanceExport::State::Recording);
  ASSERT_EQ(DanceExport::state(), DanceExport::State::Encoding);
  // The dance keeps playing while the picture is encoded.
  float before = Dancer()->PlayPosition();
  Frames(3);
  EXPECT_NE(Dancer()->PlayPosition(), before);
  EXPECT_TRUE(Active("ExportButton/ProgressRing"));
  RunWhile(DanceExport::State::Encoding);
  ASSERT_EQ(DanceExport::state(), DanceExport::State::Done) << DanceExport::error();
  // One more frame lets the scene notice the finished export and swap the progress ring for the
  // share button.
  Frames(1);
  std::string why;
  auto info = zn::ReadGifInfo(DanceExport::file(), &why);
  ASSERT_TRUE(info) << why;
  // One loop at kFps frames a second, rounded to the nearest whole: a loop of 2 seconds would give
  // twice kFps frames.
  EXPECT_EQ(info->frames, int(std::lround(loop * DanceExport::kFps)));
  EXPECT_EQ(info->width, 360);
  EXPECT_EQ(info->height, 640);
  EXPECT_EQ(fs::path(DanceExport::file()).parent_path(), dir_ / "Pictures");
  EXPECT_TRUE(Active("ShareFilmButton"));
  EXPECT_FALSE(Active("ExportButton/ProgressRing"));
}

TEST_F(KeepTest, LeavingTheDanceWhileItEncodesStillWritesThePicture) {
  Enter();
  Tap("ExportButton");
  RunWhile(DanceExport::State::Recording);
  // The recording needs the dance on screen, so the scene is left only once encoding has begun.
  ASSERT_EQ(DanceExport::state(), DanceExport::State::Encoding);
  Back();
  // Frames now run in the scene behind the dance, so the export must reach Done without any object
  // of the dance scene.
  RunWhile(DanceExport::State::Encoding);
  EXPECT_EQ(DanceExport::state(), DanceExport::State::Done);
  EXPECT_TRUE(fs::exists(DanceExport::file()));
}

}  // namespace
