// The builder scene driven through taps, drags and the slider, headless.
#include <algorithm>
#include <string>

#include "engine/ads/mobile_ads.h"
#include "engine/audio/audio.h"
#include "engine/services/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/ContentListManager.h"
#include "game/builder/Dragger.h"
#include "game/builder/UzuvPozisyonOlcek.h"
#include "game/common/CommonFunctions.h"
#include "game/common/SaveProblemNotice.h"
#include "tests/builder/builder_fixture.h"

using namespace game;

namespace buildertest {
namespace {

using G = GameInfo;
const char* const kLayers[4] = {"kafa", "goz", "agiz", "kulak"};
const char* const kBody[6] = {"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"};

bool RendererOn(int index, const std::string& layer) {
  return Layer(index, layer)->GetComponent<zn::SpriteRenderer>()->enabled();
}
bool ColliderOn(int index, const std::string& layer) {
  return Layer(index, layer)->GetComponent<zn::BoxCollider2D>()->enabled();
}
zn::Slider* ZoomSlider() { return BuilderScene::Any("ZoomSlider")->GetComponent<zn::Slider>(); }

void ExpectNear(zn::Vec3 a, zn::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

class Builder : public BuilderScene {
 protected:
  // The resulting-state table of a navigation to step p.
  void ExpectStepState(int p) {
    SCOPED_TRACE("step " + std::to_string(p));
    EXPECT_EQ(G::Selection_Body_Part, p);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(Any("PartList" + std::to_string(k))->activeSelf(), k == p) << "list " << k;
      EXPECT_EQ(Any("StepGreen" + std::to_string(k))->activeSelf(), k == p);
      EXPECT_EQ(Any("StepBubble" + std::to_string(k))->activeSelf(), k == p);
      EXPECT_EQ(Any("StepWhite" + std::to_string(k))->activeSelf(), k != p);
      EXPECT_EQ(Any("StepCheck" + std::to_string(k))->activeSelf(), k < p);
    }
    auto* scroll = Any("BodyPartsScrollView")->GetComponent<zn::ScrollRect>();
    EXPECT_EQ(scroll->content(), Any("PartList" + std::to_string(p))->GetComponent<zn::RectTransform>());
    const bool chosen = G::Selected_List[p];
    const bool face = p >= 1 && p <= 3;
    EXPECT_EQ(Active("BackButton"), p > 0);
    EXPECT_EQ(Active("ForwardButton"), p < 4 && chosen);
    EXPECT_EQ(Active("DoneButton"), p == 4 && chosen);
    EXPECT_EQ(Active("DragAndMoveText"), face);
    EXPECT_EQ(Active("ZoomSlider"), face && G::Selected_Body_Parts[p] != -1);
    for (int t = 1; t <= 3; ++t)
      for (int i = 0; i < kit_count; ++i)
        EXPECT_EQ(ColliderOn(i, kLayers[t]), t == p && G::Selected_Body_Parts[t] == i) << LayerPath(i, kLayers[t]);
    zn::Transform& any = Any("Character7")->transform();
    zn::Vec3 scale = p == 4 ? zn::Vec3{0.95f, 0.95f, 0} : zn::Vec3{1.3f, 1.3f, 0};
    zn::Vec3 at = p == 4 ? zn::Vec3{0, -1.4f, 0} : zn::Vec3{0, -5.4f, 0};
    EXPECT_EQ(any.localScale(), scale);
    EXPECT_NEAR(any.position().y, at.y, 1e-4);
  }
  static constexpr int kit_count = 15;
};

TEST_F(Builder, EveryNavigationLeavesTheStepTable) {
  Boot();
  ExpectStepState(0);
  EXPECT_FALSE(Active("DragAndMoveText"));
  TapPart(0, 0);
  EXPECT_TRUE(Active("ForwardButton"));
  EXPECT_FALSE(Active("BackButton"));
  ExpectStepState(0);
  Tap("ForwardButton");
  ExpectStepState(1);  // no eyes yet: forward and slider hidden
  for (int step = 1; step <= 4; ++step) {
    TapPart(step, kFree[step][0]);
    ExpectStepState(step);
    if (step < 4) {
      Tap("ForwardButton");
      ExpectStepState(step + 1);
    }
  }
  // Back and forth keeps every choice, with its collider and slider.
  for (int step = 3; step >= 0; --step) {
    Tap("BackButton");
    ExpectStepState(step);
  }
  for (int step = 1; step <= 4; ++step) {
    Tap("ForwardButton");
    ExpectStepState(step);
  }
  EXPECT_EQ(G::Selected_Body_Parts, (std::array<int, 5>{0, 1, 2, 1, 0}));
  // Only the chosen layers show.
  for (int i = 0; i < kit_count; ++i)
    for (int t = 0; t < 4; ++t) EXPECT_EQ(RendererOn(i, kLayers[t]), G::Selected_Body_Parts[t] == i);
}

// A finger that slides off a step button lets go of nothing; back on the button it counts.
TEST_F(Builder, APressReleasedOffTheStepButtonDoesNothing) {
  Boot();
  TapPart(0, 0);
  zn::Vec2 on = PressPoint(Get("ForwardButton"));
  DragPixels(on, {-300, 400});
  ExpectStepState(0);
  zn::EventSystem::Push(zn::PointerKind::Down, on);
  Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Move, on + zn::Vec2{-300, 400});
  Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Move, on + zn::Vec2{4, 4});
  Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Up, on + zn::Vec2{4, 4});
  Frames(1);
  ExpectStepState(1);
}

