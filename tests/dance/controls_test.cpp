// The dance scene's controls and their price rules, driven through taps, the simulated ad
// network and the share sheet stand-in.
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/overlay.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonOperations_DanceScene.h"
#include "game/dance/DanceStartCelebration.h"
#include "game/dance/DraggablePanel.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/fitting/BannerPlaceSize.h"
#include "game/share/ShareManager.h"
#include "tests/dance/dance_fixture.h"

using namespace game;

namespace {

// Plays the dance scenes as a player would, with taps, pointer events and focus changes, and reads
// the outcome from GameInfo, the ad network, the share sheet and the active scene. A test first
// writes the builder's hand-off into GameInfo, then loads a scene that starts from it, and where
// ads matter lets their loads land. Since the engine works frame by frame, each action is followed
// by frames or simulated seconds before its effect is checked. GameInfo::OdulTip ties the paid
// paths together: it marks the reward being waited for, and the payment comes later, from a
// finished video or a returning focus.
class ControlsTest : public DanceTest {
 protected:
  // The order matters: the hand-off must be in GameInfo before the scene loads, and the ads must
  // settle before a test can count on a video being ready. HandOff also puts the background
  // counter back to 0, so each test that enters this way begins with its free changes unspent.
  void Enter() {
    HandOff({0, 2, 1, 4, 3});
    Load("Dance");
    SettleAds();
  }
  static IntializeSelectedParts* Assembly() { return Obj("DanceManager")->GetComponent<IntializeSelectedParts>(); }
  // The two frames give the scene's components time to hear the change and act on it before the
  // caller checks.
  static void Focus(bool f) {
    zn::Application::NotifyFocus(f);
    Frames(2);
  }
};

TEST_F(ControlsTest, BackgroundChangesFollowTheCounterRule) {
  Enter();
  ASSERT_TRUE(GameInfo::rewardedVideo && GameInfo::rewardedVideo->CanShowAd());
  struct Step {
    int counter_after;
    bool mark;
    bool asks_video;
  };
  // Three free changes, the fourth asks for a video; after it two more are free.
  const Step steps[] = {{1, false, false}, {2, false, false}, {3, true, false}, {1, false, true},
                        {2, false, false}, {3, true, false}};
  // HandOff left the counter at 0, so the taps take it to 1, 2 and 3, and at 3 the ad mark
  // appears. The fourth tap is paid and leaves the counter at 1, not 0: the paid change counts as
  // the first of the new round, which is why only two free ones follow it.
  for (const Step& s : steps) {
    // Read before the tap, so that the checks below measure one step from wherever the previous
    // round stopped.
    int index = GameInfo::DanceBackgroundIndex;
    Tap("ChangeBackgroundButton");
    if (s.asks_video) {
      ASSERT_TRUE(game::VideoOffer::IsOpen()) << "the child is asked first";
      game::VideoOffer::Answer(true);
      // 4 marks a background change waiting for its reward. The index must hold still until the ad
      // has finished.
      EXPECT_EQ(GameInfo::OdulTip, 4);
      EXPECT_EQ(GameInfo::DanceBackgroundIndex, index) << "no change before the reward";
      ASSERT_TRUE(zn::AdNetwork::FinishShown());
      Frames(3);
    }
    EXPECT_EQ(GameInfo::backgroundChangeCounter, s.counter_after);
    // Indexes run from 0 to 25, so the step after 25 lands on 0.
    EXPECT_EQ(GameInfo::DanceBackgroundIndex, (index + 1) % 26);
    EXPECT_EQ(Active("AdIconBackGround"), s.mark) << "counter " << s.counter_after;
    // Gives the ads time to load again, so that a later paid step finds a video ready.
    SettleAds();
  }
}

TEST_F(ControlsTest, LastBackgroundWrapsToTheFirst) {
  Enter();
  // Setting the last index directly avoids 25 taps, several of which would ask for a video. The
  // counter is still 0, so this one tap is free.
  GameInfo::DanceBackgroundIndex = 25;
  Tap("ChangeBackgroundButton");
  EXPECT_EQ(GameInfo::DanceBackgroundIndex, 0);
}

TEST_F(ControlsTest, DanceChangesOnlyWhenTheVideoPays) {
  Enter();
  auto before = Obj("Character3")->GetComponent<zn::Animator>()->controller();
  Tap("ChangeDanceButton");
  ASSERT_TRUE(game::VideoOffer::IsOpen()) << "the child is asked first";
  // The question alone must not start an ad; only the yes below does.
  EXPECT_EQ(zn::AdNetwork::Shown(), nullptr);
  game::VideoOffer::Answer(true);
  EXPECT_EQ(zn::AdNetwork::ShownFormat(), zn::AdFormat::Rewarded);
  EXPECT_EQ(GameInfo::OdulTip, 3);
  // The reward remembers which object it is for as well as its kind, so it can be delivered once
  // the video ends.
  EXPECT_EQ(GameInfo::OdulIcinNesne.get(), Obj("DanceManager"));
  EXPECT_EQ(Assembly()->currentAnimatorIndex, 3);
  ASSERT_TRUE(zn::AdNetwork::FinishShown());
  Frames(3);
  // The dance moves on by exactly one, from 3 to 4, and the pending reward returns to -1 so that
  // it cannot be paid again.
  EXPECT_EQ(Assembly()->currentAnimatorIndex, 4);
  EXPECT_EQ(GameInfo::OdulTip, -1);
  (void)before;
}

TEST_F(ControlsTest, PaidChangesWithoutNetworkOrVideoShowTheirNotices) {
  struct Case {
    const char* control;
    bool online;
    const char* notice;
  };
  const Case cases[] = {{"ChangeDanceButton", false, "NoInternetConnectionPanel"},
                        {"ChangeDanceButton", true, "AdNotReadyPanel"},
                        {"ChangeBackgroundButton", true, "AdNotReadyPanel"}};
  // Each case writes the hand-off and loads the scene afresh, so a notice left open by one case
  // cannot satisfy the next.
  for (const Case& c : cases) {
    HandOff({0, 2, 1, 4, 3});
    zn::AdNetwork::SetFill(c.online);  // online with no fill: no video to show
    zn::Network::SetOverride(c.online);
    Load("Dance");
    SettleAds();
    // HandOff has just set the counter to 0, where a background tap is free and needs no video. At
    // 3 the next tap is the paid one.
    if (std::string(c.control) == "ChangeBackgroundButton") GameInfo::backgroundChangeCounter = 3;
    // This has to come after SettleAds, which may have landed a video; dropping it here leaves the
    // tap with nothing to show.
    GameInfo::rewardedVideo.reset();  // nothing loaded from before
    int tip = GameInfo::OdulTip;
    Tap(c.control);
    EXPECT_TRUE(Active(c.notice)) << c.control << " online " << c.online;
    // The creature is hidden while a notice is up.
    EXPECT_FALSE(Active("CharactersPanel")) << c.control;
    EXPECT_EQ(GameInfo::OdulTip, tip) << "nothing recorded";
    EXPECT_EQ(Assembly()->currentAnimatorIndex, 3);
  }
}

// The celebration waits for a clear view of the dance: an interstitial over it comes first.
TEST_F(ControlsTest, TheDanceStartsWithACheerOnceNothingCoversIt) {
  HandOff({0, 2, 1, 4, 3});
  SettleAds();  // the interstitial is loaded while the builder is still up
  ASSERT_TRUE(GameInfo::interstitial && GameInfo::interstitial->CanShowAd());
  // Shown before the scene loads, so the dance begins already covered by the ad.
  GameInfo::interstitial->Show();
  Load("Dance");
  auto* party = Obj("DanceStartCelebration")->GetComponent<DanceStartCelebration>();
  RunFor(1.5);
  ASSERT_NE(zn::AdNetwork::Shown(), nullptr);
  EXPECT_FALSE(party->celebrated()) << "not under the ad";
  // Cleared while the ad is still up, so the count below holds only sounds played after it closed.
  zn::Audio::ClearPlayed();
  ASSERT_TRUE(zn::AdNetwork::FinishShown());
  // The wait is counted from the ad's closing: the view must stay clear for kSettle seconds, with
  // 0.2 more as margin.
  RunFor(DanceStartCelebration::kSettle + 0.2);
  EXPECT_TRUE(party->celebrated());
  int cheers = 0;
  for (const auto& p : zn::Audio::Played()) cheers += p.path == "Audio/Cheer";
  EXPECT_EQ(cheers, 1);
  EXPECT_GE(app::MatchTargets("Burst").size(), 2u) << "confetti from both corners";
  RunFor(0.1);
  EXPECT_GT(Obj("ShareButton")->transform().localScale().x, 1) << "the controls bounce in turn";
  RunFor(1);
  EXPECT_FLOAT_EQ(Obj("ShareButton")->transform().localScale().x, 1) << "and come to rest at their size";
  // Long enough for the confetti to be gone, and for a bounce that started twice to show up as a
  // wrong size.
  RunFor(2.5);
  EXPECT_FLOAT_EQ(Obj("ShareButton")->transform().localScale().x, 1);
  EXPECT_TRUE(app::MatchTargets("Burst").empty());
}

// Sharing leaves the game: nothing is captured, recorded or hidden until a grown-up answers,
// and a wrong answer, the close button or the back key leave everything as it was.
TEST_F(ControlsTest, ShareWaitsForTheParentsGate) {
  Enter();
  int tip = GameInfo::OdulTip;
  // The three ways run one after another in the same scene, so each must really close the gate or
  // the next tap would not reach the Share button.
  for (const char* way_out : {"wrong", "close", "back"}) {
    Tap("ShareButton");
    ASSERT_TRUE(game::ParentsGate::IsOpen()) << way_out;
    EXPECT_EQ(game::ParentsGate::Guards(), game::GateGuard::Share);
    EXPECT_TRUE(Active("ShareButton"));
    EXPECT_FALSE(GameInfo::ShareMetotBaslatildi);
    if (std::string(way_out) == "wrong") {
      game::ParentsGate::AnswerWrongly();
      // LockedFor is read after the wrong answer because that answer is what starts the lock-out.
      RunFor(game::ParentsGate::LockedFor());  // the lock-out a wrong answer brings
    }
    if (std::string(way_out) == "close") game::ParentsGate::Close();
    if (std::string(way_out) == "back") {
      zn::Input::PressBack();
      Frames(1);
    }
    // An allowed share reaches the sheet within 1.2 seconds, as the end of this test shows, so an
    // empty request list after the same wait means none was under way.
    RunFor(1.2);
    EXPECT_FALSE(game::ParentsGate::IsOpen()) << way_out;
    EXPECT_EQ(zn::SceneManager::Active()->name(), "Dance") << way_out;
    EXPECT_TRUE(zn::ShareSheet::Requests().empty()) << way_out;
    EXPECT_TRUE(Active("ShareButton")) << way_out;
    EXPECT_EQ(GameInfo::OdulTip, tip) << way_out;
  }
  // After three refusals the right answer must still work: the button hides at once, 50 marks the
  // share as pending, and one request follows.
  Tap("ShareButton");
  PassGate();
  EXPECT_FALSE(Active("ShareButton"));
  EXPECT_EQ(GameInfo::OdulTip, 50);
  RunFor(1.2);
  EXPECT_EQ(zn::ShareSheet::Requests().size(), 1u);
}

TEST_F(ControlsTest, AControlReleasedAfterSlidingOffDoesNothing) {
  Enter();
  zn::Vec2 p = PressPoint(Obj("ShareButton"));
  zn::EventSystem::Push(zn::PointerKind::Down, p);
  Frames(1);
  // The finger goes down on the button but comes up 500 pixels away. Each event gets its own
  // frame, so the press, the slide and the release are handled as separate steps.
  zn::EventSystem::Push(zn::PointerKind::Move, p + zn::Vec2{0, 500});
  Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Up, p + zn::Vec2{0, 500});
  Frames(1);
  EXPECT_TRUE(Active("ShareButton"));
  EXPECT_FALSE(game::ParentsGate::IsOpen());
  EXPECT_FALSE(GameInfo::ShareMetotBaslatildi);
  EXPECT_NE(GameInfo::OdulTip, 50);
}

