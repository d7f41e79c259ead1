// Every screen at every size players use keeps the layout rules (app/ui_layout.h): no two
// controls overlap, none lies over the builder's face area, each is inside the window and its
// safe area, and none is smaller than a finger. One walk through the game per screen size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "app/ui_layout.h"
#include "engine/ads/mobile_ads.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"
#include "tests/support/game_fixture.h"

namespace {

struct Size {
  int w, h;
  zn::ScreenInsets insets;
};

std::string Name(const Size& s) {
  std::string n = std::to_string(s.w) + "x" + std::to_string(s.h);
  if (!s.insets.empty())
    n += "_safe_" + std::to_string(s.insets.top) + "_" + std::to_string(s.insets.right) + "_" +
         std::to_string(s.insets.bottom) + "_" + std::to_string(s.insets.left);
  return n;
}

class Layout : public testsupport::GameFixture, public testing::WithParamInterface<Size> {
 protected:
  Layout() : GameFixture("layout") {}
  void TearDown() override {
    zn::Screen::SetSafeInsets({});
    GameFixture::TearDown();
  }

  // Seven kept creatures: two rows and one more in the gallery's three columns.
  void KeepCreatures(int n) {
    std::filesystem::create_directories(dir_ / "data" / "creatures");
    for (int i = 1; i <= n; ++i) {
      std::ofstream(dir_ / "data" / "creatures" / ("creature-" + std::to_string(i) + ".json"))
          << R"({"format": 1, "kind": "zandrimo-creature", "name": "Dizzy Puddlepaws", "order": )" << i
          << R"(, "saved": 1766563200, "parts": [0, 1, 2, 1, 0], "colours": [0, 0, 0, 0, 0],)"
          << R"( "eyes": {"place": [0, 4.75, 0], "scale": 1, "mirror": false, "turn": 0},)"
          << R"( "mouth": {"place": [0, 3.55, 0], "scale": 1, "mirror": false, "turn": 0},)"
          << R"( "ears": {"place": [0, 5.8, 0], "scale": 1, "mirror": false, "turn": 0},)"
          << R"( "background": 0, "dance": 0})";
    }
  }

  // The rules on the screen shown now; `screen` says which one when they break.
  void Check(const std::string& screen) {
    zn::LayoutAll();
    std::vector<app::UiControl> controls = app::UiControls();
    EXPECT_FALSE(controls.empty()) << screen << ": no control takes presses";
    // Each name is a target a scenario taps: it finds that control, and a tap on it lands there.
    for (const app::UiControl& c : controls) {
      if (c.name.rfind("gate/", 0) == 0) continue;
      zn::GameObject* go = app::FirstActiveTarget(c.name);
      ASSERT_NE(go, nullptr) << screen << ": no target " << c.name;
      zn::Vec2 p = app::PressPoint(go);
      zn::Vec2 window{p.x, float(zn::Screen::height()) - p.y};
      EXPECT_TRUE(c.press.Contains(window) || c.rect.Contains(window)) << screen << ": " << c.name;
    }
    for (const std::string& fault : app::LayoutFaults()) ADD_FAILURE() << screen << ": " << fault;
    ++checked_;
  }

  // In a landscape window the parts are as large as a 1080 × 1920 phone shows them across its
  // width, scaled to this screen's shorter side, and a lock's price is legible (14 px).
  void CheckPartSizes(const std::string& screen) {
    const Size size = GetParam();
    const float shorter = float(std::min(size.w - size.insets.left - size.insets.right,
                                         size.h - size.insets.top - size.insets.bottom));
    int parts = 0;
    for (const app::UiControl& c : app::UiControls()) {
      if (c.name.rfind("Part", 0) != 0) continue;
      ++parts;
      EXPECT_GE(c.press.width, 180.f / 1080 * shorter - 1) << screen << ": " << c.name;
    }
    EXPECT_GT(parts, 0) << screen;
    for (zn::GameObject* badge : app::MatchTargets("GetWithCoinPanel")) {
      if (!badge->activeInHierarchy()) continue;
      // The price takes a quarter of the lock's picture.
      EXPECT_GE(app::WindowRectOf(badge)->height * 0.25f, 14.f - 0.05f) << screen << ": the price on " << badge->Path();
    }
  }

  // On a phone taller than the reference shape the part strip uses the room: it ends 48 dp
  // (130 units) above the banner, no empty band between, and its parts are larger than there.
  void CheckTallStrip(const std::string& screen) {
    // The banner's place: the room kept for the banner at the tallest a phone's banner grows.
    ASSERT_TRUE(game::GameInfo::bannerAd && game::GameInfo::bannerAd->IsShowing()) << screen;
    std::optional<zn::Rect> banner = app::WindowRectOf(Obj("BannerPlace"));
    std::optional<zn::Rect> strip = app::WindowRectOf(Obj("BodyPartsScrollView"));
    ASSERT_TRUE(banner && strip) << screen;
    EXPECT_LE(banner->y, game::GameInfo::bannerAd->ScreenRect().y + 0.5f) << screen << ": the banner in its place";
    const float s = zn::Canvas::ScaleFactor();
    EXPECT_NEAR(banner->y - strip->yMax(), 130 * s, 2) << screen << ": between the part strip and the banner";
    for (const app::UiControl& c : app::UiControls()) {
      if (c.name.rfind("Part", 0) != 0) continue;
      EXPECT_GT(c.press.height, 180 * s * 1.05f) << screen << ": " << c.name;
    }
  }