TEST_F(Builder, OtherEyesReplaceTheFirst) {
  Boot();
  WalkTo(1);
  const int a = kFree[1][0], b = kFree[1][1];
  TapPart(1, a);
  ZoomSlider()->SetValue(1.3f);
  TapPart(1, b);
  EXPECT_FALSE(RendererOn(a, "goz"));
  EXPECT_FALSE(ColliderOn(a, "goz"));
  EXPECT_TRUE(RendererOn(b, "goz"));
  EXPECT_TRUE(ColliderOn(b, "goz"));
  EXPECT_FLOAT_EQ(ZoomSlider()->value(), 1);
  EXPECT_FLOAT_EQ(G::oranGoz, 1);
  EXPECT_FALSE(G::flipGoz);
  EXPECT_EQ(G::Selected_Body_Parts[1], b);
}

TEST_F(Builder, SameEyesAgainMirrorAndReturnHome) {
  Boot();
  WalkTo(1);
  const int a = kFree[1][0];
  TapPart(1, a);
  zn::GameObject* eyes = Layer(a, "goz");
  const zn::Vec3 home = eyes->GetComponent<UzuvPozisyonOlcek>()->IlkPozisyon;
  DragPixels(PressPoint(eyes), {120, 60});
  ASSERT_NE(eyes->transform().position(), home);
  auto* sprite = eyes->GetComponent<zn::SpriteRenderer>();
  struct Expect {
    bool flipX, flipGoz;
  } after[] = {{true, true}, {false, true}, {true, true}};
  for (const Expect& e : after) {
    TapPart(1, a);
    EXPECT_EQ(sprite->flipX, e.flipX);
    EXPECT_EQ(G::flipGoz, e.flipGoz);
    ExpectNear(eyes->transform().position(), home);
    EXPECT_EQ(eyes->GetComponent<UzuvPozisyonOlcek>()->IlkPozisyon, home);
  }
  // Any other eyes clear the flag.
  TapPart(1, kFree[1][1]);
  EXPECT_FALSE(G::flipGoz);
}

TEST_F(Builder, BodyStepFramesTheWholeFigureBothWays) {
  Boot();
  WalkTo(4);
  const int body = kFree[4][1];
  TapPart(4, body);
  for (const char* layer : kBody) EXPECT_TRUE(RendererOn(body, layer));
  Tap("BackButton");
  ExpectStepState(3);
  for (const char* layer : kBody) EXPECT_FALSE(RendererOn(body, layer)) << layer;
  Tap("ForwardButton");
  ExpectStepState(4);
  for (const char* layer : kBody) EXPECT_TRUE(RendererOn(body, layer)) << layer;
  // The same body again changes nothing but keeps the done button.
  TapPart(4, body);
  EXPECT_EQ(G::Selected_Body_Parts[4], body);
  EXPECT_TRUE(Active("DoneButton"));
  // Another body swaps the six layers.
  TapPart(4, kFree[4][0]);
  for (const char* layer : kBody) {
    EXPECT_FALSE(RendererOn(body, layer));
    EXPECT_TRUE(RendererOn(kFree[4][0], layer));
  }
}