TEST_F(ControlsTest, ShareOnceAndPaidOnceOnReturn) {
  Enter();
  int coins = GameInfo::CoinAdetBilgisi;
  // Fetched while the button is still showing. Once it is hidden no tap can reach it, so the
  // second press is made on the component itself.
  auto* share = Obj("ShareButton")->GetComponent<ButtonOperations_DanceScene>();
  Tap("ShareButton");
  PassGate();
  EXPECT_FALSE(Active("ShareButton"));
  share->Pressed();  // a second quick press
  EXPECT_EQ(GameInfo::OdulTip, 50);
  RunFor(1.2);
  ASSERT_EQ(zn::ShareSheet::Requests().size(), 1u);
  const auto& r = zn::ShareSheet::Requests()[0];
  EXPECT_EQ(r.subject, "Zandrimo");
  EXPECT_EQ(r.text, ShareManager::ShareMessage());
  // rfind with position 0 can match only at the very start, so this checks that the message begins
  // with the greeting and leaves the rest free.
  EXPECT_EQ(r.text.rfind("I love this application. You should try too\n\n", 0), 0u);
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(r.files[0], (dir_ / "data" / "Screenshot.png").string());
  EXPECT_TRUE(fs::exists(r.files[0]));
  EXPECT_TRUE(zn::ShareSheet::IsOpen());
  EXPECT_FALSE(GameInfo::ShareMetotBaslatildi);
  // Opening the sheet pays nothing; the coins wait for the player's return.
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins);
  // Back from the sheet: two other controls hear the focus too, the coins come once.
  ASSERT_TRUE(zn::ShareSheet::Close());
  Frames(3);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins + 15);
  // A second loss and return of focus must find the reward already spent, otherwise every switch
  // between windows would pay another 15.
  Focus(false);
  Focus(true);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins + 15);
}

