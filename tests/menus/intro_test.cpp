// The home screen: its loading sequence, the screen factor, the characters and the start button.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ColorChanger.h"
#include "game/menus/IntroPageLoading.h"
#include "game/menus/PSBLayerRandomizer.h"
#include "tests/menus/home_fixture.h"

using namespace game;

namespace {

const char* const kRevealed[] = {"BannerPlace", "PSBLayerRandomizer", "StartButton", "SettingsButton",
                                 "RateButton",  "InternetManager",    "GameLogo"};

struct FactorCase {
  int w, h;
  float factor;
};

TEST(ScreenFactor, TableOfScreens) {
  const FactorCase cases[] = {{1080, 1920, 1},    {1080, 2400, 1},      {1200, 1920, 1},   {1536, 2048, 15.f / 16},
                              {1440, 2560, 0.75f}, {1440, 3200, 0.75f}, {2160, 3840, 0.5f}, {720, 1280, 2.f / 3},
                              {720, 1600, 2.f / 3}, {800, 1280, 2.f / 3}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(IntroPageLoading::ScreenFactor(c.w, c.h), c.factor) << c.w << " x " << c.h;
}

// Which character shows each of the four layers, read from the renderers themselves.
std::vector<std::string> ShownLayers() {
  std::vector<std::string> shown;
  for (auto* r : zn::SceneManager::Active()->Find("PSBLayerRandomizer")->GetComponentsInChildren<zn::Renderer>(true))
    if (r->enabled()) shown.push_back(r->gameObject()->Path());
  return shown;
}

}  // namespace

TEST_F(HomeTest, FirstVisitLoadsThenRevealsAndComputesTheFactor) {
  Boot(1440, 2560);
  Frames(1);
  EXPECT_TRUE(Active("LoadingBar"));
  EXPECT_TRUE(Active("BackgroundMask"));
  for (const char* name : kRevealed) EXPECT_FALSE(Active(name)) << name;
  EXPECT_FLOAT_EQ(GameInfo::ScreenRatio, 0.75f);
  RunFor(1.0);
  EXPECT_TRUE(GlobalFunctions::OyunBaslangic) << "the fade is still running";
  RunFor(0.4);
  for (const char* name : kRevealed) EXPECT_TRUE(Active(name)) << name;
  EXPECT_FALSE(Active("LoadingBar"));
  EXPECT_FALSE(Active("BackgroundMask"));
  EXPECT_FALSE(GlobalFunctions::OyunBaslangic);
  // Exactly four layers show: a head, eyes, ears and a mouth.
  auto shown = ShownLayers();
  ASSERT_EQ(shown.size(), 4u);
}

TEST_F(HomeTest, SecondVisitShowsEverythingAtOnceAndKeepsTheFactor) {
  Boot(720, 1280);
  PastLoading();
  EXPECT_FLOAT_EQ(GameInfo::ScreenRatio, 2.f / 3);
  zn::Screen::SetSize(1080, 1920);  // a factor worked out again would now read 1
  Load("BodySelection");
  zn::SceneManager::LoadScene("Intro");
  Frames(1);
  ASSERT_EQ(SceneName(), "Intro");
  for (const char* name : kRevealed) EXPECT_TRUE(Active(name)) << name;
  EXPECT_FALSE(Active("LoadingBar"));
  EXPECT_FALSE(Active("BackgroundMask"));
  EXPECT_FLOAT_EQ(GameInfo::ScreenRatio, 2.f / 3);
}

TEST_F(HomeTest, OneCharacterNeverChangesButTheBackgroundStillRecolours) {
  Boot();
  // Keep only the first character before the holder wakes.
  auto* holder = zn::SceneManager::Active()->Find("PSBLayerRandomizer");
  ASSERT_EQ(holder, nullptr) << "the holder starts hidden";
  PSBLayerRandomizer* randomizer = nullptr;
  for (const auto& root : zn::SceneManager::Active()->roots())
    if (root->name() == "PSBLayerRandomizer") randomizer = root->GetComponent<PSBLayerRandomizer>();
  ASSERT_NE(randomizer, nullptr);
  randomizer->psbObjects.resize(1);
  PastLoading();
  auto first = ShownLayers();
  ASSERT_EQ(first.size(), 4u);
  for (const auto& path : first) EXPECT_NE(path.find("Character0/"), std::string::npos) << path;
  zn::Image* background = randomizer->backgroundImage.get();
  ASSERT_NE(background, nullptr);
  std::vector<zn::Color> colours;
  for (int tick = 0; tick < 11; ++tick) {  // 5.5 s: ticks 1 … 11
    RunFor(0.5);
    EXPECT_EQ(ShownLayers(), first);
    colours.push_back(background->color);
  }
  // Recoloured on the 1st, 6th and 11th tick only.
  EXPECT_NE(colours[0], zn::Color::White());
  for (int i = 1; i < 5; ++i) EXPECT_EQ(colours[i], colours[0]) << i;
  EXPECT_NE(colours[5], colours[4]);
  for (int i = 6; i < 10; ++i) EXPECT_EQ(colours[i], colours[5]) << i;
  EXPECT_NE(colours[10], colours[9]);
  EXPECT_EQ(randomizer->counter, 11);
}

TEST_F(HomeTest, LongFrameMakesOneTickOnly) {
  Boot();
  PastLoading();
  PSBLayerRandomizer* randomizer = zn::SceneManager::Active()->Find("PSBLayerRandomizer")->GetComponent<PSBLayerRandomizer>();
  int before = randomizer->counter;
  zn::Engine::Frame(1.7f);  // more than three intervals at once
  EXPECT_EQ(randomizer->counter, before + 1);
  EXPECT_FLOAT_EQ(randomizer->timer, 0);
}

TEST_F(HomeTest, TapDuringThePopInOpensTheBuilder) {
  Boot();
  for (int i = 0; i < 200 && !Obj("StartButton"); ++i) Frames(1);
  Frames(3);  // a few frames into the 0.5 s pop-in
  zn::GameObject* start = Obj("StartButton");
  ASSERT_NE(start, nullptr);
  ASSERT_LT(start->transform().localScale().x, 0.9f);
  Tap("StartButton");
  EXPECT_EQ(SceneName(), "BodySelection");
}

// The colour changer (no scene of the game places it now: on the loading bar its random colours
// read as a warning) still recolours once per interval, however long a frame is.
TEST(ColorChangerTest, RecoloursOncePerIntervalAndDropsTheOvershoot) {
  zn::SceneManager::Register("Colours", [] {
    zn::GameObject* go = zn::GameObject::Create("Picture");
    go->AddComponent<zn::RectTransform>();
    auto* changer = go->AddComponent<ColorChanger>();
    changer->targetImage = zn::Ref<zn::Image>(go->AddComponent<zn::Image>());
    changer->changeInterval = 0.125f;  // whole binary fractions: no rounding in the sums
  });
  ASSERT_TRUE(zn::SceneManager::LoadImmediately("Colours"));
  zn::GameObject* go = zn::SceneManager::Active()->Find("Picture");
  auto* image = go->GetComponent<zn::Image>();
  auto frame = [](float dt) {
    zn::Time::Advance(dt);
    zn::SceneManager::RunStartAndUpdate();
  };
  int changes = 0;
  zn::Color last = image->color;
  auto changed = [&] {
    bool c = !(image->color == last);
    last = image->color;
    return c;
  };
  frame(0.f);  // Start: the first change is an interval away
  for (int f = 0; f < 30; ++f) {
    frame(0.03125f);
    changes += changed();
  }
  EXPECT_EQ(changes, 7);  // 0.9375 s at 0.125 s
  EXPECT_EQ(last.a, 1);
  frame(0.5f);  // one long frame
  EXPECT_TRUE(changed());
  frame(0.0625f);
  EXPECT_FALSE(changed()) << "the overshoot is not carried over";
  zn::SceneManager::UnloadActive();
  zn::SceneManager::ClearRegistry();
}