// Ears dragged to the top of the panel in the close-up would stand out of it in the full-body
// framing: there the stage shrinks about the characters' point until all of the figure is inside
// the panel, and comes back to full size with the close-up.
TEST_F(Builder, TheWholeFigureFitsThePanelOnTheBodyStep) {
  Boot();
  WalkTo(3);
  TapPart(3, kFree[3][0]);
  zn::GameObject* ears = Layer(kFree[3][0], "kulak");
  DragPixels(PressPoint(ears), {0, 900}, 20);  // as high as the panel lets them go
  zn::Transform& stage = Any("CharactersPanel")->transform();
  EXPECT_FLOAT_EQ(stage.localScale().y, 1);
  Tap("ForwardButton");
  TapPart(4, kFree[4][0]);
  Frames(1);
  EXPECT_LT(stage.localScale().y, 1) << "the raised ears make the figure too tall";
  EXPECT_NEAR(Any("Character7")->transform().position().y, -1.4f, 1e-4) << "the framing's point stays";
  zn::Vec3 c[4];
  Any("CharacterClip")->GetComponent<zn::RectTransform>()->GetWorldCorners(c);
  for (auto* sr : stage.gameObject()->GetComponentsInChildren<zn::SpriteRenderer>()) {
    if (!sr->enabled()) continue;
    zn::Rect b = sr->LocalBounds();
    for (zn::Vec3 p : {zn::Vec3{b.x, b.y, 0}, zn::Vec3{b.xMax(), b.yMax(), 0}}) {
      zn::Vec3 w = sr->transform().WorldMatrix().Apply(p);
      EXPECT_GE(w.y, c[0].y - 1e-3) << sr->gameObject()->name();
      EXPECT_LE(w.y, c[2].y + 1e-3) << sr->gameObject()->name();
    }
  }
  Tap("BackButton");
  Frames(1);
  EXPECT_FLOAT_EQ(stage.localScale().y, 1);
  EXPECT_NEAR(Any("Character7")->transform().position().y, -5.4f, 1e-4);
}

TEST_F(Builder, ExactlyThirtyCoinsBuyAPartForGood) {
  WriteStore(R"({"ints":{"CoinAdet":30}})");
  Boot();
  WalkTo(1);
  // Eyes of character 6: part number "7", coin-locked by default.
  zn::GameObject* button = Any(PartPath(1, 6));
  auto* part = button->GetComponent<BodyPartSelectOperation>();
  ASSERT_TRUE(part->isLocked);
  EXPECT_EQ(part->lockType, 2);
  EXPECT_TRUE(button->transform().Find("GetWithCoinPanel")->gameObject()->activeSelf());
  TapPart(1, 6);
  EXPECT_EQ(G::CoinAdetBilgisi, 0);
  EXPECT_EQ(zn::SettingsStore::Process().GetInt("CoinAdet"), 0);
  EXPECT_EQ(Any("CoinLabel")->GetComponent<zn::Text>()->text, "0");
  EXPECT_FALSE(part->isLocked);
  EXPECT_FALSE(button->transform().Find("GetWithCoinPanel")->gameObject()->activeSelf());
  EXPECT_EQ(G::Selected_Body_Parts[1], 6);
  EXPECT_TRUE(RendererOn(6, "goz"));
  const std::string stored = zn::SettingsStore::Process().GetString("Coin2");
  EXPECT_EQ(stored, "1-3-5-6-11-12");

  Restart();
  zn::SceneManager::LoadImmediately("BodySelection");
  Frames(2);
  EXPECT_EQ(std::count(G::Coin2.begin(), G::Coin2.end(), "7"), 0);
  WalkTo(1);
  part = Any(PartPath(1, 6))->GetComponent<BodyPartSelectOperation>();
  EXPECT_FALSE(part->isLocked);
  EXPECT_FALSE(Any(PartPath(1, 6) + "/GetWithCoinPanel")->activeSelf());
  TapPart(1, 6);
  EXPECT_EQ(G::Selected_Body_Parts[1], 6);
  EXPECT_EQ(G::CoinAdetBilgisi, 0);
}