TEST_F(ControlsTest, SavingThePictureSaysSoForAMomentWithoutBlockingTheGame) {
  Enter();
  Tap("ShareButton");
  PassGate();
  RunFor(1.2);
  ASSERT_TRUE(zn::ShareSheet::IsOpen());
  // The note stays away while the sheet is open and appears only after it closes, even though the
  // picture is saved in between.
  EXPECT_FALSE(zn::ShareSheet::SavedNoteShowing());
  std::string saved;
  ASSERT_TRUE(zn::ShareSheet::SavePictureToPictures(&saved));
  EXPECT_TRUE(fs::exists(saved));
  ASSERT_TRUE(zn::ShareSheet::Close());
  Frames(2);
  EXPECT_TRUE(zn::ShareSheet::SavedNoteShowing());
  // The note covers the middle of the screen, yet a press there reaches the game.
  zn::Vec2 middle{zn::Screen::width() / 2.f, zn::Screen::height() * 0.42f};
  // Null means that no overlay claims the point, so the note is drawn without taking input.
  EXPECT_EQ(zn::Overlays::At(middle), nullptr);
  RunFor(2);
  EXPECT_FALSE(zn::ShareSheet::SavedNoteShowing());
}

TEST_F(ControlsTest, SheetThatNeverOpensPaysAtTheNextFocus) {
  Enter();
  int coins = GameInfo::CoinAdetBilgisi;
  zn::ShareSheet::FailNextOpen();
  Tap("ShareButton");
  PassGate();
  RunFor(1.2);
  EXPECT_FALSE(zn::ShareSheet::IsOpen());
  // The share stays pending although no sheet opened. Payment hangs on the next return of focus,
  // not on the sheet itself.
  EXPECT_EQ(GameInfo::OdulTip, 50);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins);
  Focus(false);
  Focus(true);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins + 15);
}

