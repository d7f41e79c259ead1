// Every tappable thing of every screen is big enough for a small finger (48 dp, about 130
// reference units on a 1080-wide phone), lies on the screen, and keeps out of the strip at the
// foot of the screen where the system's gestures begin, at each screen size the game is made
// for; pop-ups and panels count as they will show.
#include <functional>
#include <typeinfo>

#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widgets.h"
#include "game/builder/TapToPlace.h"
#include "game/config.h"
#include "home_fixture.h"
#include "tests/support/screen_boxes.h"

namespace {

struct Size {
  int w, h;
};

// Whether a component takes a press (a drag alone is not a tap), on an object that presses land on.
bool LandsOn(zn::GameObject* go) {
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<zn::Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) return true;
  return false;
}
bool TakesTaps(zn::Component* c) {
  if (!c->enabled()) return false;
  if (auto* l = dynamic_cast<zn::PointerListeners*>(c))
    return l->Handles(typeid(zn::IPointerDownHandler)) || l->Handles(typeid(zn::IPointerClickHandler)) ||
           l->Handles(typeid(zn::IPointerUpHandler));
  return dynamic_cast<zn::IPointerDownHandler*>(c) || dynamic_cast<zn::IPointerClickHandler*>(c);
}

bool Under(zn::GameObject* go, bool (*what)(zn::GameObject*)) {
  for (zn::Transform* t = go->transform().parent(); t; t = t->parent())
    if (what(t->gameObject())) return true;
  return false;
}

bool IsScroll(zn::GameObject* go) { return go->GetComponent<zn::ScrollRect>() != nullptr; }

// A card that keeps presses from what it covers, the builder's panel a tap places a part on:
// surfaces, not buttons.
bool IsSurface(zn::GameObject* go) {
  for (const auto& c : go->components())
    if (TakesTaps(c.get()) && !dynamic_cast<zn::PointerListeners*>(c.get()) && !dynamic_cast<game::TapToPlace*>(c.get()))
      return false;
  return true;
}

class Touch : public HomeTest, public testing::WithParamInterface<Size> {
 protected:
  // The tappable things of the open scene, shown or waiting in a hidden panel.
  static std::vector<zn::GameObject*> Tappables() {
    std::vector<zn::GameObject*> out;
    std::function<void(zn::GameObject*)> walk = [&](zn::GameObject* go) {
      bool taps = false;
      for (const auto& c : go->components()) taps = taps || TakesTaps(c.get());
      if (taps && LandsOn(go) && go->GetComponent<zn::RectTransform>() && !IsScroll(go)) out.push_back(go);
      for (const auto& child : go->transform().children()) walk(child.get());
    };
    for (const auto& root : zn::SceneManager::Active()->roots()) walk(root.get());
    return out;
  }
};

TEST_P(Touch, EveryTappableThingIsBigOnTheScreenAndClearOfTheGestureStrip) {
  const Size size = GetParam();
  Boot(size.w, size.h);
  PastLoading();
  for (const char* scene : {"Intro", "BodySelection", "Dance", "GardenDance", "DigerUygulamalar", "Gallery"}) {
    Load(scene);
    RunFor(2);  // lists and buttons that pop in have landed
    zn::LayoutAll();
    const float per_unit = zn::Canvas::ScaleFactor();
    const float strip = game::config::kGestureStripUnits * per_unit;
    int checked = 0;
    for (zn::GameObject* go : Tappables()) {
      testsupport::ScreenBox b = testsupport::BoxOf(go);
      // The place a press lands on: the rectangle and the padding its pictures allow.
      float pad = 0;
      for (const auto& c : go->components())
        if (auto* g = dynamic_cast<zn::Graphic*>(c.get()); g && g->raycastTarget)
          pad = std::max(pad, g->raycastPadding * per_unit);
      b = {b.name, b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
      SCOPED_TRACE(std::string(scene) + " " + go->name());
      // Whole-screen blockers (a tap beside a pop-up closes it) are big by nature.
      bool blocker = b.width() >= 0.9f * float(size.w) && b.height() >= 0.9f * float(size.h);
      if (blocker) continue;
      ++checked;
      // A button shows its press (and taps); only surfaces and sliders take presses without one.
      EXPECT_TRUE(go->GetComponent<zn::Button>() || go->GetComponent<zn::Slider>() || IsSurface(go));
      EXPECT_GE(b.width() / per_unit, 129.5f);
      EXPECT_GE(b.height() / per_unit, 129.5f);
      // What a list holds may be scrolled to; everything else is on the screen.
      if (Under(go, IsScroll)) continue;
      EXPECT_GE(b.x0, -0.5f);
      EXPECT_LE(b.x1, float(size.w) + 0.5f);
      EXPECT_LE(b.y1, float(size.h) + 0.5f);
      EXPECT_GE(b.y0, strip - 0.5f) << "in the gesture strip";
    }
    EXPECT_GT(checked, 0) << scene;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Touch,
                         testing::Values(Size{720, 1280}, Size{1080, 1920}, Size{1080, 2400}, Size{1536, 2048},
                                         Size{1920, 1080}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace

namespace {

class Taps : public HomeTest {};

// Every button taps, and darkens while it is held unless it acts on the press itself (it opens
// or closes a panel at once, and taps then).
TEST_F(Taps, EveryButtonTapsAndShowsItsPress) {
  Boot();
  PastLoading();
  auto press = [&](const std::string& target, bool held_look) {
    SCOPED_TRACE(target);
    zn::GameObject* go = Obj(target);
    ASSERT_NE(go, nullptr);
    zn::Audio::ClearPlayed();
    zn::Vec2 at = PressPoint(go);
    zn::EventSystem::Push(zn::PointerKind::Down, at);
    Frames(1);
    if (held_look) {
      EXPECT_NE(go->GetComponent<zn::Image>()->tint(), zn::Color::White()) << "darkened while held";
    }
    zn::EventSystem::Push(zn::PointerKind::Up, at);
    Frames(1);
    int taps = 0;
    for (const auto& p : zn::Audio::Played()) taps += p.path == "Audio/Click";
    EXPECT_EQ(taps, 1);
  };
  press("SettingsButton", false);
  press("Language_fr", true);
  press("MusicRow", true);
  press("SettingsPanel/Card/CloseButton", false);
  press("CoinPlusImage", false);
  // Sound effects off: no tap.
  GameInfo::SoundAcikKapaliBilgisi = 2;
  zn::Audio::ClearPlayed();
  Tap("SettingsButton");
  for (const auto& p : zn::Audio::Played()) EXPECT_NE(p.path, "Audio/Click");
}

}  // namespace