class BuilderAds : public Builder {
 protected:
  // Lets the connectivity monitor find the network and the simulated ads load.
  void WaitForRewarded() {
    for (int i = 0; i < 600 && !(G::rewardedVideo && G::internetVar); ++i) Frames(1);
    ASSERT_TRUE(G::rewardedVideo);
    ASSERT_TRUE(G::internetVar);
  }
};

TEST_F(BuilderAds, TooFewCoinsWithAReadyVideoOfferTheCoinPanel) {
  WriteStore(R"({"ints":{"CoinAdet":29}})");
  Boot();
  WaitForRewarded();
  WalkTo(1);
  TapPart(1, 6);
  EXPECT_TRUE(Active("WatchAddEarnCoinPanel"));
  EXPECT_FALSE(Active("CharactersPanel"));
  EXPECT_EQ(G::CoinAdetBilgisi, 29);
  EXPECT_TRUE(Any(PartPath(1, 6))->GetComponent<BodyPartSelectOperation>()->isLocked);
  EXPECT_EQ(G::Selected_Body_Parts[1], -1);
  // Its close button restores the character panel.
  Tap("WatchAddEarnCoinPanel/Card/CloseButton");
  EXPECT_FALSE(Active("WatchAddEarnCoinPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
}

TEST_F(BuilderAds, TooFewCoinsOfflineDoNothing) {
  WriteStore(R"({"ints":{"CoinAdet":29}})");
  Boot();
  WaitForRewarded();
  zn::Network::SetOverride(false);  // the boot starts reachable
  WalkTo(1);
  TapPart(1, 6);
  EXPECT_FALSE(Active("WatchAddEarnCoinPanel"));
  EXPECT_FALSE(Active("NoInternetConnectionPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
  EXPECT_EQ(G::CoinAdetBilgisi, 29);
}

TEST_F(BuilderAds, AVideoLockedPartStartsTheVideoForItself) {
  // In both lists: the video lock wins.
  WriteStore(R"({"texts":{"Reklam2":"7","Coin2":"7"}})");
  Boot();
  WaitForRewarded();
  WalkTo(1);  // a list decides its locks when it is first shown
  zn::GameObject* button = Any(PartPath(1, 6));
  auto* part = button->GetComponent<BodyPartSelectOperation>();
  EXPECT_TRUE(part->isLocked);
  EXPECT_EQ(part->lockType, 1);
  EXPECT_TRUE(Any(PartPath(1, 6) + "/GetWithAdsPanel")->activeSelf());
  EXPECT_FALSE(Any(PartPath(1, 6) + "/GetWithCoinPanel")->activeSelf());
  TapPart(1, 6);
  ASSERT_TRUE(game::VideoOffer::IsOpen()) << "the child is asked first";
  game::VideoOffer::Answer(true);
  EXPECT_EQ(G::OdulTip, 2);
  EXPECT_EQ(G::OdulIcinNesne.get(), button);
  EXPECT_EQ(zn::AdNetwork::ShownFormat(), zn::AdFormat::Rewarded);
  EXPECT_TRUE(part->isLocked);  // until the video pays out
  // The video plays to its end; the reward poller unlocks the part on a later frame.
  ASSERT_TRUE(zn::AdNetwork::FinishShown());
  Frames(3);
  EXPECT_FALSE(part->isLocked);
  EXPECT_FALSE(Any(PartPath(1, 6) + "/GetWithAdsPanel")->activeSelf());
  EXPECT_EQ(zn::SettingsStore::Process().GetString("Reklam2"), "");
  EXPECT_EQ(zn::SettingsStore::Process().GetString("Coin2"), "7");  // the coin list is left alone
  EXPECT_EQ(G::Selected_Body_Parts[1], 6);
}

TEST_F(BuilderAds, CoinButtonTellsWhyNoVideo) {
  struct Case {
    const char* name;
    bool online;
    const char* opens;
  } cases[] = {{"offline", false, "NoInternetConnectionPanel"}, {"no ad loaded", true, "AdNotReadyPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    zn::Network::SetOverride(c.online);  // the boot starts reachable
    G::rewardedVideo.reset();
    Tap("CoinPlusImage");
    EXPECT_TRUE(Active(c.opens));
    EXPECT_FALSE(Active("WatchAddEarnCoinPanel"));
    EXPECT_FALSE(Active("CharactersPanel"));
    EXPECT_FALSE(zn::AdNetwork::ShownFormat().has_value());
    // A fresh install for the next case (a second visit would bring the rate prompt).
    app_.reset();
    zn::SceneManager::ClearRegistry();
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    zn::AdNetwork::ResetForNewProcess();
  }
}

TEST_F(Builder, DragKeepsTheFingerOffsetAndStaysInThePanel) {
  // The allowed area of the panel (-2, -3)..(2, 3) for a collider of 0.6 x 0.3.
  zn::Vec2 lo, hi;
  Dragger::AllowedArea({-2, -3}, {2, 3}, {0.6f, 0.3f}, &lo, &hi);
  EXPECT_NEAR(lo.x, -1.6f, 1e-5);
  EXPECT_NEAR(hi.x, 1.6f, 1e-5);
  EXPECT_NEAR(lo.y, -2.8f, 1e-5);
  EXPECT_NEAR(hi.y, 2.8f, 1e-5);
  // An inverted range snaps to a bound.
  EXPECT_EQ(Dragger::Clamp(5, 1, -1), -1);
  EXPECT_EQ(Dragger::Clamp(-5, 1, -1), 1);

  Boot();
  WalkTo(2);
  TapPart(2, kFree[2][0]);
  zn::GameObject* mouth = Layer(kFree[2][0], "agiz");
  const float ppu = PixelsPerUnit();
  const zn::Vec3 before = mouth->transform().position();
  // Pressed off-centre: the layer moves with the finger and does not jump to it.
  zn::Vec2 press = PressPoint(mouth) + zn::Vec2{0.3f * ppu, -0.1f * ppu};
  DragPixels(press, {0.8f * ppu, 0.5f * ppu});
  const zn::Vec3 after = mouth->transform().position();
  EXPECT_NEAR(after.x - before.x, 0.8f, 0.02f);
  EXPECT_NEAR(after.y - before.y, 0.5f, 0.02f);
  // Far outside the panel: it stops on the border of the allowed area.
  DragPixels(PressPoint(mouth), {30 * ppu, -30 * ppu}, 20);
  auto* dragger = mouth->GetComponent<Dragger>();
  zn::Vec3 corners[4];
  Any("PSBContainerPanel")->GetComponent<zn::RectTransform>()->GetWorldCorners(corners);
  zn::Vec2 size = mouth->GetComponent<zn::BoxCollider2D>()->size;
  EXPECT_NEAR(dragger->panelMaxPosition.x, corners[2].x - size.x * 2 / 3, 1e-4);
  EXPECT_NEAR(mouth->transform().position().x, dragger->panelMaxPosition.x, 1e-4);
  EXPECT_NEAR(mouth->transform().position().y, dragger->panelMinPosition.y, 1e-4);
}

TEST_F(Builder, EachStepGetsItsOwnScaleBack) {
  Boot();
  WalkTo(1);
  TapPart(1, kFree[1][0]);
  ZoomSlider()->SetValue(0.8f);
  Tap("ForwardButton");
  TapPart(2, kFree[2][0]);
  ZoomSlider()->SetValue(1.4f);
  zn::GameObject* mouth = Layer(kFree[2][0], "agiz");
  EXPECT_FLOAT_EQ(mouth->transform().localScale().x, 1.4f);
  EXPECT_FLOAT_EQ(G::oranAgiz, 1.4f);
  Tap("BackButton");
  EXPECT_FLOAT_EQ(ZoomSlider()->value(), 0.8f);
  EXPECT_FLOAT_EQ(G::oranAgiz, 1.4f);
  EXPECT_FLOAT_EQ(G::oranGoz, 0.8f);
  Tap("ForwardButton");
  EXPECT_FLOAT_EQ(ZoomSlider()->value(), 1.4f);
  EXPECT_FLOAT_EQ(G::oranAgiz, 1.4f);
  EXPECT_FLOAT_EQ(G::oranGoz, 0.8f);
  // The slider's range bounds what it records.
  ZoomSlider()->SetValue(3);
  EXPECT_FLOAT_EQ(G::oranAgiz, 1.65f);
}

TEST_F(Builder, DoneHandsThePlacesToTheDanceScene) {
  Boot();
  WalkTo(4);
  TapPart(4, kFree[4][0]);
  Layer(kFree[1][0], "goz")->transform().SetLocalPosition({0.2f, -0.1f, 0});
  G::backgroundChangeCounter = 5;
  Tap("DoneButton");
  Frames(1);
  EXPECT_EQ(zn::SceneManager::Active()->name(), "Dance");
  EXPECT_NEAR(G::vectorGoz.x, 0.2f, 1e-6);
  EXPECT_NEAR(G::vectorGoz.y, 0.845f, 1e-6);
  EXPECT_EQ(G::vectorGoz.z, 0);
  EXPECT_NEAR(G::vectorAgiz.y, 3.7f - 0.945f + 0.945f, 1e-5);  // never dragged: its own joint
  EXPECT_EQ(G::backgroundChangeCounter, 0);
  EXPECT_GE(G::DansMuzikNumarasi, 0);
  EXPECT_LE(G::DansMuzikNumarasi, 2);
  EXPECT_EQ(G::Selection_Body_Part, 4);
  EXPECT_EQ(G::Selected_Body_Parts, (std::array<int, 5>{0, 1, 2, 1, 0}));
}

TEST_F(Builder, BackKeyClearsTheChoiceAndGoesHome) {
  Boot();
  WalkTo(2);
  EXPECT_EQ(G::SceneNumberIndex, 1);
  G::backgroundChangeCounter = 2;
  zn::Input::PressBack();
  Frames(2);
  EXPECT_EQ(zn::SceneManager::Active()->name(), "Intro");
  EXPECT_EQ(G::Selected_Body_Parts, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(G::Selection_Body_Part, 0);
  EXPECT_EQ(G::backgroundChangeCounter, 0);
}

TEST_F(Builder, BackKeyTableOfTheHub) {
  struct Case {
    int scene_number;
    const char* loads;  // nullptr: stays
    bool clears;
  } cases[] = {
      {2, "BodySelection", true},
      {3, "Dance", false},  // the garden goes back to the dance with the character kept
      {4, "Intro", true},
      {0, nullptr, false},  // no exit prompt manager in this scene
      {9, nullptr, false},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene_number);
    zn::SceneManager::LoadImmediately("BodySelection");
    Frames(2);
    G::Selected_Body_Parts = {3, 1, 2, 1, 0};
    G::backgroundChangeCounter = 2;
    G::SceneNumberIndex = c.scene_number;
    Any("CommonFunctions")->GetComponent<CommonFunctions>()->GeriButtonClicked();
    EXPECT_EQ(G::backgroundChangeCounter, 0);
    EXPECT_EQ(zn::SceneManager::HasPendingLoad(), c.loads != nullptr);
    if (c.loads) {
      EXPECT_EQ(zn::SceneManager::PendingLoad(), c.loads);
    }
    EXPECT_EQ(G::Selected_Body_Parts[0], c.clears ? -1 : 3);
    Frames(1);
  }
}

TEST_F(Builder, VideoCoinsAddTwentyFive) {
  WriteStore(R"({"ints":{"CoinAdet":12}})");
  Boot();
  auto* hub = Any("CommonFunctions")->GetComponent<CommonFunctions>();
  hub->Kazan50_CoinAdet();
  EXPECT_EQ(G::CoinAdetBilgisi, 37);
  EXPECT_EQ(zn::SettingsStore::Process().GetInt("CoinAdet"), 37);
  zn::SettingsStore on_disk;
  on_disk.Open(app_->SettingsPath());
  EXPECT_EQ(on_disk.GetInt("CoinAdet"), 37);
  EXPECT_EQ(Any("CoinLabel")->GetComponent<zn::Text>()->text, "37");
  hub->Harca30_CoinAdet();
  EXPECT_EQ(G::CoinAdetBilgisi, 7);
  hub->Harca30_CoinAdet();  // too few: nothing changes
  EXPECT_EQ(G::CoinAdetBilgisi, 7);
}

// Saves that fail are told once, in a card at the top that a press sends away (the press goes
// no further). The game plays on and tries again at every change; it tells again only when
// saving worked in between and then failed anew. The notice carries over a scene load.
TEST_F(Builder, FailingSavesAreToldOnce) {
  Boot();
  auto* hub = Any("CommonFunctions")->GetComponent<CommonFunctions>();
  auto fail_saves = [&] { fs::remove_all(dir_ / "data"); };
  auto mend_saves = [&] { fs::create_directories(dir_ / "data"); };
  EXPECT_FALSE(Active("SaveNotice/Card"));
  fail_saves();
  hub->Kazan_CoinAdet(5);
  Frames(2);
  ASSERT_TRUE(Active("SaveNotice/Card"));
  EXPECT_EQ(Any("SaveNotice/Card/Message")->GetComponent<zn::Text>()->text,
            SaveProblemNotice::MessageFor(zn::SaveTrouble::WriteFailed));
  int step = G::Selection_Body_Part;
  Tap("SaveNotice/Card");
  Frames(60);
  EXPECT_FALSE(Active("SaveNotice/Card"));
  EXPECT_EQ(G::Selection_Body_Part, step);  // nothing underneath took the press
  hub->Kazan_CoinAdet(5);  // fails again: already told
  Frames(2);
  EXPECT_FALSE(Active("SaveNotice/Card"));
  EXPECT_EQ(G::CoinAdetBilgisi, 30);
  mend_saves();
  hub->Kazan_CoinAdet(5);
  Frames(2);
  EXPECT_FALSE(Active("SaveNotice/Card"));
  zn::SettingsStore on_disk;
  on_disk.Open(app_->SettingsPath());
  EXPECT_EQ(on_disk.GetInt("CoinAdet"), 35);  // every coin of the failed saves is in this one
  fail_saves();
  hub->Kazan_CoinAdet(5);
  Frames(2);
  EXPECT_TRUE(Active("SaveNotice/Card"));
  zn::SceneManager::LoadScene("Intro");
  Frames(3);
  EXPECT_TRUE(Active("SaveNotice/Card"));
  Frames(int(60 * (SaveProblemNotice::kFadeIn + SaveProblemNotice::kHold + SaveProblemNotice::kFadeOut)));
  EXPECT_FALSE(Active("SaveNotice/Card"));
  mend_saves();
}

TEST_F(Builder, SettingsSwitchMusicAndSound) {
  WriteStore(R"({"ints":{"MusicAcikKapali":2}})");
  Boot();
  // Music off at the start: the off icon shows, the music object stays as the scene has it.
  EXPECT_FALSE(Any("MusicOnIcon")->activeSelf());
  EXPECT_TRUE(Any("MusicOffIcon")->activeSelf());
  EXPECT_TRUE(Any("SoundOnIcon")->activeSelf());
  EXPECT_FALSE(Any("SoundOffIcon")->activeSelf());
  EXPECT_FALSE(Any("MusicManager")->activeSelf());
  Tap("SettingsButton");
  EXPECT_TRUE(Active("SettingsPanel"));
  EXPECT_FALSE(Active("CharactersPanel"));
  Tap("MusicOffIcon");
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 1);
  EXPECT_EQ(zn::SettingsStore::Process().GetInt("MusicAcikKapali"), 1);
  EXPECT_TRUE(Active("MusicManager"));
  EXPECT_TRUE(Active("MusicOnIcon"));
  EXPECT_FALSE(Active("MusicOffIcon"));
  Tap("MusicOnIcon");
  EXPECT_EQ(zn::SettingsStore::Process().GetInt("MusicAcikKapali"), 2);
  EXPECT_FALSE(Any("MusicManager")->activeSelf());
  Tap("SoundOnIcon");
  EXPECT_EQ(zn::SettingsStore::Process().GetInt("SoundAcikKapali"), 2);
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 2);
  EXPECT_TRUE(Active("SoundOffIcon"));
  // The whole row is the switch: a press on its caption works the icon that shows.
  Tap("SoundLabel");
  EXPECT_EQ(G::SoundAcikKapaliBilgisi, 1);
  EXPECT_TRUE(Active("SoundOnIcon"));
  Tap("SoundLabel");
  EXPECT_EQ(G::SoundAcikKapaliBilgisi, 2);
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 2);
  Tap("SettingsPanel/Card/CloseButton");
  EXPECT_FALSE(Active("SettingsPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
  // A new visit shows the stored state.
  zn::SceneManager::LoadScene("BodySelection");
  Frames(2);
  EXPECT_TRUE(Any("SoundOffIcon")->activeSelf());
  EXPECT_FALSE(Any("SoundOnIcon")->activeSelf());
  EXPECT_TRUE(Any("MusicOffIcon")->activeSelf());
}

TEST_F(Builder, SecondWizardDiffersInFourWays) {
  Boot();
  auto* first = Any("BodySelectionManager")->GetComponent<BodySelectionManager>();
  // A twin wizard over the same scene.
  zn::GameObject* hint = Any("DragAndMoveText");
  hint->SetActive(true);
  auto* twin = zn::GameObject::Create("Twin")->AddComponent<ContentListManager>();
  twin->psbObjects = first->psbObjects;
  twin->BodyPartsScrollView = first->BodyPartsScrollView;
  twin->contentlist_Objects = first->contentlist_Objects;
  twin->secimAsamasiBeyazList = first->secimAsamasiBeyazList;
  twin->secimAsamasiYesilList = first->secimAsamasiYesilList;
  twin->secimAsamasiBaloncukList = first->secimAsamasiBaloncukList;
  twin->checkList = first->checkList;
  twin->ileriButon = first->ileriButon;
  twin->geriButon = first->geriButon;
  twin->doneButon = first->doneButon;
  twin->DragAndMoveText = first->DragAndMoveText;
  twin->ZoomSlider = first->ZoomSlider;
  Frames(2);
  // 1: no refresh at creation (the hint keeps its state).
  EXPECT_TRUE(hint->activeSelf());
  // 2: no selection sound, sound on or not.
  ASSERT_EQ(G::SoundAcikKapaliBilgisi, 1);
  zn::Audio::ClearPlayed();
  if (!zn::Resources::FileFor("Audio/Select0", ".ogg").empty()) {
    first->Sec_Vucut_Parca(1);  // the first wizard does play one
    EXPECT_EQ(zn::Audio::Played().size(), 1u);
    zn::Audio::ClearPlayed();
  }
  twin->Sec_Vucut_Parca(0);
  EXPECT_TRUE(zn::Audio::Played().empty());
  EXPECT_EQ(G::Selected_Body_Parts[0], 0);
  for (int step = 1; step <= 3; ++step) {
    twin->OncekiSonraki_ContentAyarla(1);
    twin->Sec_Vucut_Parca(kFree[step][0]);
  }
  twin->OncekiSonraki_ContentAyarla(1);
  // 3: the body choice under its own name.
  twin->SecBeden(kFree[4][0]);
  EXPECT_TRUE(zn::Audio::Played().empty());
  EXPECT_EQ(G::Selected_Body_Parts[4], kFree[4][0]);
  EXPECT_TRUE(Active("DoneButton"));
  // 4: done records the places only: no music draw, counter kept, no interstitial.
  for (int i = 0; i < 600 && !G::interstitial; ++i) Frames(1);
  G::DansMuzikNumarasi = 2;
  G::backgroundChangeCounter = 2;
  Layer(kFree[1][0], "goz")->transform().SetLocalPosition({0.2f, -0.1f, 0});
  twin->OpenDanceScene();
  Frames(1);
  EXPECT_EQ(zn::SceneManager::Active()->name(), "Dance");
  EXPECT_EQ(G::DansMuzikNumarasi, 2);
  EXPECT_EQ(G::backgroundChangeCounter >= 2, true);
  EXPECT_NEAR(G::vectorGoz.y, 0.845f, 1e-6);
  EXPECT_NE(zn::AdNetwork::ShownFormat(), std::optional<zn::AdFormat>(zn::AdFormat::Interstitial));
}

}  // namespace
}  // namespace buildertest