TEST_F(ControlsTest, FailedCaptureFreesSharingAndPaysNothing) {
  Enter();
  int coins = GameInfo::CoinAdetBilgisi;
  // Only the next capture fails, which lets the second try further down succeed without any reset.
  zn::ScreenCapture::FailNextCapture();
  Tap("ShareButton");
  PassGate();
  RunFor(1.2);
  EXPECT_TRUE(zn::ShareSheet::Requests().empty());
  EXPECT_FALSE(GameInfo::ShareMetotBaslatildi);
  // Unlike a sheet that fails to open, a failed capture leaves no pending share, so the focus
  // change below has nothing to pay.
  EXPECT_NE(GameInfo::OdulTip, 50);
  Focus(false);
  Focus(true);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins);
  // The player is told, and the Share button is back at once: a second try shares.
  EXPECT_TRUE(Active("ShareFailedToast"));
  EXPECT_TRUE(Active("ShareButton"));
  RunFor(3);
  EXPECT_FALSE(Active("ShareFailedToast"));
  Tap("ShareButton");
  PassGate();
  RunFor(1.2);
  EXPECT_EQ(zn::ShareSheet::Requests().size(), 1u);
  EXPECT_FALSE(Active("ShareFailedToast"));
}

TEST_F(ControlsTest, GardenPanelWigglesWhileHeldAndStaysWhereDropped) {
  HandOff({0, 2, 1, 4, 3});
  Load("GardenDance");
  auto* panel = Obj("DraggablePanel")->GetComponent<DraggablePanel>();
  // Makes empty one-second clips with no tracks. The test never looks at their motion; it compares
  // pointers to tell which of the two the panel has put on the character.
  auto clip = [](const char* name) {
    return zn::AnimatorController::FromJson({{"length", 1.0}, {"tracks", nlohmann::json::array()}}, name);
  };
  panel->animatorMove = clip("move");
  panel->animatorDance = clip("dance");
  auto* anim = Obj("Character6")->GetComponent<zn::Animator>();
  zn::Vec3 start = panel->transform().position();
  zn::Vec2 p = PressPoint(panel->gameObject());
  zn::EventSystem::Push(zn::PointerKind::Down, p);
  Frames(1);
  EXPECT_EQ(anim->controller(), panel->animatorMove);
  // The tenth step is at (200, 100), the same point as the release, so letting go adds no movement
  // of its own.
  for (int i = 1; i <= 10; ++i) {
    zn::EventSystem::Push(zn::PointerKind::Move, p + zn::Vec2{20.f * i, 10.f * i});
    Frames(1);
  }
  EXPECT_EQ(anim->controller(), panel->animatorMove);
  zn::EventSystem::Push(zn::PointerKind::Up, p + zn::Vec2{200, 100});
  Frames(2);
  EXPECT_EQ(anim->controller(), panel->animatorDance);
  zn::Vec3 end = panel->transform().position();
  EXPECT_NEAR(end.x - start.x, 2.0f, 0.02f);  // 200 pixels at 100 per unit
  EXPECT_NEAR(end.y - start.y, 1.0f, 0.02f);
  // Dropping the panel must not overwrite its remembered starting place.
  EXPECT_NEAR(panel->initialPosition.x, start.x, 1e-4);
  // Half a minute of frames is not needed; thirty are enough to show that the panel does not drift
  // or spring back after the drop.
  Frames(30);
  EXPECT_NEAR(panel->transform().position().x, end.x, 1e-4);
}

