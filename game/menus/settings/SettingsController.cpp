/*
 * Answers a press by opening a panel or the notice that explains why it stays shut, and hides the
 * characters behind either. HandleTouchup makes the choice; HandleTouchupFor wraps it to lend a
 * picture to the no-network notice. Separately, an instance with type 0 matches the music and
 * sound icons to the stored switches on waking.
 */
#include "game/menus/settings/SettingsController.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/network.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/settings/MuzikAcKapa.h"
#include "game/menus/settings/SesAcKapa.h"
#include "game/state/GameInfo.h"

namespace game {

void SettingsController::Awake() {
  InternetControlLocal::Awake();
  if (type == 0) SetUpIcons();
}

// The swap is asked of the icon opposite to the stored state: a stored 1 goes through the "off"
// icon. The NotSave variant leaves the switch itself alone.
void SettingsController::SetUpIcons() {
  if (GameInfo::MusicAcikKapaliBilgisi == 1) {
    if (auto* off = muzikKapali.get()) off->HandleTouchupNotSave();
    if (zn::GameObject* music = musicManager.get()) music->SetActive(true);
  } else if (auto* on = muzikAcik.get()) {
    on->HandleTouchupNotSave();  // the music object keeps the state the scene gives it
  }
  if (GameInfo::SoundAcikKapaliBilgisi == 1) {
    if (auto* off = sesKapali.get()) off->HandleTouchupNotSave();
  } else if (auto* on = sesAcik.get()) {
    on->HandleTouchupNotSave();
  }
}

void SettingsController::HandleTouchup() {
  InternetKontrolLocal();
  if (PanelType == 1) {
    GameInfo::tempCounter += 1;
    zn::Log::Info("Coin panel asked for " + std::to_string(GameInfo::tempCounter) + " times");
    if (zn::Network::Reachable()) {
      // A missing rewardedVideo counts as not ready, the same as one that cannot show.
      const auto& video = GameInfo::rewardedVideo;
      if (!video || !video->CanShowAd())
        ShowAdNotReadyPanel();
      else if (zn::GameObject* panel = Panel.get())
        panel->SetActive(true);
    } else {
      ShowNoInternetConnectionPanel(what_);
    }
  } else if (zn::GameObject* panel = Panel.get()) {
    panel->SetActive(true);
  }
  if (zn::GameObject* characters = CharactersPanel.get()) characters->SetActive(false);
}

void SettingsController::HandleTouchupFor(std::shared_ptr<zn::Sprite> what) {
  // The picture is held only during this call, so a later plain press does not show a stale one.
  what_ = std::move(what);
  HandleTouchup();
  what_.reset();
}

void SettingsController::ShowNoInternetConnectionPanel(std::shared_ptr<zn::Sprite> what) {
  if (zn::Image* picture = NoInternetWhat.get()) {
    picture->sprite = what;
    picture->gameObject()->SetActive(what != nullptr);
  }
  // Only x moves, to 130 beside a picture or 0 without one; y stays as it was.
  if (zn::GameObject* cloud = NoInternetCloud.get())
    if (auto* rect = cloud->GetComponent<zn::RectTransform>())
      rect->SetAnchoredPosition({what ? kCloudBeside : 0.f, rect->anchoredPosition().y});
  if (zn::GameObject* panel = NoInternetConnectionPanel.get()) panel->SetActive(true);
}

void SettingsController::ShowAdNotReadyPanel() {
  if (zn::GameObject* panel = AdNotReadyPanel.get()) panel->SetActive(true);
}

}  // namespace game