  int checked_ = 0;
};

TEST_P(Layout, EveryScreenKeepsItsControlsApartInsideAndFingerSized) {
  const Size size = GetParam();
  KeepCreatures(7);
  zn::Screen::SetSafeInsets(size.insets);
  BootGame("Intro", size.w, size.h);
  zn::Screen::SetSafeInsets(size.insets);  // boot takes the command line's (none here)
  RunFor(2.5);
  Check("home");

  Tap("SettingsButton");
  Frames(20);
  Check("settings panel");
  Back();

  Back();  // on the home screen the back key asks whether to leave
  Frames(20);
  Check("exit prompt");
  Back();
  Frames(10);

  game::ParentsGate::Guard(game::GateGuard::Url, [] {});
  Frames(5);
  Check("parents' gate");
  game::ParentsGate::Close();
  Frames(5);

  Tap("GalleryButton");
  RunFor(1.5);
  Check("gallery");
  Back();
  RunFor(1);

  Tap("StartButton");
  RunFor(1.5);
  Check("builder, first step");
  const int free_parts[5] = {1, 1, 2, 1, 0};
  for (int step = 0; step < 5; ++step) {
    if (step > 0) {
      Tap("ForwardButton");
      Frames(5);
    }
    Tap("PartList" + std::to_string(step) + "/Part" + std::to_string(free_parts[step]));
    Frames(30);
    Check("builder, step " + std::to_string(step) + " with a part");
    if (size.w > size.h) CheckPartSizes("builder, step " + std::to_string(step));
    if (size.h * 9 > size.w * 16 + 9) CheckTallStrip("builder, step " + std::to_string(step));
    if (size.w < size.h && size.w * 16 > size.h * 9 * 1.2) {
      // An upright tablet: the place face parts go (and the character with it) grows into the
      // room at the sides, 740 units wide on the reference phone.
      std::optional<zn::Rect> face = app::FaceArea();
      ASSERT_TRUE(face);
      EXPECT_GT(face->width, 740 * zn::Canvas::ScaleFactor() * 1.1f) << "builder, step " << step;
    }
  }
  Tap("StartAgainButton");
  Frames(20);
  Check("start again?");
  Back();
  Frames(10);

  Tap("DoneButton");
  RunFor(1);
  zn::AdNetwork::FinishShown();  // the interstitial offered on the way
  RunFor(3);
  Check("dance");
  Tap("GardenButton");
  RunFor(2);
  Check("garden");
  // The other-apps screen, as the exit prompt's button opens it.
  BootGame("DigerUygulamalar", size.w, size.h);
  zn::Screen::SetSafeInsets(size.insets);
  RunFor(2);
  Check("other apps");
  EXPECT_GE(checked_, 15) << "a screen of the walk was not reached";
}

// The gallery's cards, at rest, show whole: with a few creatures every one, with many the rows
// in view, at the top and a second after a drag (the frame holds whole rows and the list stops
// on them).
class Gallery : public Layout {
 protected:
  // The creature cards a press reaches; each must show whole.
  static int WholeCards(const std::string& when) {
    int cards = 0;
    for (const app::UiControl& c : app::UiControls()) {
      if (c.name.rfind("Creature", 0) != 0 || c.name.find('/') != std::string::npos) continue;
      ++cards;
      EXPECT_NEAR(c.rect.height, c.press.height, 0.5f) << when << ": " << c.name << " is cut by the frame";
    }
    return cards;
  }
  void Open(int kept) {
    KeepCreatures(kept);
    BootGame("Intro", GetParam().w, GetParam().h);
    zn::Screen::SetSafeInsets(GetParam().insets);
    RunFor(2.5);
    Tap("GalleryButton");
    RunFor(1.5);
  }
  void DragUp(float units) {
    zn::GameObject* list = Obj("CreatureList");
    ASSERT_NE(list, nullptr);
    zn::Vec2 at = PressPoint(list);
    float px = zn::Canvas::ScaleFactor();
    zn::EventSystem::Push(zn::PointerKind::Down, at);
    for (int i = 1; i <= 10; ++i) {
      zn::EventSystem::Push(zn::PointerKind::Move, at + zn::Vec2{0, units * px * float(i) / 10});
      Frames(1);
    }
    zn::EventSystem::Push(zn::PointerKind::Up, at + zn::Vec2{0, units * px});
  }
};

TEST_P(Gallery, SevenCreaturesShowWholeWithoutScrolling) {
  Open(7);
  EXPECT_EQ(WholeCards("at the top"), 7);
}

TEST_P(Gallery, ManyCreaturesStopOnWholeRows) {
  Open(13);
  EXPECT_GE(WholeCards("at the top"), 9);
  DragUp(230);
  RunFor(1);
  EXPECT_GE(WholeCards("a second after a drag"), 7);
  DragUp(3000);
  RunFor(2);
  EXPECT_GE(WholeCards("scrolled to the end"), 7);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         testing::Values(Size{540, 960, {}}, Size{720, 1280, {}}, Size{1080, 1920, {}},
                                         Size{1080, 2400, {}}, Size{1536, 2048, {}}, Size{1280, 720, {}},
                                         Size{1000, 700, {}}, Size{900, 500, {}},
                                         Size{1080, 2400, {110, 0, 70, 0}}),
                         [](const testing::TestParamInfo<Size>& info) { return Name(info.param); });

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sizes, Gallery,
                         testing::Values(Size{720, 1280, {}}, Size{1080, 1920, {}}, Size{1536, 2048, {}},
                                         Size{1080, 2400, {110, 0, 70, 0}}, Size{1000, 700, {}}),
                         [](const testing::TestParamInfo<Size>& info) { return Name(info.param); });