// However far the finger goes, most of the panel stays on the screen and out from under the
// banner, so the character can always be found and picked up again; a window turned or resized
// after the drop brings it back into sight too.
TEST_F(ControlsTest, GardenPanelCannotBeCarriedOffTheScreen) {
  // Measures the part of the panel inside the screen and above the banner, in pixels. A panel 300
  // wide whose left edge is at -100 shows 200, and passes because at least 0.6 * 300 - 1 = 179 is
  // required. The one pixel allows for rounding.
  auto expect_in_sight = [](zn::GameObject* panel, const std::string& what) {
    zn::Vec3 corners[4];
    panel->GetComponent<zn::RectTransform>()->GetWorldCorners(corners);
    zn::Vec2 lo = zn::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    zn::Vec2 hi = zn::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    // The banner's height is in canvas units, so it is scaled to pixels to match the corners.
    const float banner_top = BannerPlaceSize::BannerHeight() * zn::Canvas::ScaleFactor();
    float seen_w = std::min(hi.x, float(zn::Screen::width())) - std::max(lo.x, 0.f);
    float seen_h = std::min(hi.y, float(zn::Screen::height())) - std::max(lo.y, banner_top);
    EXPECT_GE(seen_w, 0.6f * (hi.x - lo.x) - 1) << what;
    EXPECT_GE(seen_h, 0.6f * (hi.y - lo.y) - 1) << what;
  };
  const zn::Vec2 drags[] = {{-3000, 0}, {3000, 0}, {0, 4000}, {0, -4000}, {2500, 2500}, {-2500, -2500}};
  struct Shape {
    int w, h;
  };
  const Shape turns[] = {{1920, 1080}, {1000, 700}, {720, 1280}};
  for (zn::Vec2 d : drags) {
    // The previous drag ended at 720x1280, so the size is put back before the scene loads.
    zn::Screen::SetSize(1920, 1080);
    HandOff({0, 2, 1, 4, 3});
    Load("GardenDance");
    zn::GameObject* panel = Obj("DraggablePanel");
    zn::Vec2 p = PressPoint(panel);
    zn::EventSystem::Push(zn::PointerKind::Down, p);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      zn::EventSystem::Push(zn::PointerKind::Move, p + d * (float(i) / 10));
      Frames(1);
    }
    zn::EventSystem::Push(zn::PointerKind::Up, p + d);
    Frames(2);
    std::string what = "drag " + std::to_string(d.x) + ", " + std::to_string(d.y);
    expect_in_sight(panel, what);
    // The sizes follow one another on the same dropped panel with no new touch, so the panel has
    // to correct its own place after each change.
    for (Shape s : turns) {
      zn::Screen::SetSize(s.w, s.h);
      Frames(2);
      expect_in_sight(panel, what + " then " + std::to_string(s.w) + "x" + std::to_string(s.h));
    }
  }
}

