/*
 * Handles the actions a scene's shared controls offer: moving back, changing coins, changing the
 * dance background, asking for a video and opening the store. Its state lives in GameInfo, so it
 * outlasts the hub of one scene, while the object references are optional and tested before use.
 * Coin changes pass through ChangeCoins, which keeps the balance, the stored record and the label
 * in step. The back key and GeriButtonClicked share one path, which picks the target from the
 * current scene index.
 */
#include "game/common/CommonFunctions.h"

#include <algorithm>
#include <cstdint>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "game/ads/ReklamManager.h"
#include "game/ads/Rewards.h"
#include "game/gallery/GalleryDance.h"
#include "game/menus/settings/SettingsPanelKapat.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"
#include "game/menus/OyundanCikisManager.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

void CommonFunctions::Awake() { InternetControlLocal::Awake(); }

void CommonFunctions::Start() {
  zn::Screen::SetSleepTimeout(zn::SleepTimeout::NeverSleep);
  SetText_CoinAdet();
  InitDanceBackground();
}

void CommonFunctions::Update() { GeriButtonunuEleAl(); }

void CommonFunctions::GeriButtonunuEleAl() {
  if (zn::Input::GetBackKeyUp()) GeriButtonClicked();
}

void CommonFunctions::SetText_CoinAdet() {
  if (zn::GameObject* go = coinAdet.get())
    if (auto* label = go->GetComponent<zn::Text>()) label->SetText(std::to_string(GameInfo::CoinAdetBilgisi));
}

// The sum is made in 64 bits and clamped before it is narrowed, so the balance stays within 0 and
// INT32_MAX. The balance is set first because the label, and the record saved here, follow from
// it.
void CommonFunctions::ChangeCoins(int delta) {
  // Saturating: a balance near the top of its range (a hand-edited store) must not wrap round.
  int64_t next = int64_t(GameInfo::CoinAdetBilgisi) + delta;
  GameInfo::CoinAdetBilgisi = int(std::clamp<int64_t>(next, 0, INT32_MAX));
  GlobalFunctions::CoinAdetKaydiOlustur();
  SetText_CoinAdet();
}

void CommonFunctions::Harca30_CoinAdet() {
  // Below 30 coins nothing is taken and the caller is not told, so a caller that must know has to
  // compare the balance itself.
  if (GameInfo::CoinAdetBilgisi >= 30) ChangeCoins(-30);
}
void CommonFunctions::Kazan20_CoinAdet() { ChangeCoins(20); }
// The video pays 25, whatever the old name says.
void CommonFunctions::Kazan50_CoinAdet() { ChangeCoins(25); }
void CommonFunctions::Kazan_CoinAdet(int adet) { ChangeCoins(adet); }

void CommonFunctions::GeriButtonClicked() {
  // Cleared on every back press, even one that only opens the exit prompt, so the count of
  // background changes starts afresh.
  GameInfo::backgroundChangeCounter = 0;
  int target = -1;
  bool clear_selection = true;
  switch (GameInfo::SceneNumberIndex) {
    case kOtherAppsScene:
      if (GameInfo::bannerAd) GameInfo::bannerAd->Show();
      target = kIntroScene;
      break;
    case kGardenScene:
      // Back from the garden to the dance: keep the character, or the dance scene would have
      // nothing to show. The garden's own back control does the same.
      clear_selection = false;
      target = kDanceScene;
      break;
    case kDanceScene:
      // A creature from the gallery goes back there, not to a builder that never held it.
      if (GalleryDance::active) {
        // Returns before the common ending, so the unloading, ResetAll and LoadScene below do not
        // run for a gallery creature.
        GalleryDance::BackToGallery();
        return;
      }
      target = kBuilderScene;
      break;
    case kBuilderScene:
      target = kIntroScene;
      break;
    case kIntroScene:
      // Either flag means that an exit prompt is already up, so a second press does not open
      // another.
      if (!GameInfo::OyundanCikisPopUpAcikInternetsiz && !GameInfo::OyundanCikisPopUpAcikInternetli)
        if (zn::GameObject* go = exitManager.get())
          if (auto* manager = go->GetComponent<OyundanCikisManager>()) manager->PanelAc();
      return;
    default:
      return;
  }
  zn::Resources::UnloadUnusedAssets();
  // The selection is cleared before the load, so the next scene starts without it; the garden is
  // the one case that skips this.
  if (clear_selection) GlobalFunctions::ResetAll();
  // Each case that gets this far has set a target; the others have returned, so -1 is never used
  // as an index.
  zn::SceneManager::LoadScene(GameInfo::SceneNames[size_t(target)]);
}

void CommonFunctions::BackToHome() {
  GlobalFunctions::ResetAll();
  zn::SceneManager::LoadScene(SceneName(kIntroScene));
}

void CommonFunctions::InitDanceBackground() {
  zn::GameObject* go = danceBackground.get();
  if (!go) return;
  auto* image = go->GetComponent<zn::Image>();
  int i = GameInfo::DanceBackgroundIndex;
  // An index outside the loaded list leaves the picture as it is.
  if (image && i >= 0 && i < int(GameInfo::DanceBackgrounds.size())) image->sprite = GameInfo::DanceBackgrounds[i];
}

void CommonFunctions::ChangeDanceBackground() {
  GameInfo::backgroundChangeCounter += 1;
  // The index runs from 0 to 25 and then wraps to 0. Should the list hold fewer pictures,
  // InitDanceBackground keeps the one on show.
  GameInfo::DanceBackgroundIndex = (GameInfo::DanceBackgroundIndex + 1) % 26;
  InitDanceBackground();
  // The mark stays hidden after the first and second change and appears with the third.
  if (zn::GameObject* mark = AdIconBackGround.get()) mark->SetActive(GameInfo::backgroundChangeCounter > 2);
}

void CommonFunctions::WatchVideoForCoins() {
  // The reward kind and this hub are named before the ad is requested, so that the reward is
  // already asked for when the video runs.
  Rewards::Ask(RewardKind::Coins, gameObject());
  if (zn::GameObject* panel = WatchAddEarnCoinPanel.get())
    if (auto* closer = panel->GetComponent<SettingsPanelKapat>()) closer->HandleTouchup();
  if (GameInfo::reklamManager) GameInfo::reklamManager->ShowAd_Rewarded();
}

// The gate is handed the second half as a member function, so nothing of the rating happens in
// this call itself.
void CommonFunctions::RateGame() { ParentsGate::Guard(GateGuard::Url, this, &CommonFunctions::RateGameAfterGate); }

void CommonFunctions::RateGameAfterGate() {
  // Runs before internetVar is read; without a connection the method ends with no rating recorded
  // and no store opened.
  InternetKontrolLocal();
  if (!GameInfo::internetVar) return;
  GameInfo::PuanlamaYapildiBilgisi = 1;
  GameInfo::CihazaPuanlamaKaydiOlustur();
  int own = GameInfo::UygulamaKendiIndexBilgisi;
  // The index is checked against the address list before use, so an app without an entry ends in
  // an error line and not in a read outside the list.
  if (own < 0 || own >= int(GameInfo::UygulamaPaketAdresleri.size())) {
    zn::Log::Error("RateGame: no store entry for this app");
    return;
  }
  zn::Application::OpenURL("market://details?" + GameInfo::UygulamaPaketAdresleri[own]);
}

// Ties the coin reward to its payout method; this is needed before a coin video can pay through
// Rewards.
void CommonFunctions::RegisterRewards() { Rewards::Register(RewardKind::Coins, &CommonFunctions::Kazan50_CoinAdet); }

}  // namespace game
