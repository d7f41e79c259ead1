// The exit prompts on the home screen: the variant by network, their taps, the app picture.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/graphic.h"
#include "game/menus/OyundanCikisManager.h"
#include "game/menus/UygulamaReklamResmi.h"
#include "tests/menus/home_fixture.h"

using namespace game;

namespace {

// Drives the two exit prompts with the back key and taps, and reads the outcome from the active
// objects, the banner and the flags in GameInfo. BootHome comes first in each test, so that the
// loading is past and the banner is up before anything is checked. GameInfo::internetVar decides
// at the moment of opening whether the online or the offline prompt appears, so tests set it just
// before Back() or PanelAc(). The picture tests also ask the online prompt for draws directly and
// compare them with the indices GameInfo keeps.
class ExitTest : public HomeTest {
 protected:
  void BootHome() {
    Boot();
    PastLoading();
    RunFor(1.0);  // the ads land
  }
  static OyundanCikisManager* Manager() {
    // Looked up afresh on each call, since a scene load replaces the object; the active scene must
    // hold an ExitPromptManager.
    return zn::SceneManager::Active()->Find("ExitPromptManager")->GetComponent<OyundanCikisManager>();
  }
  static OyundanCikisPopUpInternetli* Online() { return Manager()->oyundanCikisPopUpInternetli.get(); }
  static bool BannerShown() { return GameInfo::bannerAd && GameInfo::bannerAd->IsShowing(); }
};

}  // namespace

TEST_F(ExitTest, OnlineVariantIgnoresItsBackgroundAndNoClosesIt) {
  BootHome();
  ASSERT_TRUE(GameInfo::internetVar);
  ASSERT_TRUE(BannerShown());
  Back();
  ASSERT_TRUE(Active("ExitPromptOnline"));
  EXPECT_FALSE(Active("ExitPromptOffline"));
  EXPECT_FALSE(Active("PSBLayerRandomizer")) << "the characters hide behind the prompt";
  EXPECT_FALSE(BannerShown());
  TapBackground();
  EXPECT_TRUE(Active("ExitPromptOnline"));
  Back();  // a second back key closes it, as on phones
  EXPECT_FALSE(Active("ExitPromptOnline"));
  EXPECT_TRUE(BannerShown());
  Back();
  ASSERT_TRUE(Active("ExitPromptOnline"));
  Tap("ExitPromptOnline/Card/NoButton");
  EXPECT_FALSE(Active("ExitPromptOnline"));
  EXPECT_FALSE(GameInfo::OyundanCikisPopUpAcikInternetli);
  EXPECT_TRUE(Active("PSBLayerRandomizer"));
  EXPECT_TRUE(BannerShown());
}

TEST_F(ExitTest, OfflineVariantClosesOnItsBackground) {
  BootHome();
  GameInfo::internetVar = false;
  Back();
  ASSERT_TRUE(Active("ExitPromptOffline"));
  EXPECT_FALSE(Active("ExitPromptOnline"));
  TapBackground();
  EXPECT_FALSE(Active("ExitPromptOffline"));
  EXPECT_FALSE(GameInfo::OyundanCikisPopUpAcikInternetsiz);
  EXPECT_TRUE(Active("PSBLayerRandomizer"));
}

TEST_F(ExitTest, EachVariantOpensWhateverTheOtherDoes) {
  BootHome();
  GameInfo::internetVar = false;
  // PanelAc is called directly because a second back key would close the open prompt instead of
  // opening the other one.
  Manager()->PanelAc();
  GameInfo::internetVar = true;
  Manager()->PanelAc();
  EXPECT_TRUE(Active("ExitPromptOffline"));
  EXPECT_TRUE(Active("ExitPromptOnline"));
}

TEST_F(ExitTest, YesQuitsOnTheDesktop) {
  BootHome();
  Back();
  // Shows that the back key alone has not quit, so the request below comes from the button.
  EXPECT_FALSE(zn::Application::QuitRequested());
  Tap("ExitPromptOnline/Card/YesButton");
  EXPECT_TRUE(zn::Application::QuitRequested());
}

TEST_F(ExitTest, PictureNeverRepeatsNorShowsThePageOrThisGame) {
  BootHome();
  OyundanCikisPopUpInternetli* prompt = Online();
  ASSERT_NE(prompt, nullptr);
  std::set<int> seen;
  int previous = -1;
  // A hundred draws make a missed picture very unlikely: if the nine others are equally likely
  // each time, one given picture stays away with odds of about (8/9)^99, under one in a hundred
  // thousand.
  for (int i = 0; i < 100; ++i) {
    prompt->RasgeleUygulamaReklamiOlustur();
    int shown = prompt->uygulamaReklamResmi->uygulamaIdBilgisi;
    // The list has twelve entries: 0 is the maker's page and 11 this game, so both bounds together
    // shut those two out.
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 10);
    EXPECT_NE(shown, previous) << "draw " << i;
    EXPECT_EQ(prompt->counter, 0);
    previous = shown;
    seen.insert(shown);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(GameInfo::oncekiRasgeleCikisIndex, previous);
}

TEST_F(ExitTest, PictureTapOpensItsAppAndTheListWithoutCandidatesShowsNone) {
  BootHome();
  Back();
  int shown = Online()->uygulamaReklamResmi->uygulamaIdBilgisi;
  Tap("ExitPromptOnline/Card/AppPicture");
  PassGate();
  EXPECT_EQ(LastUrl(), "market://details?" + GameInfo::UygulamaPaketAdresleri[size_t(shown)]);
  EXPECT_TRUE(Active("ExitPromptOnline")) << "the prompt stays open";

  GameInfo::UygulamaPaketAdresleri.resize(2);  // the maker's page and this game only
  // The own index moves with the shortened list: entry 0 is the page and entry 1 the game, which
  // leaves nothing to draw.
  GameInfo::UygulamaKendiIndexBilgisi = 1;
  Online()->RasgeleUygulamaReklamiOlustur();
  EXPECT_FALSE(Active("ExitPromptOnline/Card/AppPicture"));
  EXPECT_TRUE(Active("ExitPromptOnline"));
}

TEST_F(ExitTest, OtherAppsButtonLeavesWithTheBannerHidden) {
  BootHome();
  Back();
  Tap("ExitPromptOnline/Card/OtherAppsButton");
  EXPECT_EQ(SceneName(), "DigerUygulamalar");
  EXPECT_FALSE(GameInfo::OyundanCikisPopUpAcikInternetli);
  EXPECT_FALSE(BannerShown());
  // Back home: the prompt opens again.
  Tap("HomeButton");
  EXPECT_EQ(SceneName(), "Intro");
  EXPECT_TRUE(BannerShown());
  Back();
  EXPECT_TRUE(Active("ExitPromptOnline"));
}

TEST_F(ExitTest, LeavingWithAPromptOpenLetsItOpenNextVisit) {
  BootHome();
  Back();
  ASSERT_TRUE(GameInfo::OyundanCikisPopUpAcikInternetli);
  Load("BodySelection");
  // The flag lives in GameInfo and outlasts the scene, so leaving has to clear it for the next
  // visit.
  EXPECT_FALSE(GameInfo::OyundanCikisPopUpAcikInternetli);
  Load("Intro");
  Back();
  EXPECT_TRUE(Active("ExitPromptOnline"));
}