TEST_F(ControlsTest, GardenWaysBackKeepTheCharacter) {
  for (bool back_key : {false, true}) {
    // Written again on each pass, so the second way back does not depend on what the first left
    // behind.
    HandOff({0, 2, 1, 4, 3});
    Load("GardenDance");
    if (back_key) {
      // The back key's action on the scene's hub.
      Obj("CommonFunctions")->GetComponent<CommonFunctions>()->GeriButtonClicked();
      Frames(2);
    } else {
      Tap("BackButton");
    }
    Frames(1);
    ASSERT_EQ(zn::SceneManager::Active()->name(), "Dance") << "back key " << back_key;
    EXPECT_EQ(GameInfo::Selected_Body_Parts, (std::array<int, 5>{0, 2, 1, 4, 3})) << "back key " << back_key;
    // The second selected part is 2, and the eyes must hang directly under that character's own
    // kafa after the return.
    auto* eyes = Obj("Character2/kafa/goz");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes->transform().parent(), Obj("Character2")->transform().Find("kafa"));
  }
}

// The opposite of the garden's way back: returning to the builder empties all five choices to -1,
// so the next character starts from nothing.
TEST_F(ControlsTest, DanceBackToTheBuilderClearsTheSelection) {
  Enter();
  Tap("BackButton");
  Frames(1);
  EXPECT_EQ(zn::SceneManager::Active()->name(), "BodySelection");
  EXPECT_EQ(GameInfo::Selected_Body_Parts, (std::array<int, 5>{-1, -1, -1, -1, -1}));
}

}  // namespace
